// The search-wide state of one think: one object holding what the think's
// set-up resets and what the staged search, the deep search and their helpers
// read and write on the computer thread (the search line, depth, node count,
// the clock and the stop flags, the root's scores and list), and beside it the
// score conventions and margin tables. Only the time limit is also written
// from the user-interface thread, hence atomic.
#pragma once

#include <atomic>
#include <cstdint>

#include "engine/kyokumen.h"
#include "engine/te.h"
#include "search/gen/te_list_search.h"
#include "search/stages/path_keys.h"
#include "search/stages/search_path.h"

// Score conventions: first player's view; side s = SENTE (0) or GOTE (1).
inline constexpr int SCORE_BEST_SENTE = 1000000;
inline constexpr int SCORE_ABORT = 9999999;      // time ran out / nothing searched
inline constexpr int SCORE_FAIL_LOW = -9999999;  // think: think once more
inline constexpr int best_score(int side) { return side == SENTE ? SCORE_BEST_SENTE : -SCORE_BEST_SENTE; }
inline constexpr int worst_score(int side) { return -best_score(side); }
inline constexpr int score_sign(int side) { return side == SENTE ? 1 : -1; }
// a better than b for side.
inline constexpr bool better_for(int side, int a, int b) {
  return (static_cast<long long>(a) - b) * (1 - 2 * side) > 0;
}
// a at least as good as b for side.
inline constexpr bool at_least_for(int side, int a, int b) { return !better_for(side, b, a); }

// ---------------------------------------------------------------------------
// The mutable state of the think, in one object. The computer thread is the
// one thread that runs a think, so only it reads and writes these members;
// the one exception is think_limit, which the user-interface thread writes
// to stop a think or to hand a pondering search the real think's time, hence
// atomic. Tests start from a known state with reset_think_state().
inline constexpr int SEARCH_PLY_COUNT = PATH_TE_SLOTS;
// The root list after the last finished iteration (up to 593 entries).
inline constexpr int ROOT_LIST_CAPACITY = 593;

// The members that a reset sets back to their start values by assignment.
struct think_search_vars {
  // The search line (search/stages/search_path.h): slot 0 the game's last
  // move (or the empty slot), slot p the move at ply p; the ply of the moves
  // of the node being searched (1 at the root).
  path_te_slot path_te[PATH_TE_SLOTS] = {};
  std::int32_t cur_ply = 1;
  // The search-path table count that the pushes of ply p (1..4; index 0
  // unused) are popped back to (search/stages/path_keys.h).
  std::int32_t search_path_mark[SEARCH_PATH_MARK_PLIES + 1] = {};
  // Category of the reply that improved a node's value, per ply (12 = none yet).
  int ply_stage[SEARCH_PLY_COUNT] = {};

  // Counters and flags of the running think.
  int iter_depth = 0;         // the iteration's nominal depth
  std::uint32_t node_count = 0;
  int time_up = 0;            // set once the clock says stop; every search call aborts
  int iteration_done = 0;     // set once the first iteration has ended
  int extension_allowed = 0;  // > 0 enables the one-time time extension
  int extension_cs = 0;       // centiseconds that extension adds
  int time_extended = 0;
  int root_best_score = SCORE_ABORT;  // best root score of the running iteration (9999999 none)
  int prev_iter_score = SCORE_ABORT;  // first root score after the last finished iteration
  int pass_mate_flag = 0;     // the root side would be mated after a pass
  int nebaru_flag = 0;        // every root evasion loses: play on anyway
  int root_side = SENTE;      // the side to move at the root

  // The root list after the last finished iteration.
  te_list_entry last_root_list[ROOT_LIST_CAPACITY] = {};
  int last_root_count = 0;

  // Milliseconds of the think's clock when the think began.
  std::uint32_t think_start_ms = 0;
  // The engine's game-init argument (0..7; -1 from the computer thread),
  // which selects the repetition value.
  int engine_init_arg = -1;
};

struct think_state_t : think_search_vars {
  // The time limit of the think in centiseconds since think_start_ms. The
  // user-interface thread writes it: 0 stops a think, a new value hands a
  // pondering search the real think's time.
  std::atomic<std::int32_t> think_limit{0};
};
extern think_state_t think_state;

// Every member back to its start value.
void reset_think_state();

// The repetition value that engine_init_arg selects.
int draw_score();

// Constant tables by eval_stage 0, 1, 2.
inline constexpr int margin_first[3] = {400, 400, 600};
inline constexpr int margin_second[3] = {700, 600, 800};
inline constexpr int futility_margin[3] = {180, 300, 650};
inline constexpr int early_return_margin[3] = {50, 100, 150};
inline constexpr int pass_bonus[3] = {0, 30, 140};

// The mate-search budget for the search's threat tests: 10 cs, or less when
// the whole think has under 30 s.
int threat_mate_budget();
