// Discovered attacks: the moves that uncover a rook's, bishop's or lance's
// attack on a piece behind, by the kind of the piece that leaves the line, and
// the exchange filter that keeps only the moves bearing on the last move.
#include <gtest/gtest.h>

#include "engine/eval/eval_progress.h"
#include "engine/reaches_marked_square.h"
#include "search/gen/gen_discovered.h"
#include "tests/search/stage_generator_checks.h"

namespace {

struct aki_case {
  const char* what;
  const char* sfen;
  std::vector<std::string> expected;
  int stage = 0;
};

// A horse on 5e stands in front of the rook on 9e (the gote king behind it on
// 1e) and of the lance on 5i (gote's silver behind it on 5c); gote's pawn
// on 3c blocks a diagonal.
constexpr const char* TWO_LINES = "9/9/4s1p2/9/R3+B3k/9/9/9/K3L4 b - 1";

class GenAkiTe : public ::testing::Test {
 protected:
  void SetUp() override { init_mark_pools(); }
  void TearDown() override {
    eval_stage = 0;
    exchange_target = 0;
  }
  static std::vector<std::string> generate(kyokumen& k, int capacity = 256) {
    const kyokumen before = k;
    te moves[256];
    int count = -1;
    te* head = gen_aki_te(&k, &count, 3, moves, capacity);
    expect_linked(head, moves, count);
    expect_moves_of_position(k, moves, count);
    EXPECT_TRUE(same_position(k, before));
    return usi_moves(moves, count);
  }
};

TEST_F(GenAkiTe, MovesThatUncoverALineByTheKindOfTheMovingPiece) {
  const aki_case cases[] = {
      {"no rook, bishop or lance: nothing", "4k4/9/9/9/9/9/9/9/4K4 b - 1", {}},
      {"bishop before the rook, king behind: promotions, and the cell that eyes the loose gold",
       "4k4/9/9/1g7/4B4/9/9/4R4/K8 b - 1",
       {"5e6f", "5e7c+", "5e8b+", "5e9a+", "5e3c+", "5e2b+", "5e1a+"}},
      {"a horse only to cells from which it eyes a second target", "4k4/9/9/1g7/4+B4/9/9/4R4/K8 b - 1",
       {"5e6f", "5e7c", "5e3c"}},
      {"lance beside the rook on its rank captures ahead on its file", "k8/9/4p4/9/3RL1s2/9/9/9/K8 b - 1",
       {"5e5c+"}},
      {"lance beside the rook with an empty file ahead: nothing", "k8/9/9/9/3RL1s2/9/9/9/K8 b - 1", {}},
      {"knight before the bishop, rook behind: both jumps, with and without promotion",
       "k8/9/5r3/9/3N5/2B6/9/9/K8 b - 1",
       {"6e5c+", "6e5c", "6e7c+", "6e7c"}},
      {"a knight jump onto the last two ranks only promotes", "k8/5r3/9/3N5/2B6/9/9/9/K8 b - 1",
       {"6d5b+", "6d7b+"}},
      {"silver before the bishop: off the diagonal, promoting first where it may",
       "k8/7r1/9/5S3/9/3B5/9/9/K8 b - 1",
       {"4d4c+", "4d4c", "4d3e", "4d5c+", "4d5c"}},
      {"gote's gold before its bishop steps off by gote's list", "k8/7b1/9/5g3/9/3N5/9/9/K8 w - 1",
       {"4d5d", "4d4c", "4d3d", "4d3e", "4d4e"}},
      {"the same move through two lines is listed twice", TWO_LINES,
       {"5e3g", "5e6d", "5e4d", "5e3c", "5e4e", "5e6e", "5e4f", "5e3g", "5e2h", "5e1i", "5e6f", "5e7g", "5e8h",
        "5e6d", "5e7c", "5e8b", "5e9a", "5e4d", "5e3c"}},
      {"gold before the lance, loose pawn behind", "k8/9/9/8p/9/8G/9/9/K7L b - 1", {"1f2f", "1f2e"}},
      {"in the endgame the pawn counts only from a lance in the zone", "k8/9/9/8p/9/8G/9/9/K7L b - 1", {}, 2},
      {"endgame, lance in the zone", "k7p/8G/8L/9/9/9/9/9/K8 b - 1", {"1b2b", "1b2a"}, 2},
      {"an enemy lance behind gives nothing", "k8/9/9/8l/9/8G/9/9/K7L b - 1", {}},
  };
  for (const aki_case& c : cases) {
    SCOPED_TRACE(c.what);
    eval_stage = c.stage;
    kyokumen k = sfen_position(c.sfen);
    EXPECT_EQ(generate(k), c.expected);
  }
}

TEST_F(GenAkiTe, ExchangeModeKeepsMovesAgainstTheChangedSquares) {
  kyokumen k = sfen_position("k8/9/4p4/6s2/3RL4/9/9/9/K8 w - 1");
  {
    kyokumen sente_to_move = k;
    sente_to_move.teban = SENTE;
    EXPECT_EQ(generate(sente_to_move), std::vector<std::string>{}) << "the silver is not yet behind the lance";
  }
  exchange_target = 0x99;  // a key on the far corner, far from every move here
  {
    tracked_move arrival(&k, "3d3e");  // gote's silver arrives behind the lance on the rook's rank
    ASSERT_EQ(is_marked_square(3, 5), 1);
    EXPECT_EQ(generate(k), std::vector<std::string>{"5e5c+"});
  }
  {
    tracked_move elsewhere(&k, "9a9b");  // nothing near the lines changes
    EXPECT_EQ(is_marked_square(3, 5), 0);
    EXPECT_EQ(generate(k), std::vector<std::string>{});
  }
}

TEST_F(GenAkiTe, StopsAtItsCapacity) {
  kyokumen k = sfen_position(TWO_LINES);
  EXPECT_EQ(generate(k, 3), (std::vector<std::string>{"5e3g", "5e6d", "5e4d"}));
}

}  // namespace
