// The deep mate search over the whole shared problem sets: every mate is
// found within the time limit and stands the game model's check, its line is
// no shorter than the shortest mate where no interposition can be skipped,
// and no position without a mate is mated.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/tsume_ttsume_judge.h"
#include "tsume/tsume_problems.h"
#include "tsume/tsume_run.h"
#include "tsume/tsume_ttsume_run.h"
#include "tests/support/tsume_result_print.h"
#include "tsume/ttsume/ttsume_result.h"

TEST(TtsumeProblemsSlow, SharedSetsAreSolvedWithoutFalseMates) {
  ntsume_setup_engine(1);
  for (const char* name : {"mates.sfen", "mates_real_games.sfen"}) {
    std::vector<mate_problem> problems;
    std::string why;
    ASSERT_TRUE(read_mate_problems(std::string(KORVANE2_TEST_DATA_DIR "/") + name, &problems, &why)) << why;
    for (const mate_problem& p : problems) {
      std::string where = std::string(name) + " line " + std::to_string(p.line_number);
      ttsume_outcome run = ttsume_solve(p.sfen, 0, 100, 500);
      EXPECT_EQ(run.position_change, "") << where;
      if (!p.expects_mate()) {
        EXPECT_NE(run.result, ttsume_result::mate) << where << ": false mate " << run.line_text();
        continue;
      }
      ASSERT_EQ(run.result, ttsume_result::mate) << where;
      ttsume_line_verdict v = judge_ttsume_line(p.sfen, run.line);
      EXPECT_TRUE(v.ok) << where << ": " << run.line_text() << ": " << v.error;
      if (!defender_holds_pieces(p.sfen)) {
        EXPECT_GE(run.count, p.mate_length) << where << ": " << run.line_text();
      }
    }
  }
}
