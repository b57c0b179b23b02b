// Stopping a running deep mate solve from another thread: the time limit set
// to 0 ends it with the abort code soon after, with the position restored.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "tsume/tsume_run.h"
#include "tsume/tsume_ttsume_run.h"
#include "tests/support/tsume_result_print.h"
#include "tsume/ttsume/ttsume.h"


TEST(TtsumeStop, ZeroLimitFromAnotherThreadAbortsTheSolve) {
  ntsume_setup_engine(1);
  // No mate by checks, and not settled within seconds (from the shared mate set).
  const char* sfen = "ln2kg1nl/1r2g1s2/p2ppp1pp/1lp3B2/5P3/2SP5/P1+p1P1PPP/2G1R1SbL/3K1G1N1 w sn3p 58";
  std::atomic<bool> done{false};
  ttsume_outcome run;
  auto start = std::chrono::steady_clock::now();
  std::thread solver([&] {
    run = ttsume_solve(sfen, 0, 100, 1111111);
    done = true;
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_FALSE(done.load()) << "the solve should still be running";
  ttsume_set_time_limit(0);
  solver.join();
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_EQ(run.result, ttsume_result::aborted);
  EXPECT_EQ(run.position_change, "");
  EXPECT_LT(seconds, 10.0);
}
