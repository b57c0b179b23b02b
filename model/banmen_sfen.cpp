/*
 * Converts between notation text and the game model, with SfenSetup as the form in between for
 * positions. Reading parses into a setup, builds a local Banmen and has DetectTeaiwari accept it
 * before the caller's position is overwritten; writing fills a setup and passes it to FormatSfen.
 * USI moves are read against a position, because CompleteMove takes the pieces involved from it.
 * UsiMove and SfenPosition wrap the readers for text known to be good and abort on a failure.
 */
#include "model/banmen_sfen.h"

#include <cstdio>
#include <cstdlib>

#include "common/sfen_play_check.h"
#include "common/sfen_text.h"

namespace {

// The leading blank makes the index equal the type and leaves 0 free for no piece.
constexpr std::string_view kLetters = " PLNSGBRK";  // by piece type 1..8

// Accepts either case, so the side has to come from elsewhere; an unknown letter or a blank gives
// 0.
int type_of_letter(char c) {
  const char upper = char(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  const size_t pos = kLetters.find(upper);
  return pos == std::string_view::npos || pos == 0 ? 0 : int(pos);
}

// The game model's piece types follow the letters of kSfenLetters.
Banmen position_of(const SfenSetup& setup) {
  Banmen b;
  for (int file = 1; file <= 9; ++file) {
    for (int rank = 1; rank <= 9; ++rank) {
      const SfenSquare& square = setup.square[file][rank];
      int type = square.letter ? type_of_letter(square.letter) : 0;
      if (square.promoted) type += kKomaPromoted;
      b.At(file, rank) = type ? koma_of(type, square.side) : kNoKoma;
    }
  }
  for (int side = 0; side < 2; ++side) {
    // setup.hand is read only up to the rook, at index type - 1; the king's cell is set to 0.
    for (int type = kFu; type <= kGyoku; ++type) b.Hand(side, type) = uint8_t(type <= kHisha ? setup.hand[side][type - 1] : 0);
  }
  b.teban = setup.side_to_move;
  return b;
}

bool fail(std::string* error, const std::string& why) {
  if (error) *error = why;
  return false;
}

}  // namespace

bool ReadSfen(std::string_view sfen, Banmen& out, std::string* error) {
  SfenSetup setup;
  if (!ParseSfen(sfen, setup, error)) return false;
  Banmen b = position_of(setup);
  if (!b.DetectTeaiwari()) return fail(error, "more pieces than the standard set");
  out = b;
  return true;
}

// The text is parsed twice: first for the playability checks, then by ReadSfen, which builds the
// position and counts its pieces.
bool ReadPlayableSfen(std::string_view sfen, Banmen& out, std::string* error) {
  SfenSetup setup;
  if (!ParsePlayableSfen(sfen, setup, error)) return false;
  return ReadSfen(sfen, out, error);
}

std::string WriteSfen(const Banmen& position, int move_number) {
  SfenSetup setup;
  for (int file = 1; file <= 9; ++file) {
    for (int rank = 1; rank <= 9; ++rank) {
      const Koma code = position.At(file, rank);
      if (code == kKomaEmpty) continue;
      // Promoted types lie above the king's, so the comparison detects them: a promoted pawn, type
      // 9, is stored as P with the promoted flag.
      setup.square[file][rank] = {kLetters[koma_base_type(koma_type(code))], koma_type(code) > kGyoku, koma_side(code) ? 1 : 0};
    }
  }
  for (int side = 0; side < 2; ++side) {
    for (int type = kFu; type <= kHisha; ++type) setup.hand[side][type - 1] = position.Hand(side, type);
  }
  setup.side_to_move = position.teban ? 1 : 0;
  setup.move_number = move_number;
  return FormatSfen(setup);
}

bool ReadUsiMove(const Banmen& position, std::string_view usi, Sashite& move) {
  // Both helpers give 0 for a character out of range, and one test further down rejects the move
  // for any such 0.
  const auto file_of = [](char c) { return c >= '1' && c <= '9' ? c - '0' : 0; };
  const auto rank_of = [](char c) { return c >= 'a' && c <= 'i' ? c - 'a' + 1 : 0; };
  if (usi.size() < 4 || usi.size() > 5) return false;
  Sashite m;
  if (usi[1] == '*') {
    const int type = type_of_letter(usi[0]);
    // type_of_letter ignores case, so the comparison with kLetters is what refuses "p*5e": drops
    // use a capital letter for both players.
    if (type == 0 || type == kGyoku || usi.size() != 4 || usi[0] != kLetters[type]) return false;
    m.from_file = uint8_t(Banmen::kHandColumn[position.teban]);
    m.from_rank = uint8_t(type);
  } else {
    m.from_file = uint8_t(file_of(usi[0]));
    m.from_rank = uint8_t(rank_of(usi[1]));
  }
  m.to_file = uint8_t(file_of(usi[2]));
  m.to_rank = uint8_t(rank_of(usi[3]));
  if (usi.size() == 5) {
    if (usi[4] != '+' || usi[1] == '*') return false;
    m.promote = 1;
  }
  if (m.from_file == 0 || m.from_rank == 0 || m.to_file == 0 || m.to_rank == 0) return false;
  // Succeeds whenever the origin holds a piece, even one of the side not on turn; legality is left
  // to CheckMove.
  if (!position.CompleteMove(m)) return false;
  move = m;
  return true;
}

std::string WriteUsiMove(const Sashite& move) {
  std::string text;
  if (move.IsDrop()) {
    // A drop carries its piece type in from_rank; a value past the table prints a blank instead of
    // reading beyond it.
    text += kLetters[move.from_rank < kLetters.size() ? move.from_rank : 0];
    text += '*';
  } else {
    text += char('0' + move.from_file);
    text += char('a' + move.from_rank - 1);
  }
  text += char('0' + move.to_file);
  text += char('a' + move.to_rank - 1);
  if (move.promote) text += '+';
  return text;
}

Sashite UsiMove(const Banmen& position, std::string_view usi) {
  Sashite move;
  if (!ReadUsiMove(position, usi, move)) {
    std::fprintf(stderr, "bad move \"%.*s\" on %s\n", int(usi.size()), usi.data(), WriteSfen(position).c_str());
    std::abort();
  }
  return move;
}

Banmen MirroredPosition(const Banmen& position) {
  Banmen mirrored = position;
  mirrored.Flip();
  mirrored.teban = 1 - position.teban;
  return mirrored;
}

// Files become 10 minus themselves and ranks count back from i, so "7g7f" turns into "3c3d".
// Capital letters, * and + pass through, which keeps "P*5e" the same.
std::string MirroredUsi(std::string_view usi) {
  std::string text(usi);
  for (char& c : text) {
    if (c >= '1' && c <= '9') c = char('0' + 10 - (c - '0'));
    else if (c >= 'a' && c <= 'i') c = char('i' - (c - 'a'));
  }
  return text;
}

Banmen SfenPosition(std::string_view sfen) {
  Banmen b;
  std::string error;
  if (!ReadSfen(sfen, b, &error)) {
    std::fprintf(stderr, "bad SFEN \"%.*s\": %s\n", int(sfen.size()), sfen.data(), error.c_str());
    std::abort();
  }
  return b;
}
