// The quick mate search end to end: the project's problem sets are never
// mated falsely, the replays change no decided answer, a solve leaves
// everything as it found it and repeats itself exactly, and the root's limits
// and give-up rules hold.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "computer/tsume_proof.h"
#include "engine/kyokumen_compare.h"
#include "engine/kyokumen_sfen.h"
#include "tests/support/tsume_result_print.h"
#include "tsume/ntsume/ntsume.h"
#include "tsume/ntsume/ntsume_cache.h"
#include "tsume/ntsume/ntsume_clock.h"
#include "tsume/ntsume/ntsume_light.h"
#include "tsume/ntsume/ntsume_path.h"
#include "tsume/ntsume/ntsume_table.h"
#include "tsume/tsume_problems.h"
#include "tsume/tsume_run.h"

namespace {

// An unreadable file is reported as a failure here but does not stop the caller, which then loops
// over whatever was read. Tests that index into the result depend on the order of the problems in
// the file.
std::vector<mate_problem> fixture(const char* name) {
  std::vector<mate_problem> problems;
  std::string why;
  EXPECT_TRUE(read_mate_problems(std::string(KORVANE2_SOURCE_DIR "/tests/tsume/data/") + name, &problems, &why))
      << why;
  return problems;
}

const char* const fixture_files[] = {"pawn_drop.sfen", "perpetual.sfen", "counter_check.sfen", "futile.sfen",
                                     "sample.sfen"};

// Runs the root on a position with the table as it stands.
ntsume_result root_on(const std::string& sfen, te* move) {
  // Neither the limits nor the tables are touched here: the caller sets them up, or deliberately
  // keeps what an earlier solve left behind.
  kyokumen k;
  EXPECT_TRUE(sfen_to_kyokumen(sfen, &k)) << sfen;
  return ntsume_root(&k, move);
}

void set_limits(std::uint32_t nodes, std::uint32_t time_cs) {
  ntsume_state.nMAX_NODE_PLY_TSUME = nodes;
  ntsume_state.nMAX_TIME_PLY_TSUME = time_cs;
}

}  // namespace

TEST(NtsumeSearch, ProblemSetsAreNeverMatedFalsely) {
  ntsume_setup_engine(1);
  struct row {
    const char* file;
    // False where a problem may stay undecided within the default budget. Such a file is still
    // checked for false mates and for the proof of every mate claimed.
    bool every_mate_solved;
  } rows[] = {{"pawn_drop.sfen", true},   {"perpetual.sfen", true}, {"counter_check.sfen", true},
              {"futile.sfen", true},      {"sample.sfen", false}};
  for (const row& r : rows) {
    for (const mate_problem& p : fixture(r.file)) {
      std::string where = std::string(r.file) + " line " + std::to_string(p.line_number);
      ntsume_run run = ntsume_solve(p.sfen);
      if (run.result == ntsume_result::mate) {
        EXPECT_TRUE(p.expects_mate()) << where << ": mate claimed with " << run.move;
        proof_verdict proof = check_ntsume_proof(p.sfen, run.move);
        EXPECT_TRUE(proof.ok) << where << ": " << proof.error;
      } else if (r.every_mate_solved) {
        EXPECT_FALSE(p.expects_mate()) << where << ": not solved, result " << run.result;
      }
      if (!p.expects_mate()) {
        EXPECT_NE(run.result, ntsume_result::mate) << where;
      }
    }
  }
}

TEST(NtsumeSearch, TheReplaysChangeNoDecidedAnswer) {
  ntsume_setup_engine(1);
  int decided_both = 0;
  for (const char* file : fixture_files) {
    for (const mate_problem& p : fixture(file)) {
      ntsume_set_replays(true);
      ntsume_run with = ntsume_solve(p.sfen);
      ntsume_set_replays(false);
      ntsume_run without = ntsume_solve(p.sfen);
      // Restored before the continue below can skip the rest of the body, so the last problem
      // cannot leave the replays off for later tests.
      ntsume_set_replays(true);
      if (with.result == ntsume_result::undecided || without.result == ntsume_result::undecided) continue;
      EXPECT_EQ(with.result, without.result) << file << " line " << p.line_number;
      ++decided_both;
    }
  }
  // Guards against an empty pass: if nearly every pair were skipped as undecided, the comparison
  // above would prove nothing.
  EXPECT_GT(decided_both, 10);
}

TEST(NtsumeSearch, ASolveLeavesThePositionAndItsOwnStateAsTheyWere) {
  ntsume_setup_engine(1);
  set_limits(50000, 500);
  for (const char* file : fixture_files) {
    for (const mate_problem& p : fixture(file)) {
      kyokumen k;
      ASSERT_TRUE(sfen_to_kyokumen(p.sfen, &k));
      kyokumen before;
      // Copied byte for byte because memcmp below also compares padding, which a plain assignment
      // need not carry over.
      std::memcpy(&before, &k, sizeof k);
      // Both tables are emptied for each position, so the root has to search instead of answering
      // from entries of an earlier problem.
      ntsume_hash_clear();
      ntsume_cache_clear();
      te move;
      static_cast<void>(ntsume_root(&k, &move));  // only what the run leaves behind counts here
      std::string where = std::string(file) + " line " + std::to_string(p.line_number);
      EXPECT_EQ(std::memcmp(&before, &k, sizeof k), 0) << where;
      // Two positions are checked: the caller's k must be byte-identical, and the search's own
      // working position must be back at the root, which shows that each move made was undone.
      EXPECT_EQ(kyokumen_difference(ntsume_state.pos, k), "") << where << ": a move was not taken back";
      EXPECT_EQ(ntsume_path_empty(), 1) << where;
      EXPECT_EQ(ntsume_light_depth(), 0) << where;
    }
  }
}

TEST(NtsumeSearch, TheSameSeedGivesTheSameNodeCounts) {
  auto run_all = [] {
    ntsume_setup_engine(42);
    std::vector<std::uint32_t> counts;
    for (const mate_problem& p : fixture("sample.sfen")) {
      ntsume_run run = ntsume_solve(p.sfen);
      // Packs the node count and the result into one number: 100 nodes with result value 2 give
      // 402. The factor 4 keeps the two apart as long as result values stay below 4. A run without
      // a result counts as a mate.
      counts.push_back(run.nodes * 4 + static_cast<std::uint32_t>(run.result.value_or(ntsume_result::mate)));
    }
    return counts;
  };
  EXPECT_EQ(run_all(), run_all());
}

TEST(NtsumeSearch, RootLimitsAndGiveUpRules) {
  ntsume_setup_engine(1);
  const std::string no_check = "4k4/9/9/9/9/9/9/9/4K4 b - 1";
  const std::string mate_in_one = "7nk/7p1/7G1/9/9/9/9/9/4K4 b GP 1";
  const std::string soon_given_up = fixture("sample.sfen")[7].sfen;  // no mate, given up early
  struct row {
    const std::string* sfen;
    std::uint32_t node_limit;
    ntsume_result result;
    // An upper bound on the nodes counted. With 0 the count must be exactly zero, so those two
    // rows have to be settled at the root before any node is counted.
    std::uint32_t most_nodes;
  } rows[] = {
      {&no_check, 50000, ntsume_result::no_mate, 0},   // no check at the root
      {&mate_in_one, 0, ntsume_result::undecided, 0},  // the node limit is not set yet
      {&mate_in_one, 50000, ntsume_result::mate, 10},
      {&soon_given_up, 50000, ntsume_result::undecided, 200},  // threshold 10 within 200 nodes
  };
  for (const row& r : rows) {
    ntsume_run run = ntsume_solve(*r.sfen, r.node_limit);
    EXPECT_EQ(run.result, r.result) << *r.sfen;
    EXPECT_LE(run.nodes, r.most_nodes) << *r.sfen;
  }
}

TEST(NtsumeSearch, APawnDropMateIsNoMate) {
  ntsume_setup_engine(1);
  for (const mate_problem& p : fixture("pawn_drop.sfen")) {
    if (p.expects_mate()) continue;
    ntsume_run run = ntsume_solve(p.sfen);
    EXPECT_NE(run.result, ntsume_result::mate) << p.sfen;
    // Not answering mate is too weak a check, since an undecided run would pass it too. The
    // counter shows that the search really met a mate by pawn drop, which the rules of shogi
    // forbid.
    EXPECT_GT(ntsume_state.counters.pawn_drop_mates, 0u) << p.sfen;
  }
}

TEST(NtsumeSearch, PerpetualChecksAreNeverStoredAsAnAnswer) {
  ntsume_setup_engine(1);
  // Summed over the whole file, so a single position may end without a repetition as long as the
  // set as a whole produces some.
  std::uint32_t repetitions = 0;
  for (const mate_problem& p : fixture("perpetual.sfen")) {
    ntsume_run first = ntsume_solve(p.sfen);
    EXPECT_NE(first.result, ntsume_result::mate) << p.sfen;
    // Read before root_on searches the same position again, so that only the first solve is
    // counted.
    repetitions += ntsume_state.counters.repetitions + ntsume_state.counters.back_and_forth;
    // Asked again with the table kept, as the game search does: a branch
    // refused for a repetition must not come back as a stored disproof.
    te move;
    EXPECT_EQ(root_on(p.sfen, &move), first.result) << p.sfen;
  }
  EXPECT_GT(repetitions, 0u);
}

TEST(NtsumeSearch, TheRootNeverAnswersMateWithoutAProvenMove) {
  ntsume_setup_engine(1);
  set_limits(50000, 500);
  // A lone dragon on 9i against a king on 5e. Moving it to 9e gives check along the rank, but the
  // king can step off that rank, for instance to 5d, so the check is legal and yet no mate.
  const std::string no_mate = "9/9/9/9/4k4/9/9/9/+R8 b - 1";
  kyokumen k;
  ASSERT_TRUE(sfen_to_kyokumen(no_mate, &k));
  tsume_attacker = k.teban;
  tsume_key root_key;
  ntsume_key(&k, &root_key);
  te check;
  ASSERT_TRUE(usi_to_te(&k, "9i9e", &check));
  // The root stored as mated, without a move and then with a check that does not mate.
  for (const te* stored : {static_cast<const te*>(nullptr), static_cast<const te*>(&check)}) {
    ntsume_hash_clear();
    ntsume_cache_clear();
    // NTSUME_INF as the second number is what marks the entry as mated. The entry is false on
    // purpose, to see whether the root believes the table alone.
    ASSERT_EQ(ntsume_hash_store(root_key, 1, NTSUME_INF, stored), 1);
    te move;
    // Undecided is expected both times: the first entry offers no move to play, and the move of
    // the second does not hold up as a mate.
    EXPECT_EQ(root_on(no_mate, &move), ntsume_result::undecided);
  }
}

namespace {

std::uint32_t scripted_ms = 0;
// Time advances only when it is read, 100 ms a call, so the number of readings decides when the
// limit is reached and the speed of the machine does not matter.
std::uint32_t advancing_clock() { return scripted_ms += 100; }
// Time stands still, so the time limit can never end a search and the node limit is left to do it.
std::uint32_t frozen_clock() { return 0; }

}  // namespace

TEST(NtsumeSearch, TheTimeLimitIsReadFromTheClockEverySixteenNodes) {
  ntsume_setup_engine(1);
  const std::string hard = fixture("sample.sfen")[3].sfen;  // a long mate
  // The call returns the clock it replaces. That one is kept and put back after both runs, so
  // later tests measure real time again.
  ntsume_clock_fn system = set_ntsume_clock(frozen_clock);
  ntsume_run frozen = ntsume_solve(hard, 20000, 50);
  set_ntsume_clock(advancing_clock);
  scripted_ms = 0;
  ntsume_run ticking = ntsume_solve(hard, 20000, 50);
  set_ntsume_clock(system);
  // Shows that the problem outlasts 20000 nodes when time stands still, so the early end of the
  // other run must come from the clock.
  EXPECT_GE(frozen.nodes, 20000u);
  EXPECT_EQ(ticking.result, ntsume_result::undecided);
  // 100 ms a reading, a reading every 16 entries: 50 cs are over after six readings.
  EXPECT_LT(ticking.nodes, 1000u);
}
