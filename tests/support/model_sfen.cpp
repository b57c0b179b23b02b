/*
 * Converts positions and moves between Banmen or Sashite values and SFEN or USI text. A position
 * is read by splitting the line into fields, filling a local board and then the hands, and
 * checking the piece total last; the readers write their result only on success. Moves are read
 * against a position, which completes them from the bare squares. The writers use the same letter
 * table as the readers, and the two convenience wrappers end the process on bad text, so tests can
 * use their results directly.
 */
#include "tests/support/model_sfen.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// The blank at index 0 makes each letter's index its piece type, so G is 5 and K is 8.
constexpr std::string_view kLetters = " PLNSGBRK";  // by piece type 1..8

// Accepts either case and gives 0 for anything that is not a piece letter, the blank included.
int type_of_letter(char c) {
  const char upper = char(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  const size_t pos = kLetters.find(upper);
  return pos == std::string_view::npos || pos == 0 ? 0 : int(pos);
}

bool is_lower(char c) { return c >= 'a' && c <= 'z'; }

// Runs of blanks count as one separator. The fields are views into text, which must outlive them.
std::vector<std::string_view> split(std::string_view text) {
  std::vector<std::string_view> fields;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && text[i] == ' ') ++i;
    size_t j = i;
    while (j < text.size() && text[j] != ' ') ++j;
    if (j > i) fields.push_back(text.substr(i, j - i));
    i = j;
  }
  return fields;
}

bool fail(std::string* error, const std::string& why) {
  if (error) *error = why;
  return false;
}

// file is the next square to fill, counting down from 9, and 0 means the rank is full. In "1r5b1"
// the digit moves it to 8, r takes file 8, the 5 moves it from 7 to 2, b takes file 2 and the last
// digit brings it to 0.
bool read_board(std::string_view board, Banmen& b, std::string* error) {
  int rank = 1, file = 9;
  bool promoted = false;
  for (char c : board) {
    if (c == '/') {
      if (file != 0 || promoted) return fail(error, "rank " + std::to_string(rank) + " does not hold 9 squares");
      if (++rank > 9) return fail(error, "more than 9 ranks");
      file = 9;
    } else if (c >= '1' && c <= '9') {
      // A pending '+' must meet its piece at once, so a digit, a slash or the end of the board
      // after it is an error.
      if (promoted) return fail(error, "'+' before a digit");
      file -= c - '0';
      if (file < 0) return fail(error, "rank " + std::to_string(rank) + " holds more than 9 squares");
    } else if (c == '+') {
      promoted = true;
    } else {
      int type = type_of_letter(c);
      if (type == 0) return fail(error, std::string("unknown piece letter '") + c + "'");
      if (file < 1) return fail(error, "rank " + std::to_string(rank) + " holds more than 9 squares");
      if (promoted) {
        if (!koma_can_promote(type)) return fail(error, std::string("piece '") + c + "' cannot be promoted");
        type += kKomaPromoted;
      }
      b.At(file--, rank) = koma_of(type, is_lower(c));
      promoted = false;
    }
  }
  // The slash branch checks only ranks that a slash closes, so the last rank and the number of
  // ranks are checked here.
  if (rank != 9 || file != 0 || promoted) return fail(error, "the board does not hold 9 ranks of 9 squares");
  return true;
}

bool read_hands(std::string_view hands, Banmen& b, std::string* error) {
  if (hands == "-") return true;
  // 0 means no number was given and the piece counts once: "GL3P" is one gold, one lance and three
  // pawns.
  int count = 0;
  for (char c : hands) {
    if (c >= '0' && c <= '9') {
      count = count * 10 + (c - '0');
      // Tested after each digit, so a long run of digits is refused before count can overflow.
      if (count > 18) return fail(error, "hand count above 18");
      continue;
    }
    const int type = type_of_letter(c);
    if (type == 0 || type == kGyoku) return fail(error, std::string("unknown hand piece '") + c + "'");
    // Adds to what is there, so a letter that appears twice sums up.
    b.Hand(is_lower(c), type) = uint8_t(b.Hand(is_lower(c), type) + (count ? count : 1));
    count = 0;
  }
  if (count) return fail(error, "hand count without a piece");
  return true;
}

}  // namespace

// The leading word "sfen" and the move number are both optional. The number is checked for digits
// but not stored.
bool ReadSfen(std::string_view sfen, Banmen& out, std::string* error) {
  std::vector<std::string_view> fields = split(sfen);
  if (!fields.empty() && fields[0] == "sfen") fields.erase(fields.begin());
  if (fields.size() < 3 || fields.size() > 4) return fail(error, "expected board, side, hands and a move number");

  // Filled apart from out, so a failed read leaves the caller's position unchanged.
  Banmen b;
  for (int rank = 1; rank <= 9; ++rank)
    for (int file = 1; file <= 9; ++file) b.At(file, rank) = kKomaEmpty;
  if (!read_board(fields[0], b, error)) return false;
  if (fields[1] != "b" && fields[1] != "w") return fail(error, "side to move must be b or w");
  b.teban = fields[1] == "w";
  if (!read_hands(fields[2], b, error)) return false;
  if (fields.size() == 4 && fields[3].find_first_not_of("0123456789") != std::string_view::npos)
    return fail(error, "the move number is not a number");
  if (!b.DetectTeaiwari()) return fail(error, "more pieces than the standard set");
  out = b;
  return true;
}

std::string WriteSfen(const Banmen& position, int move_number) {
  std::string text;
  // Promoted codes are brought back to their base type for the letter; the '+' is written by the
  // board loop. Side 1 gets lower case.
  const auto letter = [](int code) {
    const char c = kLetters[koma_base_type(koma_type(code))];
    return koma_side(code) ? char(c - 'A' + 'a') : c;
  };
  for (int rank = 1; rank <= 9; ++rank) {
    int empty = 0;
    for (int file = 9; file >= 1; --file) {
      const uint8_t code = position.At(file, rank);
      if (code == kKomaEmpty) {
        ++empty;
        continue;
      }
      // A run of empty squares is written when a piece or the end of the rank closes it, so nine
      // empty squares become a single 9.
      if (empty) text += char('0' + empty);
      empty = 0;
      if (koma_type(code) > kGyoku) text += '+';
      text += letter(code);
    }
    if (empty) text += char('0' + empty);
    if (rank < 9) text += '/';
  }
  text += position.teban ? " w " : " b ";
  std::string hands;
  // Hands in the usual order: rook, bishop, gold, silver, knight, lance, pawn.
  for (int side = 0; side < 2; ++side) {
    for (int type = kHisha; type >= kFu; --type) {
      const int count = position.Hand(side, type);
      if (count == 0) continue;
      if (count > 1) hands += std::to_string(count);
      hands += letter(koma_of(type, side));
    }
  }
  text += hands.empty() ? "-" : hands;
  text += ' ' + std::to_string(move_number);
  return text;
}

bool ReadUsiMove(const Banmen& position, std::string_view usi, Sashite& move) {
  // Both lambdas give 0 for a character out of range, which lets one test further down refuse any
  // bad square.
  const auto file_of = [](char c) { return c >= '1' && c <= '9' ? c - '0' : 0; };
  const auto rank_of = [](char c) { return c >= 'a' && c <= 'i' ? c - 'a' + 1 : 0; };
  if (usi.size() < 4 || usi.size() > 5) return false;
  Sashite m;
  if (usi[1] == '*') {
    const int type = type_of_letter(usi[0]);
    // The comparison with the table refuses a lower-case drop letter, which type_of_letter alone
    // would accept.
    if (type == 0 || type == kGyoku || usi.size() != 4 || usi[0] != kLetters[type]) return false;
    // A drop has no origin square: the mover's hand column stands for the file and the piece type
    // for the rank. "G*5b" gives from_rank 5, to_file 5 and to_rank 2.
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
  // The position has the last word on the move; move is assigned only after it agrees.
  if (!position.CompleteMove(m)) return false;
  move = m;
  return true;
}

std::string WriteUsiMove(const Sashite& move) {
  std::string text;
  if (move.IsDrop()) {
    // A type beyond the table is written as a blank instead of reading past its end.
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

// Flips the board and hands the turn to the other side, so the same play can be tested for both
// players.
Banmen MirroredPosition(const Banmen& position) {
  Banmen mirrored = position;
  mirrored.Flip();
  mirrored.teban = 1 - position.teban;
  return mirrored;
}

// Turns the squares by half a board: "7g7f" becomes "3c3d". Drop letters are capitals, so they,
// '*' and '+' pass through unchanged.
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
