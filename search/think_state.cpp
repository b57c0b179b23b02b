// The think's state object and the values derived from it.
#include "search/think_state.h"

think_state_t think_state;

void reset_think_state() {
  static_cast<think_search_vars&>(think_state) = think_search_vars{};
  think_state.think_limit.store(0, std::memory_order_relaxed);
}

namespace {
// By game-init argument 0..7. The computer thread passes -1, which is not in
// the table; it takes the small contempt of arguments 0 to 3, so the engine
// avoids repetitions in its own games as it does when it plays at full strength.
constexpr int draw_score_table[8] = {-70, -70, -70, -70, 0, 0, 0, 0};
}  // namespace

int draw_score() {
  if (think_state.engine_init_arg < 0 || think_state.engine_init_arg > 7) return draw_score_table[0];
  return draw_score_table[think_state.engine_init_arg];
}

int threat_mate_budget() {
  const int limit = think_state.think_limit.load(std::memory_order_relaxed);
  return limit > 3000 ? 10 : limit / 300;
}
