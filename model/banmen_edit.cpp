// The board editor's whole-position transformations: turning the board round
// and moving pieces into a hand.
#include <utility>

#include "model/banmen.h"

// Works from a copy, because each square takes the piece opposite it: (7, 7) gets what stood on
// (3, 3). teban stays as it is, so MirroredPosition changes it separately.
void Banmen::Flip() {
  const Banmen before = *this;
  for (int rank = 1; rank <= 9; ++rank) {
    for (int file = 1; file <= 9; ++file) {
      const Koma code = before.At(10 - file, 10 - rank);
      // An empty square skips the side toggle, which would turn kNoKoma into another code.
      At(file, rank) = code == kNoKoma ? code : Koma(code ^ kKomaGote);
    }
  }
  for (int type = kFu; type <= kGyoku; ++type) std::swap(Hand(0, type), Hand(1, type));
}

// Both players' pieces go to the one hand, counted unpromoted; kings stay on the board.
void Banmen::BoardToHand(int side) {
  if (side != 0 && side != 1) return;
  for (int rank = 1; rank <= 9; ++rank) {
    for (int file = 1; file <= 9; ++file) {
      const Koma code = At(file, rank);
      if (!koma_is_piece(code) || koma_type(code) == kGyoku) continue;
      ++Hand(side, koma_base_type(koma_type(code)));
      At(file, rank) = kNoKoma;
    }
  }
}

void Banmen::HandToHand(int side) {
  if (side != 0 && side != 1) return;
  const int other = 1 - side;
  for (int type = kFu; type <= kHisha; ++type) {
    Hand(side, type) = uint8_t(Hand(side, type) + Hand(other, type));
    Hand(other, type) = 0;
  }
}
