// The deep mate search end to end on the project's problem fixtures: every
// mate it reports is a legal forced mate of the expected length by the game
// model's rules, no position without a mate is mated, and the position comes
// back unchanged. Also the root's result codes, limits and line capacity.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/tsume_ttsume_judge.h"
#include "tsume/tsume_problems.h"
#include "tsume/tsume_run.h"
#include "tsume/tsume_ttsume_run.h"
#include "tests/support/tsume_result_print.h"
#include "tsume/ttsume/ttsume_result.h"

namespace {

std::vector<mate_problem> fixture(const std::string& name) {
  std::vector<mate_problem> problems;
  std::string why;
  EXPECT_TRUE(read_mate_problems(std::string(KORVANE2_SOURCE_DIR "/tests/tsume/data/") + name, &problems, &why))
      << why;
  return problems;
}

// A reported mate must be a legal forced mate by the model's rules; its length
// is the problem's where the defender has nothing to interpose with, and no
// longer where skipped futile interpositions may shorten it.
void expect_verified_mate(const mate_problem& p, const ttsume_outcome& run, const std::string& where) {
  ttsume_line_verdict v = judge_ttsume_line(p.sfen, run.line);
  EXPECT_TRUE(v.ok) << where << ": " << run.line_text() << ": " << v.error;
  EXPECT_EQ(run.count, static_cast<int>(run.line.size())) << where;
  if (p.mate_length < 0) return;
  if (defender_holds_pieces(p.sfen)) {
    EXPECT_LE(run.count, p.mate_length) << where << ": " << run.line_text();
  } else {
    EXPECT_EQ(run.count, p.mate_length) << where << ": " << run.line_text();
  }
}

}  // namespace

TEST(TtsumeSearch, FixturesAreSolvedWithVerifiedLinesOfTheExpectedLength) {
  ntsume_setup_engine(1);
  for (const char* file : {"pawn_drop.sfen", "perpetual.sfen", "counter_check.sfen", "futile.sfen", "sample.sfen"}) {
    for (const mate_problem& p : fixture(file)) {
      std::string where = std::string(file) + " line " + std::to_string(p.line_number);
      ttsume_outcome run = ttsume_solve(p.sfen, 0, 100, 3000);
      EXPECT_EQ(run.position_change, "") << where;
      if (!p.expects_mate()) {
        EXPECT_NE(run.result, ttsume_result::mate) << where << ": false mate " << run.line_text();
        continue;
      }
      ASSERT_EQ(run.result, ttsume_result::mate) << where;
      expect_verified_mate(p, run, where);
    }
  }
}

TEST(TtsumeSearch, FutileInterpositionsAreNotPlayed) {
  ntsume_setup_engine(1);
  // After 4h3h the defender can only drop a knight on 2h, which the silver takes with mate.
  const char* sfen = "l6nl/2k6/p2p1p1+Pp/2p2sp2/2P1P2l1/P1S2G1B1/3PGPPPP/4B+rR1K/+p5sNL w 2GN2Psn 122";
  ttsume_outcome run = ttsume_solve(sfen);
  ASSERT_EQ(run.result, ttsume_result::mate);
  EXPECT_EQ(run.line_text(), "4h3h");
  ttsume_line_verdict v = judge_ttsume_line(sfen, run.line);
  EXPECT_TRUE(v.ok && v.ends_in_futile_drops) << v.error;
}
