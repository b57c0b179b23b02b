// The request record that crosses from the computer thread into the engine:
// the clock and level of one command, the record's moves as history entries
// (newest first), the position as the game model's 176-byte board image, and
// the answer the move decision writes back (move, strategy id, predicted
// reply). This header, computer_load.h and history_move.h are all a caller
// next to the game model needs; they hold no engine type. Its layout is fixed with
// 4-byte packing, as the record was first laid out for a 32-bit machine:
// 232 bytes there, 4 more for a 64-bit history pointer.
#pragma once

#include <cstddef>
#include <cstdint>

#include "model/banmen.h"
#include "model/sashite.h"

// One move of the record as the engine reads it.
struct history_move {
  uint8_t from_file;  // 1..9; 0 for a drop
  uint8_t from_rank;  // the piece type for a drop
  uint8_t to_file;
  uint8_t to_rank;
  Koma piece;         // game-model code of the mover before the move
  Koma captured;      // game-model code of the captured piece, 0 when none
  uint8_t promote;
  uint8_t is_move;    // 1 a move; 0 a record marker and the entry that ends the array
};
static_assert(sizeof(history_move) == 8);

#pragma pack(push, 4)
struct computer_request {
  uint32_t start;         // millisecond clock when the command began
  int32_t mochi;          // remaining main time, centiseconds
  int32_t byou;           // byoyomi or time per move, centiseconds
  int32_t extra;          // the clock's extra-minute setting (carried only)
  int32_t tesuu;          // move number (the record's node count)
  int32_t teban;          // side to move of the board image
  int32_t level;          // 0..6
  int32_t tsume_index;    // mate problems: -2 solve, -1 forget, n >= 0 fetch move n
  int32_t senkei;         // in: the computer's previous strategy id; out: the answer's
  uint32_t yosoku;        // in: nonzero marks a ponder; out: the packed predicted reply
  int32_t history_count;  // entries in history (the end marker not counted)
  const history_move* history;  // newest first, then an entry with is_move 0
  uint8_t board[176];     // the position as Banmen stores it
  Sashite result;         // the answer
};
#pragma pack(pop)
static_assert(sizeof(computer_request) == 228 + sizeof(const history_move*),
              "the request record is 232 bytes with a 32-bit history pointer");
static_assert(offsetof(computer_request, board) == 44 + sizeof(const history_move*));

// The board image: cell of (file, rank) at 16 * rank + file; the hands of the
// first and second player in files 11 and 12, the count of type t at rank t.
inline constexpr int kBoardImageSize = 176;
constexpr BanmenCell board_image_cell(int file, int rank) { return Banmen::Cell(file, rank); }
inline constexpr int kBoardImageHandFile[2] = {kSenteHandFile, kGoteHandFile};

// The move decision for the computer's move, a hint or a ponder (a nonzero
// yosoku on entry marks a ponder). Writes result, senkei and yosoku only.
// A record move that does not fit the position is not fatal: it is logged
// and the think runs without the opponent's last move.
// Its answer; the values are the ones the thread has always read.
enum class ChubanResult : int32_t {
  kMove = 0,             // a move in the result
  kWin = -1,             // entering-king declaration or capture of the exposed king
  kNoMove = -2,          // resignation
  kNoStrategyData = -3,  // resignation with a message: the strategy data could not be read
  kCancelled = -4,       // a ponder stopped or taken over meanwhile: nothing to post
};
[[nodiscard]] ChubanResult computer_chuban(computer_request* request);

// The move of a predicted-reply word, squares and promote only (kind 0); the
// front end completes it from its position.
Sashite unpack_yosoku(uint32_t yosoku);
