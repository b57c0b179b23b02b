// The move decision: a request becomes an engine position with its game
// history; then, in order, an entering-king declaration, the capture of an
// exposed king, the opening book, a mate in one, the in-game mate search and
// the think decide the move, which is written back into the request with the
// strategy id and the predicted reply.
#pragma once

#include <cstdint>

#include "computer/computer_request.h"
#include "engine/book/jouseki_book.h"
#include "engine/kyokumen.h"
#include "engine/te.h"
#include "search/think.h"

// computer_decide's answer (the values are those the decision has always used).
enum class DecideResult : int {
  kMove = 0,        // a move is in the result
  kAbort = 1,       // the think stopped: the strategy data could not be read
  kNoMove = -1,     // no move found
  kWin = -5,        // entering-king declaration or capture of the exposed king
  kCancelled = -6,  // the ponder was stopped or taken over meanwhile
};

// The move decision's state, in one object: the per-request values that the
// ponder continuation also reads, and the game's book and strategy masks that
// the load sets. The computer thread is the one thread that runs a decision
// and a think and the only writer; computer_think_start is also read by the
// ponder continuation on the user-interface thread. Tests start from a known
// state with reset_move_decision_state().
struct move_decision_state_t {
  uint32_t computer_request_start = 0;   // ms clock when the request began
  uint32_t computer_think_start = 0;     // ms clock when the think began
  int computer_senkei = 0;               // strategy in / out of the think
  int answer_senkei = 0;                 // strategy of the answer (0 for a book move)
  int same_position_flag = 0;            // the position already occurred in the game
  think_time_rec computer_time_rec{};    // the running think's time record
  // The game's book (null when none; owned by the load) and the strategy masks.
  jouseki_table* computer_book = nullptr;
  int side_senkei_mask[2] = {0x3FFFF, 0x3FFFF};
  int rough_senkei_mask = 0x3FFFF;
  int max_iter_depth = 8;
};
extern move_decision_state_t decision_state;

// Every member back to its start value (the book is not freed: unload first).
void reset_move_decision_state();

// The ordered decision on position b (left as it was).
[[nodiscard]] DecideResult computer_decide(kyokumen* b, const te* last_move, te* result, int* pv_length,
                                          packed_te* yosoku, int* score, bool ponder);
// The in-game mate search within limit/10 centiseconds (at most 500); true
// with the mate's first move in *result.
[[nodiscard]] bool ntsume_in_game(kyokumen* b, te* result, const think_time_rec* record);
// The answer of computer_chuban for one of computer_decide.
[[nodiscard]] ChubanResult chuban_code_of(DecideResult decide);
