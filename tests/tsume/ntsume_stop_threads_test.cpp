// A stop from another thread: the user-interface thread writes 0 to the time
// limit while a search runs, and the search ends at its next clock reading.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "tests/support/tsume_result_print.h"
#include "tsume/ntsume/ntsume.h"
#include "tsume/ntsume/ntsume_clock.h"
#include "tsume/tsume_problems.h"
#include "tsume/tsume_run.h"

namespace {

std::atomic<int> clock_reads{0};
std::atomic<bool> stop_sent{false};
ntsume_clock_fn system_clock = nullptr;

// The system clock, holding the search at its first reading inside the tree
// until the other thread has sent the stop, so that the stop always lands in
// the middle of the search however the threads are scheduled.
std::uint32_t watched_clock() {
  if (clock_reads.fetch_add(1) == 1)
    while (!stop_sent) std::this_thread::yield();
  return system_clock();
}

}  // namespace

TEST(NtsumeStop, ATimeLimitOfZeroEndsARunningSearch) {
  std::vector<mate_problem> problems;
  std::string why;
  ASSERT_TRUE(read_mate_problems(KORVANE2_SOURCE_DIR "/tests/tsume/data/long_mate.sfen", &problems, &why)) << why;
  std::string longest;
  for (const mate_problem& p : problems)
    if (p.mate_length == 15) longest = p.sfen;
  ASSERT_FALSE(longest.empty());
  ntsume_setup_engine(1);
  ntsume_run unstopped = ntsume_solve(longest, 5000000, 100000);
  ASSERT_EQ(unstopped.result, ntsume_result::mate) << "the test needs a long search that ends in a mate";

  system_clock = set_ntsume_clock(watched_clock);
  ntsume_run stopped;
  std::thread search([&] { stopped = ntsume_solve(longest, 5000000, 100000); });
  while (clock_reads < 2) std::this_thread::yield();
  ntsume_state.nMAX_TIME_PLY_TSUME = 0;
  stop_sent = true;
  search.join();
  set_ntsume_clock(system_clock);
  EXPECT_EQ(stopped.result, ntsume_result::undecided);
  EXPECT_LT(stopped.nodes, unstopped.nodes);
}
