// The search-wide state of one think: the engine globals that the think's
// set-up resets and that the staged search, the deep search and their helpers
// read and write on the computer thread (depth, node count, the clock and the
// stop flags, the root's scores, the score conventions and margin tables).
// Only the time limit is also written from the user-interface thread, hence
// atomic.
#pragma once

#include <atomic>
#include <cstdint>

#include "engine/kyokumen.h"
#include "engine/te.h"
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
// The search line itself (path_te, cur_ply) is in search/stages/search_path.h.
inline constexpr int SEARCH_PLY_COUNT = PATH_TE_SLOTS;

// Category of the reply that improved a node's value, per ply (12 = none yet).
extern int ply_stage[SEARCH_PLY_COUNT];

// ---------------------------------------------------------------------------
// Counters and flags of the running think.
extern int iter_depth;         // the iteration's nominal depth
extern std::uint32_t node_count;
extern int time_up;            // set once the clock says stop; every search call aborts
extern int iteration_done;     // set once the first iteration has ended
extern int extension_allowed;  // > 0 enables the one-time time extension
extern int extension_cs;       // centiseconds that extension adds
extern int time_extended;
extern int root_best_score;    // best root score of the running iteration (9999999 none)
extern int prev_iter_score;    // first root score after the last finished iteration
extern int pass_mate_flag;     // the root side would be mated after a pass
extern int nebaru_flag;        // every root evasion loses: play on anyway
extern int root_side;          // the side to move at the root

// The time limit of the think in centiseconds since think_start_ms. The
// user-interface thread writes it: 0 stops a think, a new value hands a
// pondering search the real think's time.
extern std::atomic<std::int32_t> think_limit;
extern std::uint32_t think_start_ms;

// The engine's game-init argument (0..7; -1 from the computer thread) and the
// repetition value it selects.
extern int engine_init_arg;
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
