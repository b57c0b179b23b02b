// A stop from another thread: the user-interface thread writes 0 to the
// think's time limit while the think runs, and the think ends at its next
// clock check with the move it has.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/kyokumen_compare.h"
#include "search/think.h"
#include "search/think_clock.h"
#include "search/think_setup.h"
#include "tests/search/flat_senkei_file.h"
#include "tests/support/engine_position.h"

namespace {

std::atomic<int> clock_reads{0};
std::atomic<bool> stop_sent{false};
std::atomic<std::uint32_t> fake_ms{1000};

// A clock that holds the think at its first reading inside the search until
// the stop has been sent, and then jumps ten seconds on, past the first
// iteration's grace, so the stop lands mid-search however the threads run.
std::uint32_t held_clock() {
  if (clock_reads.fetch_add(1) == 1) {
    while (!stop_sent) std::this_thread::yield();
    fake_ms += 10000;
  }
  return fake_ms;
}

TEST(ThinkStop, ALimitOfZeroFromAnotherThreadEndsTheThink) {
  set_up_think_engine(write_flat_senkei_file(testing::TempDir()));
  const char* sfen = "lnsgkgsnl/1r5b1/p1pppp1pp/1p4p2/9/2P4P1/PP1PPPP1P/1B5R1/LNSGKGSNL b - 1";
  kyokumen k = sfen_position(sfen);
  const kyokumen before = k;
  const think_answer unstopped = think_on(&k, 8);
  ASSERT_EQ(unstopped.depth, 8) << "the test needs a think that runs to its depth";

  const think_clock_fn system_clock = set_think_clock(held_clock);
  think_answer stopped;
  std::thread computer([&] { stopped = think_on(&k, 8); });
  while (clock_reads < 2) std::this_thread::yield();
  set_think_limit(0);
  stop_sent = true;
  computer.join();
  set_think_clock(system_clock);

  EXPECT_FALSE(stopped.abort);
  EXPECT_LT(stopped.depth, 8) << "the stop ends the think before its last iteration";
  EXPECT_LT(stopped.nodes, unstopped.nodes);
  EXPECT_EQ(kyokumen_difference(before, k), "");
}

}  // namespace
