// The SFEN reader and writer on the plain position description.
#include "common/sfen_text.h"

#include <vector>

namespace {

// Returns false so that a reader can store the reason and give up in one return statement; a null
// error drops the reason.
bool fail(std::string* error, std::string why) {
  if (error) *error = std::move(why);
  return false;
}

// Accepts either case and gives the position in kSfenLetters, which also indexes the hands and
// kSfenSetCount; -1 for anything else. Both 'p' and 'P' give 0, and 'r' gives 6.
int letter_index(char c) {
  const char upper = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
  const size_t at = kSfenLetters.find(upper);
  return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

bool can_promote(char letter) { return letter != 'G' && letter != 'K'; }

// Runs of spaces and tabs count as one separator, so no field is empty. The fields are views into
// text and must not outlive it.
std::vector<std::string_view> fields_of(std::string_view text) {
  std::vector<std::string_view> fields;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    size_t j = i;
    while (j < text.size() && text[j] != ' ' && text[j] != '\t') ++j;
    if (j > i) fields.push_back(text.substr(i, j - i));
    i = j;
  }
  return fields;
}

// file is the next square to fill, going from 9 down to 0, where 0 means the rank is full. For
// "1r5b1" it goes 9 to 8, puts the rook on 8, skips to 2, puts the bishop on 2 and ends at 0.
bool read_board(std::string_view board, SfenSetup& out, std::string* error) {
  int rank = 1, file = 9;
  bool promoted = false;
  for (char c : board) {
    if (c == '/') {
      // A '+' still waiting for its piece is refused here too, so it cannot carry over into the
      // next rank.
      if (file != 0 || promoted) return fail(error, "rank " + std::to_string(rank) + " does not hold 9 squares");
      if (++rank > 9) return fail(error, "more than 9 ranks");
      file = 9;
    } else if (c >= '1' && c <= '9') {
      if (promoted) return fail(error, "'+' before a digit");
      file -= c - '0';
      if (file < 0) return fail(error, "rank " + std::to_string(rank) + " holds more than 9 squares");
    } else if (c == '+') {
      if (promoted) return fail(error, "'+' twice");
      promoted = true;
    } else {
      const int index = letter_index(c);
      if (index < 0) return fail(error, std::string("unexpected character '") + c + "' on the board");
      // A full rank leaves file at 0; without this test the piece would be stored outside files 1
      // to 9.
      if (file < 1) return fail(error, "rank " + std::to_string(rank) + " holds more than 9 squares");
      const char letter = kSfenLetters[index];
      if (promoted && !can_promote(letter)) return fail(error, std::string("piece '") + c + "' cannot be promoted");
      // The letter is stored in upper case and the side comes from the original case: 1 for lower
      // case, the second player.
      out.square[file--][rank] = {letter, promoted, c >= 'a' && c <= 'z'};
      promoted = false;
    }
  }
  // No '/' follows the last rank, so its length and a trailing '+' are checked here.
  if (rank != 9 || file != 0 || promoted) return fail(error, "the board does not hold 9 ranks of 9 squares");
  return true;
}

bool read_hands(std::string_view hands, SfenSetup& out, std::string* error) {
  if (hands == "-") return true;
  int count = 0;
  for (char c : hands) {
    if (c >= '0' && c <= '9') {
      count = count * 10 + (c - '0');
      // Tested after each digit, so a long row of digits is refused before count can overflow.
      // "18p" passes through 1 and 18.
      if (count > 18) return fail(error, "hand count above 18");
      continue;
    }
    const int index = letter_index(c);
    if (index < 0 || kSfenLetters[index] == 'K') return fail(error, std::string("unexpected character '") + c + "' in the hands");
    // No number means one piece. A kind named twice adds up, and whether the total fits is left to
    // within_the_set.
    out.hand[c >= 'a' && c <= 'z'][index] += count ? count : 1;
    count = 0;
  }
  if (count) return fail(error, "a hand count without a piece");
  return true;
}

// No letter but the king more often than one set holds it (promoted pieces
// count as their base piece; kings are each position record's own matter).
// Board pieces are counted the first player's first, so the piece named is
// the one that did not fit.
bool within_the_set(const SfenSetup& s, std::string* error) {
  int counted[8] = {};
  // Going side by side makes the second player's piece the surplus one: with two rooks of the
  // first player and one of the second on the board, the message names 'r'.
  for (int side = 0; side < 2; ++side) {
    for (int rank = 1; rank <= 9; ++rank) {
      for (int file = 9; file >= 1; --file) {
        const SfenSquare& piece = s.square[file][rank];
        if (!piece.letter || piece.letter == 'K' || piece.side != side) continue;
        const int index = letter_index(piece.letter);
        if (++counted[index] > kSfenSetCount[index]) {
          const char shown = side == 0 ? piece.letter : static_cast<char>(piece.letter - 'A' + 'a');
          return fail(error, std::string("too many pieces '") + shown + "'");
        }
      }
    }
  }
  // Adds both hands to the board count, which has passed on its own by now. Stopping at 7 leaves
  // out the king, which has no place in a hand.
  for (int i = 0; i < 7; ++i) {
    if (counted[i] + s.hand[0][i] + s.hand[1][i] > kSfenSetCount[i]) {
      return fail(error, std::string("too many pieces of kind '") + kSfenLetters[i] + "'");
    }
  }
  return true;
}

void format_board(const SfenSetup& s, std::string& out) {
  for (int rank = 1; rank <= 9; ++rank) {
    int empty = 0;
    for (int file = 9; file >= 1; --file) {
      const SfenSquare& piece = s.square[file][rank];
      if (!piece.letter) {
        ++empty;
        continue;
      }
      // A run of empty squares is written just before the piece that ends it, or after the loop
      // when it reaches file 1. A run is at most 9, so one digit is enough.
      if (empty) out += static_cast<char>('0' + empty);
      empty = 0;
      if (piece.promoted) out += '+';
      out += piece.side == 0 ? piece.letter : static_cast<char>(piece.letter - 'A' + 'a');
    }
    if (empty) out += static_cast<char>('0' + empty);
    if (rank < 9) out += '/';
  }
}

void format_hands(const SfenSetup& s, std::string& out) {
  std::string hands;
  for (int side = 0; side < 2; ++side) {
    // Counts down because kSfenLetters runs from pawn to rook while the text puts the rook first.
    // A rook and two pawns for the first player and one pawn for the second give "R2Pp".
    for (int i = 6; i >= 0; --i) {
      const int count = s.hand[side][i];
      if (count == 0) continue;
      if (count > 1) hands += std::to_string(count);
      hands += side == 0 ? kSfenLetters[i] : static_cast<char>(kSfenLetters[i] - 'A' + 'a');
    }
  }
  out += hands.empty() ? "-" : hands;
}

}  // namespace

bool ParseSfen(std::string_view text, SfenSetup& out, std::string* error, SfenMoveNumber move_number) {
  std::vector<std::string_view> fields = fields_of(text);
  if (!fields.empty() && fields[0] == "sfen") fields.erase(fields.begin());
  // The keyword is replaced by the fields of the full text, so the even-game position takes the
  // same path as any other.
  if (fields.size() == 1 && fields[0] == "startpos") fields = fields_of(kSfenStartpos);
  if (fields.size() < 3 || fields.size() > 4) {
    return fail(error, fields.size() < 3 ? "an SFEN needs a board, a side and hands" : "an SFEN has four fields: board, side, hands and move number");
  }
  // Filled separately and copied to out only at the end, so a refused text leaves out as it was.
  SfenSetup setup;
  if (!read_board(fields[0], setup, error)) return false;
  if (fields[1] != "b" && fields[1] != "w") return fail(error, "the side to move must be 'b' or 'w'");
  setup.side_to_move = fields[1] == "w";
  if (!read_hands(fields[2], setup, error)) return false;
  if (fields.size() == 4 && move_number == SfenMoveNumber::kChecked) {
    // At most six digits and nothing else, so std::stoi below can neither throw nor overflow. With
    // kIgnored the field is passed over and move_number stays 1.
    if (fields[3].empty() || fields[3].size() > 6 || fields[3].find_first_not_of("0123456789") != std::string_view::npos) {
      return fail(error, "the move number is not a number from 1 to 999999");
    }
    setup.move_number = std::stoi(std::string(fields[3]));
  }
  if (!within_the_set(setup, error)) return false;
  out = setup;
  return true;
}

std::string FormatSfen(const SfenSetup& setup) {
  std::string text;
  format_board(setup, text);
  text += setup.side_to_move ? " w " : " b ";
  format_hands(setup, text);
  text += ' ' + std::to_string(setup.move_number);
  return text;
}
