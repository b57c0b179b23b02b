// The offence generator on small positions: which drops and board moves its
// rules admit or refuse at a given depth, and the depth-0 mode's checks and
// captures. Each case names moves that must and must not be generated; every
// run also checks bounds, validity and that the position is left as it was.
#include "search/gen/gen_offence.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/eval/eval_progress.h"
#include "engine/reaches_marked_square.h"
#include "tests/search/gen_escape_checks.h"

namespace {

using moves = std::vector<std::string>;

struct offence_case {
  const char* name;
  const char* sfen;
  int d;
  moves present;
  moves absent;
};

const offence_case offence_cases[] = {
    {"rook drop on a bishop and a gold it outnumbers", "8k/1b4g2/9/9/9/9/9/9/K8 b R 1", 3, {"R*5b"}, {}},
    {"no rook drop on a lone defended pawn", "8k/9/2g6/2p6/9/9/9/9/K8 b R 1", 5, {}, {"R*7f", "R*7e"}},
    {"knight fork at depth 2", "8k/9/3s1g3/9/9/9/9/9/K8 b N 1", 2, {"N*5e"}, {}},
    {"knight fork at depth 1 with a gold on the file + 1 side", "8k/9/3g1s3/9/9/9/9/9/K8 b N 1", 1, {"N*5e"}, {}},
    {"no knight fork at depth 1 onto a pawn on the file + 1 side", "8k/9/3p1s3/9/9/9/9/9/K8 b N 1", 1, {}, {"N*5e"}},
    {"pawn drop onto an enemy pawn at depth 3", "8k/9/9/4p4/9/9/9/9/K8 b P 1", 3, {"P*5e"}, {}},
    {"not at depth 2", "8k/9/9/4p4/9/9/9/9/K8 b P 1", 2, {}, {"P*5e"}},
    {"no gold drop next to a promoted pawn at depth 4", "8k/9/9/9/4+p4/9/9/9/K8 b G 1", 4, {},
     {"G*5f", "G*4f", "G*6f", "G*4e", "G*6e", "G*5d"}},
    {"at depth 5 it counts", "8k/9/9/9/4+p4/9/9/9/K8 b G 1", 5, {"G*5f"}, {}},
    {"a rook entering the zone promotes at once", "8k/9/9/9/9/4R4/9/9/K8 b - 1", 5, {"5f5c+", "5f5b+", "5f5a+"},
     {"5f5c", "5f5e"}},
    {"a rook inside the zone needs targets", "8k/4R4/9/9/9/9/9/9/K8 b - 1", 5, {}, {"5b4b+", "5b6b+", "5b5c+"}},
    {"a gold wins a silver", "8k/9/9/4s4/4G4/9/9/9/K8 b - 1", 3, {"5e5d"}, {}},
    {"a gold steps to attack a knight anew", "8k/9/5n3/9/4G4/9/9/9/K8 b - 1", 3, {"5e5d", "5e4d"}, {"5e5f", "5e6e"}},
    {"a pawn pushes up to an enemy piece, not to its own", "8k/9/9/3Ss4/3P1P3/9/9/9/K8 b - 1", 5, {"4e4d"}, {"6e6d"}},
    {"a knight jumps into the zone both ways on rank 3", "8k/9/9/9/4N4/9/9/9/K8 b - 1", 5,
     {"5e4c+", "5e4c", "5e6c+", "5e6c"}, {}},
    {"a lance takes in the zone only by promoting", "8k/9/4g4/9/9/9/9/9/K3L4 b - 1", 5, {"5i5c+"}, {"5i5c", "5i5d"}},
    {"depth 0: a rook promotes on the first unattacked cell", "8k/9/9/9/9/4R4/9/9/K8 b - 1", 0, {"5f5a+"},
     {"5f5b+", "5f5c+"}},
    {"depth 0: a pawn promotes", "8k/9/9/4P4/9/9/9/9/K8 b - 1", 0, {"5d5c+"}, {}},
    {"the king steps only onto unattacked squares next to an enemy", "4k4/9/3p5/9/4K4/9/9/9/9 b - 1", 5, {"5e5d"},
     {"5e6d", "5e4d", "5e6f", "5e5f"}},
    {"depth 0: the only drop is the defended checking drop", "4k4/9/4P4/9/9/9/9/9/K8 b G 1", 0, {"G*5b"},
     {"G*4b", "G*6b", "G*4a", "G*6a"}},
    {"depth 0: a rook takes the lone blocker before the king", "4k4/9/9/9/4s4/9/9/9/K3R4 b - 1", 0, {"5i5e"}, {}},
    {"depth 0: not through two pieces", "4k4/9/9/9/4s4/9/4p4/9/K3R4 b - 1", 0, {"5i5g"}, {"5i5e"}},
};

TEST(GenOffenseTe, AdmitsAndRefusesByTheRules) {
  eval_stage = 1;
  for (const offence_case& c : offence_cases) {
    SCOPED_TRACE(c.name);
    kyokumen k = sfen_position(c.sfen);
    moves got = run_all_capacities(k, [&](const kyokumen* p, te* out, int cap) {
      int count = -1;
      gen_offense_te(p, nullptr, &count, c.d, out, cap);
      return count;
    });
    for (const std::string& m : c.present) EXPECT_TRUE(contains(got, m)) << m;
    for (const std::string& m : c.absent) EXPECT_FALSE(contains(got, m)) << m;
  }
}

TEST(GenOffenseTe, DepthZeroWritesACheckingCaptureOnce) {
  // The winning capture of the lone blocker is also the rook's check: one te.
  eval_stage = 1;
  kyokumen k = sfen_position("4k4/9/9/9/4s4/9/9/9/K3R4 b - 1");
  moves got = run_guarded(k, [](const kyokumen* p, te* out, int cap) {
    int count = -1;
    gen_offense_te(p, nullptr, &count, 0, out, cap);
    return count;
  });
  EXPECT_EQ(std::count(got.begin(), got.end(), "5i5e"), 1);
}

TEST(GenOffenseTe, DepthZeroDropsOnlyCheck) {
  eval_stage = 1;
  kyokumen k = sfen_position("4k4/9/4P4/9/9/9/9/9/K8 b GSNLP 1");
  moves got = run_guarded(k, [](const kyokumen* p, te* out, int cap) {
    int count = -1;
    gen_offense_te(p, nullptr, &count, 0, out, cap);
    return count;
  });
  // The checking drops next to the king that the pawn on 5c defends (no pawn: its file is taken).
  for (const std::string& m : got) {
    if (m[1] == '*') {
      EXPECT_TRUE(m == "G*5b" || m == "S*5b" || m == "L*5b") << m;
    }
  }
  EXPECT_TRUE(contains(got, "S*5b"));
}

TEST(GenOffenseTe, LinksTheListAndLanceDropsNeedATarget) {
  eval_stage = 1;
  kyokumen k = sfen_position("8k/9/9/9/9/9/9/9/K8 b L 1");
  std::vector<te> out(256);
  int count = -1;
  te* head = gen_offense_te(&k, nullptr, &count, 5, out.data(), 256);
  expect_linked(head, out.data(), count);
  for (int i = 0; i < count; ++i) {
    std::string m = te_to_usi(out[i]);
    EXPECT_FALSE(m[0] == 'L' && m[2] != '1') << m << ": a lance dropped on an open file";
  }
}

// In exchange mode a lance does not follow the opponent's lance that just
// moved along its file to a rank of its own: here the capture of the pawn
// beyond it, generated outside exchange mode, is left out.
TEST(GenOffenseTe, ExchangeModeLanceKeepsToTheLastLanceRank) {
  eval_stage = 1;
  kyokumen k = sfen_position("4l3k/9/9/4p4/9/9/9/9/K3L4 w - 1");
  tracked_move last(&k, "5a5c");
  auto generate = [&](std::uint32_t key) {
    exchange_target = key;
    std::vector<te> out(256);
    int count = -1;
    gen_offense_te(&k, &last.move(), &count, 5, out.data(), 256);
    exchange_target = 0;
    return usi_moves(out.data(), count);
  };
  EXPECT_TRUE(contains(generate(0), "5i5d"));
  EXPECT_FALSE(contains(generate(0x0101), "5i5d"));
}

}  // namespace
