// Reading a ZPX file as a position: the side-to-move, hand and board tags at
// the top level; names, comments and the record section are passed over.
#include "model/records/record_draft.h"
#include "model/records/record_files.h"
#include "model/records/zpx_tokens.h"
#include "model/taikyoku.h"

namespace {

bool ReadZpxTeban(TextReader& reader, Banmen& position) {
  int side = NextZpxToken(reader);
  if (side != kZpxSente && side != kZpxGote) return false;
  position.teban = side == kZpxGote;
  return NextZpxToken(reader) == kZpxTebanEnd;
}

// Pairs of a hand piece (pawn to rook, either case) and its count up to the
// closing tag.
bool ReadZpxMochi(TextReader& reader, Banmen& position, int side) {
  const int closing = side == 0 ? kZpxMochiSenteEnd : kZpxMochiGoteEnd;
  for (;;) {
    int token = NextZpxToken(reader);
    if (token == closing) return true;
    int type = zpx_is_piece(token) ? token & 0x0F : 0;
    if (type < kFu || type > kHisha) return false;
    int count = NextZpxToken(reader);
    if (!zpx_is_number(count)) return false;
    position.Hand(side, type) = static_cast<uint8_t>((count - kZpxNumber) % 256);
  }
}

// 81 pieces, rank 1 to rank 9, each rank from file 9 to file 1.
bool ReadZpxBan(TextReader& reader, Banmen& position) {
  for (int rank = 1; rank <= 9; ++rank) {
    for (int file = 9; file >= 1; --file) {
      int token = NextZpxToken(reader);
      if (!zpx_is_piece(token)) return false;
      position.At(file, rank) = static_cast<uint8_t>(token);
    }
  }
  return NextZpxToken(reader) == kZpxBanEnd;
}

bool read_top_level(TextReader& reader, Banmen& position) {
  bool any_tag = false;
  for (int token = NextZpxToken(reader); token != kZpxEnd; token = NextZpxToken(reader)) {
    bool ok = false;
    if (token == kZpxTeban) ok = ReadZpxTeban(reader, position);
    else if (token == kZpxMochiSente) ok = ReadZpxMochi(reader, position, 0);
    else if (token == kZpxMochiGote) ok = ReadZpxMochi(reader, position, 1);
    else if (token == kZpxBan) ok = ReadZpxBan(reader, position);
    if (!ok) return false;
    any_tag = true;
  }
  return any_tag;
}

}  // namespace

int ReadZpx(Taikyoku& game, TextReader& reader) {
  RecordDraft draft;
  if (!read_top_level(reader, draft.position) || !draft.position.DetectTeaiwari()) return 0;
  draft.InstallInto(game);
  return 1;
}
