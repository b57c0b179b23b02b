// The think on small positions with a known answer (mates, a hanging piece,
// a single legal move, the illegal pawn-drop mate, a move back into the
// game), its determinism, that it leaves the position as it found it, and
// its answer when the strategy data cannot be read.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/do_te.h"
#include "engine/history_table.h"
#include "engine/kyokumen_compare.h"
#include "search/think.h"
#include "search/think_setup.h"
#include "search/think_state.h"
#include "tsume/ntsume/ntsume.h"
#include "tsume/ntsume/ntsume_cache.h"
#include "tsume/ntsume/ntsume_table.h"
#include "tests/search/flat_senkei_file.h"
#include "tests/support/engine_position.h"

namespace {

class Think : public testing::Test {
 protected:
  void SetUp() override { set_up_think_engine(write_flat_senkei_file(testing::TempDir())); }
};

std::string usi_of(const kyokumen* k, packed_te w) {
  te t{};
  unpack_te(k, w, &t);
  return te_to_usi(t);
}

// The score the last finished iteration gave the root move, or none.
std::optional<int> root_score(const char* usi) {
  for (int i = 0; i < think_state.last_root_count; ++i)
    if (te_to_usi(*think_state.last_root_list[i].te) == usi) return think_state.last_root_list[i].score;
  return std::nullopt;
}

struct known_answer {
  const char* what;
  const char* sfen;
  int depth;
  const char* move;
  bool mate;  // the score is the win itself
};

const known_answer known_answers[] = {
    {"mate in one by a gold drop", "4k4/9/4P4/9/9/9/9/9/4K4 b G 1", 3, "G*5b", true},
    {"mate in one for the second player", "4k4/9/9/9/9/9/4p4/9/4K4 w g 1", 3, "G*5h", true},
    {"mate in three from a real game",
     "lnn1b1+R2/1sg1k4/3p4p/1ppG5/p2P4P/4S1P2/+rP3PpP1/5SG2/3+p2KNL b GL3Pbsnl2p 135", 5, "P*5c", true},
    {"the rook takes a hanging bishop", "k8/9/9/9/4b4/9/9/K8/4R4 b - 1", 3, "5i5e", false},
};

TEST_F(Think, FindsTheKnownAnswer) {
  for (const known_answer& c : known_answers) {
    SCOPED_TRACE(c.what);
    kyokumen k = sfen_position(c.sfen);
    const think_answer a = think_on(&k, c.depth);
    ASSERT_FALSE(a.abort);
    ASSERT_GE(a.pv_length, 1);
    EXPECT_EQ(usi_of(&k, a.pv[0]), c.move);
    const int side = k.teban;
    if (c.mate)
      EXPECT_EQ(a.score, best_score(side));
    else
      EXPECT_TRUE(better_for(side, a.score, 0)) << a.score;
  }
}

TEST_F(Think, ASingleLegalMoveIsPlayedWithoutASearch) {
  // The second player's king in the corner has one square the gold does not cover.
  kyokumen k = sfen_position("8k/6G2/9/9/9/9/9/9/K8 w - 1");
  const think_answer a = think_on(&k, 4);
  EXPECT_EQ(a.score, SCORE_ABORT);
  ASSERT_EQ(a.pv_length, 1);
  EXPECT_EQ(usi_of(&k, a.pv[0]), "1a1b");
}

TEST_F(Think, TheOnlyEvasionThatIsNotMatedIsPlayedAtOnce) {
  // Checked by the rook on file 1: the silver's two interpositions and the
  // king's step to 2i all lose to a mate; only 1i2h does not.
  kyokumen k = sfen_position("8r/9/9/9/9/6b2/7S1/9/8K b g 1");
  const think_answer a = think_on(&k, 4);
  EXPECT_EQ(a.score, SCORE_ABORT);
  ASSERT_EQ(a.pv_length, 1);
  EXPECT_EQ(usi_of(&k, a.pv[0]), "1i2h");
}

TEST_F(Think, AFixedDepthThinkRepeatsItselfAndLeavesThePosition) {
  const char* sfen = "lnsgkgsnl/1r5b1/p1pppp1pp/1p4p2/9/2P4P1/PP1PPPP1P/1B5R1/LNSGKGSNL b - 1";
  kyokumen k = sfen_position(sfen);
  const kyokumen before = k;
  set_up_think_engine(write_flat_senkei_file(testing::TempDir()), 7);
  const think_answer first = think_on(&k, 6);
  EXPECT_EQ(kyokumen_difference(before, k), "");
  set_up_think_engine(write_flat_senkei_file(testing::TempDir()), 7);
  const think_answer second = think_on(&k, 6);
  ASSERT_GE(first.pv_length, 1);
  EXPECT_EQ(first.pv[0], second.pv[0]);
  EXPECT_EQ(first.score, second.score);
  EXPECT_EQ(first.nodes, second.nodes);
  EXPECT_GT(first.nodes, 0u);
}

TEST_F(Think, UnreadableStrategyDataAbortsWithoutAMove) {
  set_up_think_engine(testing::TempDir() + "no_such_strategy_file.sdb");
  kyokumen k = sfen_position(SFEN_HIRATE);
  const think_answer a = think_on(&k, 3);
  EXPECT_TRUE(a.abort);
  EXPECT_EQ(a.score, 0);
  EXPECT_EQ(a.pv_length, 0);
}

TEST_F(Think, ARootMoveBackIntoTheGameScoresTheDrawValue) {
  struct {
    int init_arg;
    int score;
  } const cases[] = {{0, -70}, {3, -70}, {4, 0}, {7, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.init_arg);
    kyokumen k = sfen_position("4k4/9/9/9/9/9/9/9/4K4 b 2P2p 1");
    kyokumen after = k;
    te t{};
    ASSERT_TRUE(usi_to_te(&after, "5i4h", &t));
    do_te(&after, &t, 0);
    clear_history_table();
    add_history_position(&after);
    think_state.engine_init_arg = c.init_arg;
    think_on(&k, 3);
    const std::optional<int> score = root_score("5i4h");
    ASSERT_TRUE(score.has_value());
    EXPECT_EQ(*score, c.score);
  }
}

TEST_F(Think, TheSpeedTestThinksOnItsOwnPosition) {
  ntsume_hash_clear();
  ntsume_cache_clear();
  nMAX_NODE_PLY_TSUME = 50000;
  EXPECT_GE(think_benchmark(), 0);
  EXPECT_GT(think_state.node_count, 0u) << "the benchmark position has legal moves to search";
  EXPECT_EQ(think_state.think_limit.load(), 1500);
}

TEST_F(Think, AMateByAPawnDropIsNotPlayed) {
  // P*1b would leave the king no move, which the rules forbid for a pawn drop.
  kyokumen k = sfen_position("8k/9/6NG1/9/9/9/9/9/K8 b P 1");
  const think_answer a = think_on(&k, 3);
  ASSERT_GE(a.pv_length, 1);
  EXPECT_NE(usi_of(&k, a.pv[0]), "P*1b");
  EXPECT_EQ(root_score("P*1b"), worst_score(SENTE));
}

}  // namespace

namespace {

TEST_F(Think, APassThatWouldBeMatedIsSeen) {
  struct {
    const char* sfen;
    int mated;
  } const cases[] = {
      {"4k4/9/9/9/9/9/4p4/9/4K4 b g 1", 1},  // G*5h mates after a pass
      {"4k4/9/9/9/9/9/9/9/4K4 b g 1", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sfen);
    kyokumen k = sfen_position(c.sfen);
    const kyokumen before = k;
    ntsume_hash_clear();
    ntsume_cache_clear();
    nMAX_NODE_PLY_TSUME = 50000;
    set_think_limit(1000);
    EXPECT_EQ(pass_mate_check(&k), c.mated);
    EXPECT_EQ(kyokumen_difference(before, k), "");
  }
}

}  // namespace
