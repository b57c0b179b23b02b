// The think's time and window rules: when an iteration may still start, when
// the deep search's clock check stops the search or extends the limit once,
// and the aspiration window of each iteration.
#include <gtest/gtest.h>

#include <cstdint>

#include "search/stages/search_deep.h"
#include "search/think.h"
#include "search/think_clock.h"
#include "search/think_state.h"

namespace {

// Milliseconds the installed clock reports. A test sets this before a call and the code under test
// reads it through scripted_clock, so no real time passes.
std::uint32_t scripted_now = 0;
std::uint32_t scripted_clock() { return scripted_now; }

TEST(ThinkTime, ANewIterationStartsUntilTwoThirdsOfTheLimit) {
  struct {
    // limit and elapsed are both centiseconds. The cut lies just below two thirds: 660 of 1000
    // still lets an iteration start and 661 does not, and 1981 of 3000 stops although two thirds
    // would be 2000.
    int limit, elapsed, stop;
  } const cases[] = {
      {400, 390, 0},    // under 5 s the rule never stops a think
      {1000, 660, 0},
      {1000, 661, 1},
      {3000, 1981, 1},
  };
  for (const auto& c : cases) {
    set_think_limit(c.limit);
    EXPECT_EQ(iteration_time_up(c.elapsed), c.stop) << c.limit << " " << c.elapsed;
  }
}

// The limits are centiseconds and elapsed_ms is milliseconds, so 10000 ms is exactly a limit of
// 1000. At that point a fall of 300 adds extension_cs once, 1000 + 60 = 1060, and leaves time_up
// at 0, while a fall of 200 or a rise stops the search.
TEST(ThinkTime, TheClockCheckStopsOrExtends) {
  struct {
    const char* what;
    int limit;
    std::uint32_t elapsed_ms;
    int iteration_done;
    int extension_allowed;
    int root_best, prev_iter;
    int time_up;
    int limit_after;
  } const cases[] = {
      {"within the limit", 1000, 5000, 1, 0, 0, 0, 0, 1000},
      {"a stop in the first iteration waits for 8 s", 0, 8000, 0, 0, 0, 0, 0, 0},
      {"a stop in the first iteration after 8 s", 0, 8010, 0, 0, 0, 0, 1, 0},
      {"a stop after the first iteration", 0, 10, 1, 0, 0, 0, 1, 0},
      {"a falling score extends once", 1000, 10000, 1, 1, -300, 0, 0, 1060},
      {"a small fall does not extend", 1000, 10000, 1, 1, -200, 0, 1, 1000},
      {"a rising score does not extend", 1000, 10000, 1, 1, 500, 0, 1, 1000},
  };
  reset_think_state();
  // The clock is global to the process, so the former one is kept and put back after the loop.
  const think_clock_fn before = set_think_clock(scripted_clock);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Only the difference between the clock and this start matters, so any start works that leaves
    // room for the elapsed time.
    think_state.think_start_ms = 100000;
    scripted_now = think_state.think_start_ms + c.elapsed_ms;
    set_think_limit(c.limit);
    // Everything below is set again for each case, because the check itself changes time_up and
    // the limit and the next case would inherit that.
    think_state.iteration_done = c.iteration_done;
    think_state.extension_allowed = c.extension_allowed;
    think_state.extension_cs = 60;
    think_state.time_extended = 0;
    think_state.time_up = 0;
    // For this side a lower score is worse, so a root best of -300 against a previous 0 is a fall.
    think_state.root_side = SENTE;
    think_state.root_best_score = c.root_best;
    think_state.prev_iter_score = c.prev_iter;
    deep_clock_check();
    EXPECT_EQ(think_state.time_up, c.time_up);
    EXPECT_EQ(think_state.think_limit.load(), c.limit_after);
  }
  set_think_clock(before);
  // The last case ends with the stop flag raised. It is cleared so that a later test in the same
  // process does not start out stopped.
  think_state.time_up = 0;
}

}  // namespace

namespace {

// With close scores beta lies 100 past the previous result and a narrow alpha 800 behind it: 100
// gives -700 and 200. The huge gap puts beta at (2300 + 300) / 2 = 1300. The second player's
// scores run the other way, so -100 gives alpha 700 and beta -200, and 999800 + 800 is held at W.
TEST(ThinkWindow, TheGapBetweenTheTwoBestMovesSetsTheWindow) {
  constexpr int W = SCORE_BEST_SENTE;
  struct {
    const char* what;
    int side, depth, previous, p1, p2;
    bool full;
    int alpha, beta;
  } const cases[] = {
      {"the first iteration is open", SENTE, 2, 0, 0, 0, false, -W, W},
      {"close scores: just above the last result", SENTE, 5, 2500, 2500, 2350, true, -W, 2600},
      {"close scores, narrow window", SENTE, 5, 100, 100, 0, false, -700, 200},
      {"a clear gap: the last result", SENTE, 4, 100, 100, -300, false, -700, 100},
      {"a huge gap: halfway between", SENTE, 3, 2300, 2300, 300, true, -W, 1300},
      {"a huge gap, narrow window", SENTE, 4, 2300, 2300, 300, false, 300, 1300},
      {"winning: open above", SENTE, 4, 3500, 3500, 0, false, 2900, W},
      {"winning, full window", SENTE, 4, 3500, 3500, 0, true, -W, W},
      {"the second player: close scores", GOTE, 5, -100, -100, -50, false, 700, -200},
      {"the second player: alpha never below its worst", GOTE, 4, 999800, 999800, 999700, false, W, 999700},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const think_window w = aspiration_window(c.side, c.depth, c.previous, c.p1, c.p2, c.full);
    EXPECT_EQ(w.alpha, c.alpha);
    EXPECT_EQ(w.beta, c.beta);
  }
}

}  // namespace
