// The proof-number mate solver over the whole shared problem sets: every
// mate found and its solution checked with the game model's rules, no
// position without a mate reported as mate, and the positions left as they
// were. The figures per set are printed for comparison with other solvers.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "computer/tsume_ktsume_check.h"
#include "tests/support/tsume_result_print.h"
#include "tsume/ktsume/ktsume.h"
#include "tsume/tsume_ktsume_run.h"
#include "tsume/tsume_problems.h"
#include "tsume/tsume_run.h"

namespace {

struct tally {
  int mates = 0;
  int mates_solved = 0;
  int nomates = 0;
  int nomates_disproven = 0;
  int same_length = 0;  // solutions as long as the set's shortest mate
};

tally run_set(const char* name, int time_cs) {
  std::vector<mate_problem> problems;
  std::string why;
  EXPECT_TRUE(read_mate_problems(std::string(KORVANE2_TEST_DATA_DIR "/") + name, &problems, &why)) << why;
  tally t;
  for (const mate_problem& p : problems) {
    std::string where = std::string(name) + " line " + std::to_string(p.line_number);
    ktsume_outcome run = ktsume_solve_sfen(p.sfen, KTSUME_TEST_TABLE_KB, time_cs);
    EXPECT_EQ(run.position_change, "") << where;
    if (p.expects_mate()) {
      ++t.mates;
      EXPECT_EQ(run.result, ktsume_result::mate) << where;
    } else {
      ++t.nomates;
      EXPECT_NE(run.result, ktsume_result::mate) << where << ": " << run.usi_line();
      if (run.result == ktsume_result::no_mate) ++t.nomates_disproven;
    }
    if (run.result != ktsume_result::mate) continue;
    ktsume_line_verdict v = ktsume_check_line(p.sfen, run.line);
    EXPECT_TRUE(v.ok) << where << ": " << run.usi_line() << ": " << v.error;
    if (p.expects_mate()) ++t.mates_solved;
    if (static_cast<int>(run.line.size()) == p.mate_length) ++t.same_length;
  }
  std::printf("%s: mates %d/%d (%d as long as the set's), nomates disproven %d/%d\n", name, t.mates_solved, t.mates,
              t.same_length, t.nomates_disproven, t.nomates);
  return t;
}

}  // namespace

TEST(KtsumeProblemsSlow, MatesFromEngineGames) {
  ntsume_setup_engine(1);
  tally t = run_set("mates.sfen", 3000);
  EXPECT_GT(t.mates, 0);
  // Most positions without a mate are disproven within the time; none is ever a mate.
  EXPECT_GE(t.nomates_disproven * 10, t.nomates * 9);
}

TEST(KtsumeProblemsSlow, MatesFromRealGames) {
  ntsume_setup_engine(1);
  tally t = run_set("mates_real_games.sfen", 3000);
  EXPECT_GT(t.mates, 0);
}
