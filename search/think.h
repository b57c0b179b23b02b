// The think: the game search's entry point. It chooses the strategy and the
// evaluation stage of the move, builds, prunes and orders the root list, and
// runs iterative deepening from depth 2 with aspiration windows over the
// staged search within a time limit in centiseconds, answering with a score
// and a principal variation (the move, then the predicted reply). Also the
// time limit setter, the end-of-iteration time rule and the speed benchmark.
#pragma once

#include "engine/kyokumen.h"
#include "engine/te.h"
#include "search/packed_te.h"
#include "search/stages/search_ctx.h"
#include "search/gen/te_list_search.h"
#include "search/think_state.h"

// The time record of one think, built by the caller.
struct think_time_rec {
  int limit;              // centiseconds (handed to set_think_limit by the caller)
  int extension_allowed;  // > 0 enables the one-time extension
  int extension;          // centiseconds that extension adds
  int full_window;        // 1: the aspiration window never raises alpha
};

// The think over position (the computer to move; left as it was). max_depth
// >= 2; prev_move the game's last move (its prev link may point to the move
// before it) or null. pv gets up to PV_LENGTH words, *pv_length the count.
// *senkei in: the strategy carried over; out: the one chosen. *abort is set
// (result 0, no pv) only when the strategy data cannot be read.
// Result: the last iteration's root score; SCORE_ABORT with one move when
// there is a single playable move; worst for the side with pv length 0 when
// there is no move; SCORE_FAIL_LOW after a failed-low iteration.
int think(kyokumen* position, int max_depth, const te* prev_move, int* pv_length, packed_te* pv, int* senkei,
          int senkei_mask, int rough_senkei_mask, const think_time_rec* time_rec, bool* abort);

// The speed test: a fixed middle-game position at depth 8 with a 15 s limit;
// returns the elapsed centiseconds.
int think_benchmark();

// Stores the think's time limit (also from the user-interface thread).
void set_think_limit(int cs);

// The aspiration window of an iteration at depth for side m: previous is the
// last iteration's result, p1 and p2 the scores of the two best root moves.
struct think_window {
  int alpha;
  int beta;
};
think_window aspiration_window(int m, int depth, int previous, int p1, int p2, bool full);

// True when no further iteration should start after `elapsed` centiseconds.
[[nodiscard]] bool iteration_time_up(int elapsed_cs);
// Logs the end of an iteration; returns the centiseconds since the think began.
int iteration_report(int depth);

// The root keys on the search-path table (the root, flag 1; every position one
// root move away, flag 0), then the four ply marks.
void push_root_keys(const search_ctx* root);
// True when the side to move would be mated after a pass.
[[nodiscard]] bool pass_mate_check(kyokumen* position);
// Drops every evasion after which the opponent mates; returns the new head.
te* remove_mated_te(kyokumen* position, te* evasions, int* count);
