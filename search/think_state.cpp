// The search-wide globals of the running think.
#include "search/think_state.h"

int ply_stage[SEARCH_PLY_COUNT];

int iter_depth = 0;
std::uint32_t node_count = 0;
int time_up = 0;
int iteration_done = 0;
int extension_allowed = 0;
int extension_cs = 0;
int time_extended = 0;
int root_best_score = SCORE_ABORT;
int prev_iter_score = SCORE_ABORT;
int pass_mate_flag = 0;
int nebaru_flag = 0;
int root_side = SENTE;

std::atomic<std::int32_t> think_limit{0};
std::uint32_t think_start_ms = 0;

int engine_init_arg = -1;

namespace {
// By game-init argument 0..7. The computer thread passes -1, which is not in
// the table; it takes the small contempt of arguments 0 to 3, so the engine
// avoids repetitions in its own games as it does when it plays at full strength.
constexpr int draw_score_table[8] = {-70, -70, -70, -70, 0, 0, 0, 0};
}  // namespace

int draw_score() {
  if (engine_init_arg < 0 || engine_init_arg > 7) return draw_score_table[0];
  return draw_score_table[engine_init_arg];
}

int threat_mate_budget() {
  const int limit = think_limit.load(std::memory_order_relaxed);
  return limit > 3000 ? 10 : limit / 300;
}
