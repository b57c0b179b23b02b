// The deep mate search's root: its result codes, the caller's length limit
// with the iteration report on standard output, the time limit and the line
// capacity the polished line must keep to.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "model/tsume_ttsume_judge.h"
#include "tests/support/tsume_result_print.h"
#include "tsume/ntsume/ntsume_clock.h"
#include "tsume/tsume_run.h"
#include "tsume/tsume_ttsume_run.h"
#include "tsume/ttsume/ttsume_result.h"

namespace {

// The only mate in one is a pawn drop; nothing else mates.
constexpr const char* PAWN_DROP_ONLY = "7nk/7p1/7G1/9/9/9/9/9/4K4 b P 1";
constexpr const char* MATE_IN_ONE = "7nk/7p1/7G1/9/9/9/9/9/4K4 b GP 1";
constexpr const char* NO_CHECK = "4k4/9/9/9/9/9/9/9/4K4 b - 1";
// A mate in 7 (the sample's third problem) and a position that stays undecided for long.
constexpr const char* MATE_IN_SEVEN =
    "5k1nl/5s3/1+R1l+B2pp/p3p1p2/5P1P1/B1P1P3P/PP4P2/KS+r1sgg2/LNs6 b 2GL4P2np 139";

std::uint32_t ticking_ms() {
  static std::uint32_t now = 0;
  return now += 10;  // a centisecond passes at every read
}

class TtsumeRoot : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ntsume_setup_engine(1); }
};

}  // namespace

TEST_F(TtsumeRoot, ResultCodesOfSimplePositions) {
  struct row {
    const char* what;
    const char* sfen;
    int limitd;
    ttsume_result result;
    int count;  // on a mate
  } rows[] = {
      {"no check", NO_CHECK, 0, ttsume_result::no_mate, 0},
      {"mate in one", MATE_IN_ONE, 0, ttsume_result::mate, 1},
      {"only a pawn-drop mate, to depth 200", PAWN_DROP_ONLY, 0, ttsume_result::pawn_drop_only, 0},
      {"only a pawn-drop mate, even limit never matches", PAWN_DROP_ONLY, 30, ttsume_result::pawn_drop_only, 0},
      {"only a pawn-drop mate, limit 29", PAWN_DROP_ONLY, 29, ttsume_result::no_mate, 0},
      {"a mate longer than the limit", MATE_IN_SEVEN, 1, ttsume_result::no_mate, 0},
  };
  for (const row& r : rows) {
    testing::internal::CaptureStdout();
    ttsume_outcome run = ttsume_solve(r.sfen, r.limitd);
    std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(run.result, r.result) << r.what;
    EXPECT_EQ(run.position_change, "") << r.what;
    if (r.result == ttsume_result::mate) {
      EXPECT_EQ(run.count, r.count) << r.what;
    }
    if (r.limitd == 29) {
      EXPECT_NE(printed.find("limitd=29\nGmaxdepth=28\n"), std::string::npos) << r.what;
      EXPECT_EQ(printed.size() - printed.rfind("limitd=29\nGmaxdepth=28\n"), std::string("limitd=29\nGmaxdepth=28\n").size())
          << r.what << ": the report of depth 28 is the last";
    }
  }
}

TEST_F(TtsumeRoot, ZeroTimeLimitAbortsAtTheFirstClockTest) {
  ntsume_clock_fn before = set_ntsume_clock(ticking_ms);
  ttsume_outcome run = ttsume_solve(MATE_IN_SEVEN, 0, 100, 0);
  set_ntsume_clock(before);
  EXPECT_EQ(run.result, ttsume_result::aborted);
  EXPECT_EQ(run.nodes, 0u) << "the root's first node tests the clock before any move";
  EXPECT_EQ(run.position_change, "");
}

TEST_F(TtsumeRoot, PolishedLineKeepsToTheCallersCapacity) {
  // Each level needs room for a defence and the next attacking move; the
  // count covers complete levels only.
  struct row {
    int capacity;
    int count;
  } rows[] = {{100, 7}, {7, 7}, {6, 5}, {5, 5}, {4, 3}, {3, 3}, {2, 1}, {1, 1}};
  for (const row& r : rows) {
    ttsume_outcome run = ttsume_solve(MATE_IN_SEVEN, 0, r.capacity);  // the line holds exactly capacity records
    ASSERT_EQ(run.result, ttsume_result::mate) << r.capacity;
    EXPECT_EQ(run.count, r.count) << "capacity " << r.capacity;
    if (r.count == 7) {
      ttsume_line_verdict v = judge_ttsume_line(MATE_IN_SEVEN, run.line);
      EXPECT_TRUE(v.ok) << v.error;
    }
  }
}
