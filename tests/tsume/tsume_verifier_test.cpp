// The mate-problem kit: the line verifier judges lines by the game model's
// rules, the proof check refuses claims the table does not prove, and the
// project's own problem files agree with an exhaustive search.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "computer/tsume_proof.h"
#include "model/banmen_sfen.h"
#include "model/tsume_verify.h"
#include "tsume/tsume_problems.h"
#include "tsume/tsume_run.h"
#include "tests/support/tsume_result_print.h"

namespace {

// The gote king in the corner; the gold on 2c guards 1b.
const char* corner = "7nk/7p1/7G1/9/9/9/9/9/4K4 b GP 1";

std::string fixture(const char* name) { return std::string(KORVANE2_SOURCE_DIR "/tests/tsume/data/") + name; }

// A failed read is recorded as a test failure, and the caller then loops over whatever was read,
// possibly nothing.
std::vector<mate_problem> read(const std::string& path) {
  std::vector<mate_problem> problems;
  std::string why;
  EXPECT_TRUE(read_mate_problems(path, &problems, &why)) << why;
  return problems;
}

}  // namespace

TEST(MateLineVerifier, JudgesLinesByTheRules) {
  // The gold on 2c is itself the guard of 1b. Moving it there leaves it unprotected, which is why
  // 2c1b fails where the dropped gold mates. Two moves are refused because a mating line ends with
  // the attacker's move.
  struct row {
    const char* moves;
    bool ok;
    const char* error;
  } rows[] = {
      {"G*1b", true, ""},
      {"P*1b", false, "not legal"},           // pawn-drop mate
      {"G*1c", false, "gives no check"},
      {"G*2a", false, "not legal"},           // an occupied square
      {"2c1b 1a1b", false, "odd number"},
      {"2c1b", false, "not mate"},            // the king takes the gold
      {"2c2b 1a2b G*2c", false, "not mate"},  // a check, but not mate
  };
  for (const row& r : rows) {
    mate_verdict v = verify_mate_line_usi(SfenPosition(corner), r.moves);
    EXPECT_EQ(v.ok, r.ok) << r.moves << ": " << v.error;
    // The expected error is a fragment of the message. The empty string of the accepted row is
    // found in any text, so that row rests on the ok check.
    EXPECT_NE(v.error.find(r.error), std::string::npos) << r.moves << ": " << v.error;
  }
}

TEST(MateLineVerifier, TheSharedSolutionLinesAreMates) {
  int lines = 0;
  for (const mate_problem& p : read(KORVANE2_TEST_DATA_DIR "/mates.sfen")) {
    if (!p.expects_mate()) continue;
    mate_verdict v = verify_mate_line_usi(SfenPosition(p.sfen), p.solution);
    EXPECT_TRUE(v.ok) << "line " << p.line_number << ": " << v.error;
    ++lines;
  }
  // Without this count, a file that holds few mates would let the loop pass having judged almost
  // nothing.
  EXPECT_GT(lines, 100);
}

TEST(MateProblemFiles, BadLinesAreRefusedWithTheirReason) {
  // The problem line needs a tab and a second field. The rows leave it out, give an even mate
  // length, and give a word that is not accepted.
  struct row {
    const char* line;
    const char* error;
  } rows[] = {
      {"4k4/9/9/9/9/9/9/9/4K4 b G 1", "expected SFEN"},
      {"4k4/9/9/9/9/9/9/9/4K4 b G 1\tmate 4", "N odd"},
      {"4k4/9/9/9/9/9/9/9/4K4 b G 1\tmated", "neither"},
  };
  for (const row& r : rows) {
    mate_problem p;
    std::string why;
    EXPECT_FALSE(parse_mate_problem(r.line, &p, &why)) << r.line;
    EXPECT_NE(why.find(r.error), std::string::npos) << why;
  }
  std::vector<mate_problem> none;
  std::string why;
  EXPECT_FALSE(read_mate_problems(fixture("no_such_file.sfen"), &none, &why));
  EXPECT_NE(why.find("cannot open"), std::string::npos);
}

TEST(MateProblemFiles, HandMadeProblemsAgreeWithAnExhaustiveSearch) {
  for (const char* name : {"pawn_drop.sfen", "perpetual.sfen"}) {
    for (const mate_problem& p : read(fixture(name))) {
      // Positions without a mate aren't skipped: the search result must equal their mate_length as
      // well.
      int shortest = banmen_shortest_mate(SfenPosition(p.sfen), 7);
      EXPECT_EQ(shortest, p.mate_length) << name << " line " << p.line_number;
    }
  }
  // These files are checked only through their own solution lines; no search confirms that the
  // lines are the shortest.
  for (const char* name : {"counter_check.sfen", "futile.sfen", "sample.sfen"}) {
    for (const mate_problem& p : read(fixture(name))) {
      if (!p.expects_mate()) continue;
      mate_verdict v = verify_mate_line_usi(SfenPosition(p.sfen), p.solution);
      EXPECT_TRUE(v.ok) << name << " line " << p.line_number << ": " << v.error;
    }
  }
}

TEST(ProofCheck, RefusesWhatTheTableDoesNotProve) {
  // The order matters: the solve fills the table that the proof check then reads, so nothing may
  // clear it or solve another position in between.
  ntsume_setup_engine(1);
  ntsume_run run = ntsume_solve(corner);
  ASSERT_EQ(run.result, ntsume_result::mate);
  EXPECT_EQ(run.move, "G*1b");
  proof_verdict proof = check_ntsume_proof(corner, run.move);
  EXPECT_TRUE(proof.ok) << proof.error;
  EXPECT_EQ(proof.length, 1);
  // The position is already proved a mate at this point, so these refusals must come from the
  // moves themselves.
  EXPECT_FALSE(check_ntsume_proof(corner, "P*1b").ok);  // pawn-drop mate
  EXPECT_FALSE(check_ntsume_proof(corner, "2c1b").ok);  // the king takes the gold
}
