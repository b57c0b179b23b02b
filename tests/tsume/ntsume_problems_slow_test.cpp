// The whole shared problem sets, at the in-game budget and at a larger one:
// never a false mate, no-mate positions never mated, every claimed mate
// proven move by move with the game model's rules, the replays changing no
// decided answer, and a second run with the same seed repeating the first.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "computer/tsume_proof.h"
#include "tests/support/tsume_result_print.h"
#include "tsume/ntsume/ntsume.h"
#include "tsume/tsume_problems.h"
#include "tsume/tsume_run.h"

namespace {

// Both limits go to ntsume_solve unchanged. Time is in hundredths of a second, so in_game allows 5
// seconds a problem and larger allows 60.
struct budget {
  std::uint32_t nodes;
  std::uint32_t time_cs;
};
constexpr budget in_game{50000, 500};
constexpr budget larger{1000000, 6000};

const char* const shared_sets[] = {"mates.sfen", "mates_real_games.sfen"};

std::vector<mate_problem> shared(const char* name) {
  std::vector<mate_problem> problems;
  std::string why;
  EXPECT_TRUE(read_mate_problems(std::string(KORVANE2_TEST_DATA_DIR "/") + name, &problems, &why)) << why;
  return problems;
}

// The runs come back in the order of the problems, which the replay test relies on when it pairs
// two result lists by index.
std::vector<ntsume_run> solve_all(const std::vector<mate_problem>& problems, budget b) {
  std::vector<ntsume_run> runs;
  for (const mate_problem& p : problems) runs.push_back(ntsume_solve(p.sfen, b.nodes, b.time_cs));
  return runs;
}

}  // namespace

TEST(NtsumeProblemSets, NoFalseMateAtEitherBudget) {
  ntsume_setup_engine(1);
  for (const char* name : shared_sets) {
    std::vector<mate_problem> problems = shared(name);
    for (budget b : {in_game, larger}) {
      // Keyed by mate length, where a negative length stands for the positions without a mate. A
      // new key starts at 0/0, so the first problem of a length needs no setup.
      std::map<int, std::pair<int, int>> by_length;  // solved, problems
      for (const mate_problem& p : problems) {
        std::string where = std::string(name) + " line " + std::to_string(p.line_number);
        ntsume_run run = ntsume_solve(p.sfen, b.nodes, b.time_cs);
        auto& [solved, count] = by_length[p.mate_length];
        ++count;
        // The two kinds of wrong answer weigh differently: a false or unproven mate ends the test
        // at once, while a wrong no-mate is recorded and the loop goes on. An undecided run fails
        // nothing and only raises the problem count.
        if (run.result == ntsume_result::mate) {
          ASSERT_TRUE(p.expects_mate()) << where << ": mate claimed in a position without one";
          proof_verdict proof = check_ntsume_proof(p.sfen, run.move);
          ASSERT_TRUE(proof.ok) << where << ": " << run.move << ": " << proof.error;
          ++solved;
        } else if (run.result == ntsume_result::no_mate) {
          EXPECT_FALSE(p.expects_mate()) << where << ": no mate answered for a mate";
          solved += !p.expects_mate();
        }
      }
      for (const auto& [length, tally] : by_length)
        std::printf("%s at %u nodes: %s solved %d/%d\n", name, b.nodes,
                    length < 0 ? "nomate" : ("mate " + std::to_string(length)).c_str(), tally.first, tally.second);
    }
  }
}

TEST(NtsumeProblemSets, TheReplaysChangeNoDecidedAnswer) {
  ntsume_setup_engine(1);
  for (const char* name : shared_sets) {
    std::vector<mate_problem> problems = shared(name);
    ntsume_set_replays(true);
    std::vector<ntsume_run> with = solve_all(problems, in_game);
    ntsume_set_replays(false);
    std::vector<ntsume_run> without = solve_all(problems, in_game);
    // The switch outlives the test, so it is turned on again before the comparison and later tests
    // run with the replays.
    ntsume_set_replays(true);
    for (size_t i = 0; i < problems.size(); ++i) {
      // A budget that runs out in one mode contradicts nothing. Only a mate against a no-mate can
      // fail here.
      if (with[i].result == ntsume_result::undecided || without[i].result == ntsume_result::undecided) continue;
      EXPECT_EQ(with[i].result, without[i].result) << name << " line " << problems[i].line_number;
    }
  }
}

TEST(NtsumeProblemSets, TheSameSeedRepeatsEveryNodeCount) {
  std::vector<mate_problem> problems = shared("mates.sfen");
  // The seeding sits inside the lambda so that both calls start from seed 99. Seeded once outside,
  // the second call would begin from whatever state the first one left.
  auto run = [&] {
    ntsume_setup_engine(99);
    std::vector<std::pair<std::optional<ntsume_result>, std::uint32_t>> out;
    for (const ntsume_run& r : solve_all(problems, in_game)) out.emplace_back(r.result, r.nodes);
    return out;
  };
  // Vectors are compared element by element, so a single problem with a different result or node
  // count fails the test.
  EXPECT_EQ(run(), run());
}
