/*
 * Builds the 8-byte move by narrowing int arguments to bytes without a range check. Record markers
 * go through the same constructor, with zero squares and the given side's king, so Side() works on
 * them too.
 */
#include "model/sashite.h"

#include "model/koma.h"

Sashite::Sashite(int from_file, int from_rank, int to_file, int to_rank, Koma piece, Koma captured,
                 int promote, int kind)
    : from_file(uint8_t(from_file)),
      from_rank(uint8_t(from_rank)),
      to_file(uint8_t(to_file)),
      to_rank(uint8_t(to_rank)),
      piece(piece),
      captured(captured),
      promote(uint8_t(promote)),
      kind(uint8_t(kind)) {}

Sashite Sashite::Marker(int kind, int side) {
  return Sashite(0, 0, 0, 0, koma_of(kGyoku, side), kNoKoma, 0, kind);
}

void Sashite::Clear() { *this = Sashite(); }

Sashite& Sashite::CopyFrom(const Sashite& other) {
  *this = other;
  return *this;
}
