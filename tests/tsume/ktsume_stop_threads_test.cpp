// The stop request of the computer player: another thread lowers the
// proof-number solver's time limit to 0 while it runs, and the run ends with
// the time-limit result, leaving its position as it was.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "tests/support/tsume_result_print.h"
#include "tsume/ktsume/ktsume.h"
#include "tsume/tsume_ktsume_run.h"
#include "tsume/tsume_run.h"

TEST(KtsumeStop, AStopFromAnotherThreadEndsTheRun) {
  ntsume_setup_engine(1);
  // A position without a mate that keeps the solver busy for many seconds.
  const char* busy = "l1s4nl/2kl+Bsg2/1pp2p1pp/p3p1p2/5P3/PG1NP2P1/1P4P1P/1S2GG2+r/LN2K4 w BNrs3p 118";
  std::atomic<bool> done{false};
  std::thread stopper([&done] {
    while (!done.load()) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      ktsume_state.ktsume_time_limit.store(0);
    }
  });
  auto start = std::chrono::steady_clock::now();
  ktsume_outcome run = ktsume_solve_sfen(busy, KTSUME_TEST_TABLE_KB, 6000);
  auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  done.store(true);
  stopper.join();
  EXPECT_EQ(run.result, ktsume_result::time_limit);
  EXPECT_LT(seconds, 30.0);
  EXPECT_EQ(run.position_change, "");
}
