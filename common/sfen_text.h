// SFEN, the usual position notation of shogi software
//   lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL b - 1
// (ranks from rank 1 down, each from file 9 to file 1; upper case the first
// player, lower case the second; "+" a promoted piece; then the side to move,
// the hands and a move number), read into a plain description of the position
// that the game model (model/banmen_sfen.h) and the engine
// (engine/kyokumen_sfen.h) each turn into their own position record, so both
// read SFEN the same way. "startpos" stands for the even-game position. Also
// the checks a tool makes before it uses a position given by a user.
//
// Header only: the game model and the engine share nothing else.
#pragma once

#include <string>
#include <string_view>
#include <vector>

inline constexpr std::string_view kSfenStartpos = "lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL b - 1";

// Piece letters in upper case and how many of each one set holds.
inline constexpr std::string_view kSfenLetters = "PLNSGBRK";
inline constexpr int kSfenSetCount[8] = {18, 4, 4, 4, 4, 2, 2, 2};

struct SfenSquare {
  char letter = 0;  // upper-case letter of kSfenLetters, 0 for an empty square
  bool promoted = false;
  int side = 0;     // 0 the first player (b), 1 the second (w)
};

struct SfenSetup {
  SfenSquare square[10][10];  // [file][rank], 1..9 each
  int hand[2][7] = {};        // by index into kSfenLetters, pawn to rook
  int side_to_move = 0;
  int move_number = 1;
};

namespace sfen_detail {

inline bool fail(std::string* error, std::string why) {
  if (error) *error = std::move(why);
  return false;
}

inline int letter_index(char c) {
  const char upper = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
  const size_t at = kSfenLetters.find(upper);
  return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

inline bool can_promote(char letter) { return letter != 'G' && letter != 'K'; }

inline std::vector<std::string_view> fields_of(std::string_view text) {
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

inline bool read_board(std::string_view board, SfenSetup& out, std::string* error) {
  int rank = 1, file = 9;
  bool promoted = false;
  for (char c : board) {
    if (c == '/') {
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
      if (file < 1) return fail(error, "rank " + std::to_string(rank) + " holds more than 9 squares");
      const char letter = kSfenLetters[index];
      if (promoted && !can_promote(letter)) return fail(error, std::string("piece '") + c + "' cannot be promoted");
      out.square[file--][rank] = {letter, promoted, c >= 'a' && c <= 'z'};
      promoted = false;
    }
  }
  if (rank != 9 || file != 0 || promoted) return fail(error, "the board does not hold 9 ranks of 9 squares");
  return true;
}

inline bool read_hands(std::string_view hands, SfenSetup& out, std::string* error) {
  if (hands == "-") return true;
  int count = 0;
  for (char c : hands) {
    if (c >= '0' && c <= '9') {
      count = count * 10 + (c - '0');
      if (count > 18) return fail(error, "hand count above 18");
      continue;
    }
    const int index = letter_index(c);
    if (index < 0 || kSfenLetters[index] == 'K') return fail(error, std::string("unexpected character '") + c + "' in the hands");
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
inline bool within_the_set(const SfenSetup& s, std::string* error) {
  int counted[8] = {};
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
  for (int i = 0; i < 7; ++i) {
    if (counted[i] + s.hand[0][i] + s.hand[1][i] > kSfenSetCount[i]) {
      return fail(error, std::string("too many pieces of kind '") + kSfenLetters[i] + "'");
    }
  }
  return true;
}

struct Step {
  int file, rank;  // rank -1 is forward for the first player
};

inline constexpr Step kGoldSteps[] = {{0, -1}, {-1, -1}, {1, -1}, {-1, 0}, {1, 0}, {0, 1}};
inline constexpr Step kSilverSteps[] = {{0, -1}, {-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
inline constexpr Step kKingSteps[] = {{0, -1}, {-1, -1}, {1, -1}, {-1, 0}, {1, 0}, {0, 1}, {-1, 1}, {1, 1}};
inline constexpr Step kKnightSteps[] = {{-1, -2}, {1, -2}};
inline constexpr Step kPawnSteps[] = {{0, -1}};
inline constexpr Step kOrthogonal[] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};
inline constexpr Step kDiagonal[] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};

inline bool on_board(int file, int rank) { return file >= 1 && file <= 9 && rank >= 1 && rank <= 9; }

// Whether the piece on (file, rank) attacks (to_file, to_rank).
inline bool attacks(const SfenSetup& s, int file, int rank, int to_file, int to_rank) {
  const SfenSquare& piece = s.square[file][rank];
  const int forward = piece.side == 0 ? 1 : -1;
  auto steps_reach = [&](const auto& steps) {
    for (const Step& step : steps) {
      if (file + step.file == to_file && rank + step.rank * forward == to_rank) return true;
    }
    return false;
  };
  auto slides_reach = [&](const auto& directions) {
    for (const Step& d : directions) {
      for (int f = file + d.file, r = rank + d.rank * forward; on_board(f, r); f += d.file, r += d.rank * forward) {
        if (f == to_file && r == to_rank) return true;
        if (s.square[f][r].letter) break;
      }
    }
    return false;
  };
  const char letter = piece.letter;
  if (piece.promoted && letter != 'B' && letter != 'R') return steps_reach(kGoldSteps);
  switch (letter) {
    case 'P': return steps_reach(kPawnSteps);
    case 'L': return slides_reach(kPawnSteps);
    case 'N': return steps_reach(kKnightSteps);
    case 'S': return steps_reach(kSilverSteps);
    case 'G': return steps_reach(kGoldSteps);
    case 'K': return steps_reach(kKingSteps);
    case 'B': return slides_reach(kDiagonal) || (piece.promoted && steps_reach(kOrthogonal));
    case 'R': return slides_reach(kOrthogonal) || (piece.promoted && steps_reach(kDiagonal));
    default: return false;
  }
}

inline std::string square_name(int file, int rank) { return std::to_string(file) + static_cast<char>('a' + rank - 1); }

}  // namespace sfen_detail

// What a reader makes of the field after the hands.
enum class SfenMoveNumber {
  kChecked,  // a number 1..999999 when present
  kIgnored,  // anything (the engine's reader has always passed over it)
};

// Reads an SFEN (an optional leading "sfen " and the move number may be left
// out) or "startpos". The pieces must fit one set; nothing else is judged.
inline bool ParseSfen(std::string_view text, SfenSetup& out, std::string* error = nullptr,
                      SfenMoveNumber move_number = SfenMoveNumber::kChecked) {
  using namespace sfen_detail;
  std::vector<std::string_view> fields = fields_of(text);
  if (!fields.empty() && fields[0] == "sfen") fields.erase(fields.begin());
  if (fields.size() == 1 && fields[0] == "startpos") fields = fields_of(kSfenStartpos);
  if (fields.size() < 3 || fields.size() > 4) {
    return fail(error, fields.size() < 3 ? "an SFEN needs a board, a side and hands" : "an SFEN has four fields: board, side, hands and move number");
  }
  SfenSetup setup;
  if (!read_board(fields[0], setup, error)) return false;
  if (fields[1] != "b" && fields[1] != "w") return fail(error, "the side to move must be 'b' or 'w'");
  setup.side_to_move = fields[1] == "w";
  if (!read_hands(fields[2], setup, error)) return false;
  if (fields.size() == 4 && move_number == SfenMoveNumber::kChecked) {
    if (fields[3].empty() || fields[3].size() > 6 || fields[3].find_first_not_of("0123456789") != std::string_view::npos) {
      return fail(error, "the move number is not a number from 1 to 999999");
    }
    setup.move_number = std::stoi(std::string(fields[3]));
  }
  if (!within_the_set(setup, error)) return false;
  out = setup;
  return true;
}

// Why a position may not be played from, or empty when it may: at most one
// king a side, no pawn or lance on its last rank and no knight on its last
// two, no two unpromoted pawns of one side in a file, and the side not to
// move not in check. A side may have no king (mate problems).
inline std::string SfenPlayProblem(const SfenSetup& s) {
  using namespace sfen_detail;
  const char* side_name[2] = {"first player", "second player"};
  int kings[2] = {0, 0};
  int king_file[2] = {0, 0}, king_rank[2] = {0, 0};
  for (int file = 1; file <= 9; ++file) {
    int pawns[2] = {0, 0};
    for (int rank = 1; rank <= 9; ++rank) {
      const SfenSquare& piece = s.square[file][rank];
      if (!piece.letter) continue;
      const int last = piece.side == 0 ? 1 : 9, next = piece.side == 0 ? 2 : 8;
      const std::string where = side_name[piece.side] + std::string(" ") + piece.letter + " on " + square_name(file, rank);
      if (!piece.promoted && (piece.letter == 'P' || piece.letter == 'L') && rank == last) {
        return "a " + where + ", its last rank, can never move";
      }
      if (!piece.promoted && piece.letter == 'N' && (rank == last || rank == next)) {
        return "a " + where + " can never move";
      }
      if (!piece.promoted && piece.letter == 'P' && ++pawns[piece.side] == 2) {
        return std::string("two unpromoted pawns of the ") + side_name[piece.side] + " on file " + std::to_string(file);
      }
      if (piece.letter == 'K') {
        if (++kings[piece.side] == 2) return std::string("two kings of the ") + side_name[piece.side];
        king_file[piece.side] = file;
        king_rank[piece.side] = rank;
      }
    }
  }
  const int waiting = 1 - s.side_to_move;
  if (kings[waiting]) {
    for (int file = 1; file <= 9; ++file) {
      for (int rank = 1; rank <= 9; ++rank) {
        const SfenSquare& piece = s.square[file][rank];
        if (piece.letter && piece.side == s.side_to_move &&
            attacks(s, file, rank, king_file[waiting], king_rank[waiting])) {
          return std::string("the ") + side_name[waiting] + ", not to move, is in check from " + square_name(file, rank);
        }
      }
    }
  }
  return "";
}

// ParseSfen, then SfenPlayProblem: false with the reason for a position a
// tool should not use.
inline bool ParsePlayableSfen(std::string_view text, SfenSetup& out, std::string* error = nullptr) {
  SfenSetup setup;
  if (!ParseSfen(text, setup, error)) return false;
  const std::string problem = SfenPlayProblem(setup);
  if (!problem.empty()) return sfen_detail::fail(error, problem);
  out = setup;
  return true;
}
