// The deep search's reply generators: winning captures against the gain
// threshold of the stage and the plies beyond the horizon, quiet rook
// promotions on the file ahead, promoting pawn pushes, and the moves onto the
// squares the last tracked move changed.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/eval/eval_progress.h"
#include "engine/reaches_marked_square.h"
#include "search/gen/gen_deep.h"
#include "search/gen/gen_discovered.h"
#include "tests/search/stage_generator_checks.h"

namespace {

class DeepGenerators : public ::testing::Test {
 protected:
  void TearDown() override { eval_stage = 0; }
};

struct advance_case {
  const char* what;
  const char* sfen;
  int stage, a;
  std::vector<std::string> expected;
};

TEST_F(DeepGenerators, AdvanceKeepsWhatPassesTheThresholdAndPromotes) {
  // Gote's gold on 3e and pawn on 6e stand unprotected: taking the gold wins
  // far more than any threshold, taking the pawn 169 in the opening.
  const char* captures = "4k4/9/9/9/3p2g2/3S2P2/9/9/4K4 b - 1";
  const advance_case cases[] = {
      {"opening, on the horizon: both captures", captures, 0, 0, {"3f3e", "6f6e"}},
      {"opening, two plies beyond: both (above 100)", captures, 0, 2, {"3f3e", "6f6e"}},
      {"opening, three plies beyond: not the pawn (below 200)", captures, 0, 3, {"3f3e"}},
      {"endgame: the pawn is not worth it", captures, 2, 0, {"3f3e"}},
      {"endgame three plies beyond: only gains above 600", captures, 2, 3, {"3f3e"}},
      {"more than three plies beyond counts as three", captures, 2, 9, {"3f3e"}},
      {"rook file open to the wall: promotes on the last rank", "k8/9/9/9/9/9/9/7R1/4K4 b - 1", 0, 0, {"2h2a+"}},
      {"the king guards ranks 1-2: the rook stops on rank 3", "8k/9/9/9/9/9/9/7R1/4K4 b - 1", 0, 0, {"2h2c+"}},
      {"every zone cell of the file attacked: nothing", "8k/6g2/9/9/9/9/9/7R1/4K4 b - 1", 0, 0, {}},
      {"an own piece ahead: promotes before it", "k8/7G1/9/9/9/9/9/7R1/4K4 b - 1", 0, 0, {"2h2c+"}},
      {"an own piece ahead outside the zone: nothing", "k8/9/9/7G1/9/9/9/7R1/4K4 b - 1", 0, 0, {}},
      {"an enemy piece ahead, undefended: only its capture", "k8/9/9/7s1/9/9/9/7R1/4K4 b - 1", 0, 0, {"2h2d"}},
      {"an enemy piece ahead, defended: promotes before it", "7nk/9/9/9/9/9/9/7R1/4K4 b - 1", 0, 0, {"2h2c+"}},
      {"a pawn pushes into an unguarded zone and promotes", "k8/9/9/2P6/9/9/9/9/4K4 b - 1", 0, 0, {"7d7c+"}},
      {"a guarded push is no gain", "k8/1s7/9/2P6/9/9/9/9/4K4 b - 1", 0, 0, {}},
      {"gote's rook promotes toward rank 9", "4k4/1r7/9/9/9/9/9/9/K8 w - 1", 0, 0, {"8b8g+"}},
  };
  for (const advance_case& c : cases) {
    SCOPED_TRACE(c.what);
    eval_stage = c.stage;
    kyokumen k = sfen_position(c.sfen);
    const kyokumen before = k;
    te moves[128];
    int count = -1;
    EXPECT_EQ(gen_advance_te(&k, &count, c.a, moves), moves);
    EXPECT_EQ(usi_moves(moves, count), c.expected);
    expect_moves_of_position(k, moves, count);
    EXPECT_TRUE(same_position(k, before));
  }
}

TEST_F(DeepGenerators, MarkedSquaresWithoutATrackedMoveGiveNothing) {
  init_mark_pools();
  kyokumen k = sfen_position("4k4/9/9/9/3p2g2/3S2P2/9/9/4K4 b - 1");
  te moves[128];
  int count = -1;
  EXPECT_EQ(gen_marked_square_te(&k, &count, 0, moves), moves);
  EXPECT_EQ(count, 0);
}

TEST_F(DeepGenerators, MarkedSquaresGiveCapturesAndZonePromotionsOnThem) {
  struct marked_case {
    const char* what;
    const char* sfen;
    const char* last;  // gote's tracked move
    std::vector<std::string> expected;
  };
  const marked_case cases[] = {
      // The gold steps onto 5e, next to sente's pawn and silver.
      {"captures of the piece that came", "4k4/9/9/5g3/9/3SP4/9/9/4K4 w - 1", "4d5e", {"5f5e", "6f5e"}},
      // The gold leaves 7b: the cell becomes free of its guard, so the pawn's
      // push and the rook's promotion there are judged.
      {"a pawn promotes on a square the guard left", "4k4/2g6/9/2P6/9/9/9/2R6/4K4 w - 1", "7b7a", {"7d7c+"}},
      {"a rook promotes there, and takes the guard", "4k4/2g6/9/9/9/9/9/2R6/4K4 w - 1", "7b7a", {"7h7a+", "7h7c+"}},
  };
  for (const marked_case& c : cases) {
    SCOPED_TRACE(c.what);
    kyokumen k = sfen_position(c.sfen);
    tracked_move last(&k, c.last);
    const kyokumen before = k;
    te moves[128];
    int count = -1;
    gen_marked_square_te(&k, &count, 0, moves);
    std::vector<std::string> got = usi_moves(moves, count);
    std::sort(got.begin(), got.end());  // the change list's order is the engine's
    EXPECT_EQ(got, c.expected);
    for (int i = 0; i < count; ++i) EXPECT_EQ(is_marked_square(moves[i].to_x, moves[i].to_y), 1);
    expect_moves_of_position(k, moves, count);
    EXPECT_TRUE(same_position(k, before));
  }
}

TEST_F(DeepGenerators, CapacityBoundsTheArray) {
  kyokumen k = sfen_position("4k4/9/9/9/3p2g2/3S2P2/9/9/4K4 b - 1");
  te moves[2] = {};
  moves[1].from_x = 77;
  int count = 0;
  gen_advance_te(&k, &count, 0, moves, 1);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(moves[1].from_x, 77);
}

}  // namespace
