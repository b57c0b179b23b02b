// The proof-number mate solver end to end: its result codes, the time limit,
// the project's problem files and a sample of the shared sets (every mate's
// solution checked with the game model's rules, no false mate, the position
// left as it was), and the futile-drop convention of its solutions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "computer/tsume_ktsume_check.h"
#include "tests/support/tsume_result_print.h"
#include "tsume/ktsume/ktsume.h"
#include "tsume/ntsume/ntsume_clock.h"
#include "tsume/tsume_ktsume_run.h"
#include "tsume/tsume_problems.h"
#include "tsume/tsume_run.h"

namespace {

// EXPECT is used because gtest's ASSERT macros cannot stand in a function that returns a value. A
// failed read is recorded, and whatever was read still goes back, so a caller that needs entries
// tests for an empty list itself.
std::vector<mate_problem> problems_from(const std::string& path) {
  std::vector<mate_problem> problems;
  std::string why;
  EXPECT_TRUE(read_mate_problems(path, &problems, &why)) << why;
  return problems;
}

// The macro has to expand to a string literal, because it is joined to the folder name by literal
// concatenation.
std::vector<mate_problem> fixture(const char* name) {
  return problems_from(std::string(KORVANE2_SOURCE_DIR "/tests/tsume/data/") + name);
}

// Solves the problem and checks what the answer claims.
void expect_sound_answer(const mate_problem& p, const std::string& where, bool must_solve) {
  ktsume_outcome run = ktsume_solve_sfen(p.sfen);
  EXPECT_EQ(run.position_change, "") << where;
  if (run.result == ktsume_result::mate) {
    EXPECT_TRUE(p.expects_mate()) << where << ": mate claimed with " << run.usi_line();
    // Leaves only this helper: a caller's loop still goes on to its next problem.
    ASSERT_FALSE(run.line.empty()) << where;
    ktsume_line_verdict v = ktsume_check_line(p.sfen, run.line);
    EXPECT_TRUE(v.ok) << where << ": " << run.usi_line() << ": " << v.error;
  } else if (must_solve) {
    // An unsolved mate is a failure only under must_solve. A problem without a mate may end with
    // any code but mate, a limit included.
    EXPECT_FALSE(p.expects_mate()) << where << ": not solved, result " << run.result;
  }
  if (!p.expects_mate()) {
    EXPECT_NE(run.result, ktsume_result::mate) << where;
  }
}

// The attacker has one dragon on 9i and an empty hand, so no other piece can ever support its
// checks.
constexpr const char* DRAGON_ALONE = "9/9/9/9/4k4/9/9/9/+R8 b - 1";
// G*1b mates: the gold on 2c guards 1b, and the king's own knight and pawn fill 2a and 2b. With
// only a pawn in hand the same square would be a pawn-drop mate, which the rules forbid.
constexpr const char* GOLD_MATE_IN_ONE = "7nk/7p1/7G1/9/9/9/9/9/4K4 b GP 1";

// Kept outside the function because the clock callback takes no arguments. The reads give 10, 20,
// 30 and so on, so time passes between two reads however fast the machine is.
std::uint32_t scripted_ms = 0;
std::uint32_t ten_ms_per_read() { return scripted_ms += 10; }

}  // namespace

TEST(KtsumeRun, ResultCodes) {
  ntsume_setup_engine(1);
  struct row {
    const char* what;
    const char* sfen;
    // The size alone decides some rows: the same mate in one is solved with 1 KB but gives
    // no_memory with 0 or 1LL << 40.
    long long table_kb;
    ktsume_result result;
    // Plies in the solution; 0 for the other codes also requires that they leave the line empty.
    int length;
  } rows[] = {
      {"the side not to move is in check", "4k4/9/9/9/4R4/9/9/9/4K4 b - 1", 1024, ktsume_result::opponent_in_check, 0},
      {"a mate in one", GOLD_MATE_IN_ONE, 1024, ktsume_result::mate, 1},
      {"a mate in one in the smallest table", GOLD_MATE_IN_ONE, 1, ktsume_result::mate, 1},
      {"a mate in five", "4k4/9/9/9/9/9/9/9/4K4 b R2G 1", 1024, ktsume_result::mate, 5},
      {"only a pawn drop would mate", "7nk/7p1/7G1/9/9/9/9/9/4K4 b P 1", 1024, ktsume_result::no_mate, 0},
      {"no check at all", "4k4/9/9/9/9/9/9/9/4K4 b - 1", 1024, ktsume_result::no_mate, 0},
      {"the defender's king is missing", "9/9/9/9/9/9/9/9/4K4 b G 1", 1024, ktsume_result::no_mate, 0},
      {"a dragon checks without end", DRAGON_ALONE, 1024, ktsume_result::threshold_limit, 0},
      {"a table too small for one bucket", GOLD_MATE_IN_ONE, 0, ktsume_result::no_memory, 0},
      {"a table larger than memory", GOLD_MATE_IN_ONE, 1LL << 40, ktsume_result::no_memory, 0},
  };
  for (const row& r : rows) {
    ktsume_outcome run = ktsume_solve_sfen(r.sfen, r.table_kb);
    EXPECT_EQ(run.result, r.result) << r.what;
    EXPECT_EQ(static_cast<int>(run.line.size()), r.length) << r.what << ": " << run.usi_line();
    if (run.result == ktsume_result::mate) {
      ktsume_line_verdict v = ktsume_check_line(r.sfen, run.line);
      EXPECT_TRUE(v.ok) << r.what << ": " << v.error;
    }
  }
}

TEST(KtsumeRun, ATimeLimitOfZeroEndsAtTheFirstClockTest) {
  ntsume_setup_engine(1);
  ntsume_clock_fn system = set_ntsume_clock(ten_ms_per_read);
  ktsume_outcome run = ktsume_solve_sfen(DRAGON_ALONE, 1024, 0);
  // Put back before the checks, so that later tests in this binary do not run on the scripted
  // clock.
  set_ntsume_clock(system);
  EXPECT_EQ(run.result, ktsume_result::time_limit);
  EXPECT_EQ(run.calls, 15u);  // one short of the first multiple of 16
  EXPECT_EQ(run.position_change, "");
}

TEST(KtsumeRun, ProblemFilesAreSolvedSoundly) {
  ntsume_setup_engine(1);
  for (const char* file : {"pawn_drop.sfen", "perpetual.sfen", "counter_check.sfen", "futile.sfen", "sample.sfen"})
    for (const mate_problem& p : fixture(file))
      expect_sound_answer(p, std::string(file) + " line " + std::to_string(p.line_number), true);
}

TEST(KtsumeRun, ASampleOfTheRealGameSetIsSolvedSoundly) {
  ntsume_setup_engine(1);
  std::vector<mate_problem> all = problems_from(KORVANE2_TEST_DATA_DIR "/mates_real_games.sfen");
  // Without entries the loop below would check nothing.
  ASSERT_FALSE(all.empty());
  // Takes entries 0, 4, 8 and so on, so the sample depends on the order of the file.
  for (size_t i = 0; i < all.size(); i += 4)
    expect_sound_answer(all[i], "mates_real_games.sfen line " + std::to_string(all[i].line_number), true);
}

TEST(KtsumeRun, FutileDropsEndTheSolutionBeforeThem) {
  ntsume_setup_engine(1);
  // After 4h3h the second player's only answers are drops on 3h's line that
  // the attacker takes and still mates: the solution stops at the check.
  const char* sfen = "l6nl/2k6/p2p1p1+Pp/2p2sp2/2P1P2l1/P1S2G1B1/3PGPPPP/4B+rR1K/+p5sNL w 2GN2Psn 122";
  // Here w moves, so the lower-case side attacks: its dragon takes the rook on 3h and checks the
  // king on 1h, with 2h the one empty square between them.
  ktsume_outcome run = ktsume_solve_sfen(sfen);
  ASSERT_EQ(run.result, ktsume_result::mate);
  EXPECT_EQ(run.usi_line(), "4h3h");
  ktsume_line_verdict v = ktsume_check_line(sfen, run.line);
  EXPECT_TRUE(v.ok) << v.error;
  // A line ending in plain mate would also pass the ok check; this flag tells the two endings
  // apart.
  EXPECT_TRUE(v.ends_before_futile_drops);
}
