// The window timer: the fake run by a FakeClock (also moved from another
// thread), and the Qt timer in a real event loop.
#include <gtest/gtest.h>

#include <atomic>
#include <vector>

#include "platform/fake_clock.h"
#include "platform/fake_window_timer.h"
#include "platform/qt_window_timer.h"
#include "platform/thread.h"
#include "qt_test_app.h"

namespace {

// A script hands out its readings one per NowMs call, and SleepMs moves the clock forward at once
// and adds to SleptMs, so code under test can sleep without the test waiting.
TEST(FakeClock, FollowsItsScriptAndSleepsWithoutWaiting) {
  FakeClock clock(1000);
  clock.Script({1000, 1200, 4294967290u});
  EXPECT_EQ(clock.NowMs(), 1000u);
  EXPECT_EQ(clock.NowMs(), 1200u);
  EXPECT_EQ(clock.NowMs(), 4294967290u);
  EXPECT_EQ(clock.NowMs(), 4294967290u);  // holds the last reading
  clock.SleepMs(950);
  // 4294967290 + 950 passes 2^32 by 944, and the unsigned count goes on from there.
  EXPECT_EQ(clock.NowMs(), 944u);  // wraps like the system's tick count
  EXPECT_EQ(clock.SleptMs(), 950u);
}

TEST(FakeWindowTimer, TicksOncePerDueIntervalKeepsItsRhythmAndRunsOneTimerAtATime) {
  // 96 ms before the wrap, so the first tick, due after 100 ms, falls at reading 4.
  FakeClock clock(4294967200u);  // the rhythm survives the count wrapping
  FakeWindowTimer timer(clock);
  std::vector<int> ticks;
  timer.SetTickHandler([&](int id) { ticks.push_back(id); });

  timer.Start(1, 100);
  struct Step {
    uint32_t advance;
    bool ticks;
  };
  // Running sums are 99, 100, 101, 450, 450, 499 and 500. At 450 the ticks for 200, 300 and 400
  // collapse into one, and the next is due at 500, not at 550.
  const Step steps[] = {{99, false}, {1, true}, {1, false}, {349, true},  // late: one tick
                        {0, false},  {49, false}, {1, true}};            // due again at +500
  for (const Step& step : steps) {
    clock.Advance(step.advance);
    EXPECT_EQ(timer.FireDue(), step.ticks) << "after advancing " << step.advance;
  }
  EXPECT_EQ(ticks, (std::vector<int>{1, 1, 1}));

  timer.Start(2, 50);  // replaces the clock timer
  EXPECT_EQ(timer.CurrentId(), 2);
  clock.Advance(50);
  EXPECT_TRUE(timer.FireDue());
  EXPECT_EQ(ticks.back(), 2);
  timer.Stop();
  clock.Advance(500);
  EXPECT_FALSE(timer.FireDue());
  EXPECT_EQ(timer.CurrentId(), 0);
}

TEST(FakeWindowTimer, NeverTicksMoreOftenThanItsIntervalWhileAnotherThreadMovesTheClock) {
  FakeClock clock;
  FakeWindowTimer timer(clock);
  int ticks = 0;
  timer.SetTickHandler([&](int) { ++ticks; });
  timer.Start(1, 100);

  std::atomic<bool> finished{false};
  Thread mover;
  // Without the thread nothing would set finished and the loop below would never end, so a failed
  // start must leave the test here.
  ASSERT_TRUE(mover.Start(
      [&] {
        for (int i = 0; i < 3000; ++i) clock.Advance(1);
        finished = true;
      },
      256 * 1024));
  while (!finished) timer.FireDue();
  // Collects a tick that came due after the loop's last look at the clock. Even if the loop body
  // never ran, 3000 ms have passed by now, so one tick is certain.
  timer.FireDue();
  mover.Join();
  EXPECT_GE(ticks, 1);
  // 3000 ms at an interval of 100 leave room for 30 ticks, however the two threads interleave.
  EXPECT_LE(ticks, 30);
}

TEST(QtWindowTimer, TicksWithItsIdUntilReplacedOrStopped) {
  qt_test_app();
  QtWindowTimer timer;
  std::vector<int> ticks;
  timer.SetTickHandler([&](int id) { ticks.push_back(id); });
  timer.Start(4, 5);
  ASSERT_TRUE(process_events_until([&] { return ticks.size() >= 3; }));
  // Started over the running timer without a Stop: id 4 must give way to id 1.
  timer.Start(1, 5);
  size_t before = ticks.size();
  ASSERT_TRUE(process_events_until([&] { return ticks.size() >= before + 2; }));
  EXPECT_EQ(ticks.front(), 4);
  EXPECT_EQ(ticks.back(), 1);

  timer.Stop();
  EXPECT_EQ(timer.CurrentId(), 0);
  size_t stopped_at = ticks.size();
  // The condition is never true, so events are processed up to the limit of 50, giving a timer
  // that was still running the chance to tick.
  process_events_until([] { return false; }, 50);
  EXPECT_EQ(ticks.size(), stopped_at);
}

}  // namespace
