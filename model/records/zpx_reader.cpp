// Reading a ZPX file as a position: the side-to-move, hand and board tags at
// the top level; names, comments and the record section are passed over.
#include "model/records/record_draft.h"
#include "model/records/record_files.h"
#include "model/records/text_reader.h"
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
      position.At(file, rank) = Koma(token);
    }
  }
  return NextZpxToken(reader) == kZpxBanEnd;
}

bool read_top_level(TextReader& reader, Banmen& position) {
  bool any_tag = false;
  for (int token = NextZpxToken(reader); token != kZpxEnd; token = NextZpxToken(reader)) {
    if (token == kZpxTeban) {
      if (!ReadZpxTeban(reader, position)) return reader.Refuse("<teban> holds no side to move");
    } else if (token == kZpxMochiSente || token == kZpxMochiGote) {
      if (!ReadZpxMochi(reader, position, token == kZpxMochiGote)) return reader.Refuse("a hand tag holds a bad piece or count");
    } else if (token == kZpxBan) {
      if (!ReadZpxBan(reader, position)) return reader.Refuse("<ban> does not hold 81 squares");
    } else {
      return reader.Refuse("a word outside the position tags");
    }
    any_tag = true;
  }
  return any_tag || reader.Refuse("no ZPX position tags in the file");
}

}  // namespace

int ReadZpx(Taikyoku& game, TextReader& reader) {
  RecordDraft draft;
  if (!read_top_level(reader, draft.position)) return 0;
  if (!draft.position.DetectTeaiwari()) return reader.Refuse("the position holds more pieces than one set");
  draft.InstallInto(game);
  return 1;
}
