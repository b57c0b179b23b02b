// SFEN, the usual position notation of shogi software
//   lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL b - 1
// (ranks from rank 1 down, each from file 9 to file 1; upper case the first
// player, lower case the second; "+" a promoted piece; then the side to move,
// the hands and a move number), read into and written from a plain
// description of the position that the game model (model/banmen_sfen.h) and
// the engine (engine/kyokumen_sfen.h) each turn into and make from their own
// position record, so both read and write SFEN the same way. "startpos"
// stands for the even-game position. The checks a tool makes before it uses a
// position given by a user are in common/sfen_play_check.h.
#pragma once

#include <string>
#include <string_view>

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

// What a reader makes of the field after the hands.
enum class SfenMoveNumber {
  kChecked,  // a number 1..999999 when present
  kIgnored,  // anything (the engine's reader has always passed over it)
};

// Reads an SFEN (an optional leading "sfen " and the move number may be left
// out) or "startpos". The pieces must fit one set; nothing else is judged.
bool ParseSfen(std::string_view text, SfenSetup& out, std::string* error = nullptr,
               SfenMoveNumber move_number = SfenMoveNumber::kChecked);

// The SFEN text of a position: board, side to move, hands (rook, bishop,
// gold, silver, knight, lance, pawn; the first player's first; "-" for none)
// and move number.
std::string FormatSfen(const SfenSetup& setup);
