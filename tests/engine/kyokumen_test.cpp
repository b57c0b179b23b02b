// The engine position: start-position attack lists, the x-ray rule, and the
// hand, pawn-file and pass details of make and unmake.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/do_te.h"
#include "engine/kiki_change.h"
#include "engine/kiki_update.h"
#include "engine/kyokumen_compare.h"
#include "tests/support/engine_position.h"

namespace {

std::vector<int> attackers(const kyokumen& k, int x, int y, int side, bool xray) {
  const kiki_record& r = kiki_at(&k, x, y);
  int begin = xray ? r.direct_count[side] : 0, end = xray ? r.total_count[side] : r.direct_count[side];
  return std::vector<int>(r.attackers[side] + begin, r.attackers[side] + end);
}

te board_move(const kyokumen& k, const char* usi) {
  te t;
  EXPECT_TRUE(usi_to_te(&k, usi, &t)) << usi;
  return t;
}

TEST(Kyokumen, StartPositionAttackLists) {
  kyokumen k;
  kyokumen_init(&k);
  EXPECT_EQ(attackers(k, 6, 8, SENTE, false), (std::vector<int>{10, 6, 2, 0}));
  EXPECT_EQ(attackers(k, 6, 8, SENTE, true), std::vector<int>{});
  EXPECT_EQ(attackers(k, 2, 7, SENTE, false), std::vector<int>{2});
  EXPECT_EQ(attackers(k, 2, 6, SENTE, false), std::vector<int>{29});
  EXPECT_EQ(attackers(k, 2, 6, SENTE, true), std::vector<int>{2});
  EXPECT_EQ(kiki_at(&k, 2, 5).total_count[SENTE], 0);
  EXPECT_EQ(k.fu_rank[SENTE][5], 7);
  EXPECT_EQ(k.fu_rank[GOTE][5], 3);
  EXPECT_EQ(incremental_difference(k), "");
}

// A rook on 58 looks up the file through whatever stands on 56; a gote pawn waits on 53.
TEST(Kyokumen, XrayBeyondTheFirstPieceDependsOnThatPiece) {
  struct blocker_case {
    const char* name;
    const char* sfen;
    std::vector<int> xray_ranks;  // ranks on file 5 where the rook attacks by x-ray
  };
  const blocker_case cases[] = {
      {"own lance", "8k/9/4p4/9/9/4L4/9/4R4/K8 b - 1", {5, 4, 3}},
      {"own gold", "8k/9/4p4/9/9/4G4/9/4R4/K8 b - 1", {5}},
      {"own king", "8k/9/4p4/9/9/4K4/9/4R4/9 b - 1", {}},
      {"own knight", "8k/9/4p4/9/9/4N4/9/4R4/K8 b - 1", {}},
      {"opponent silver", "8k/9/4p4/9/9/4s4/9/4R4/K8 b - 1", {}},
      {"opponent king", "9/9/4p4/9/9/4k4/9/4R4/K8 b - 1", {5}},
  };
  for (const blocker_case& c : cases) {
    SCOPED_TRACE(c.name);
    kyokumen k = sfen_position(c.sfen);
    EXPECT_EQ(attackers(k, 5, 6, SENTE, false), std::vector<int>{KOMA_ID_ROOK});
    std::vector<int> ranks;
    for (int y = 5; y >= 1; --y)
      for (int id : attackers(k, 5, y, SENTE, true))
        if (id == KOMA_ID_ROOK) ranks.push_back(y);
    EXPECT_EQ(ranks, c.xray_ranks);
  }
}

TEST(Kyokumen, SlidesAndCapturesAlongALineMatchTheRebuildAndUndo) {
  kyokumen k = sfen_position("4k4/9/2p6/9/9/9/9/1R2B4/4K4 b - 1");
  const char* moves[] = {"8h8c", "8h8a", "5h2e", "5h7f", "5h3f"};
  for (const char* usi : moves) {
    SCOPED_TRACE(usi);
    kyokumen before = k;
    te t = board_move(k, usi);
    do_te(&k, &t, 0);
    EXPECT_EQ(incremental_difference(k), "");
    undo_te(&k, &t, 0);
    EXPECT_EQ(kyokumen_difference(k, before), "");
  }
  // The rook moved up its file attacks its old square and no longer its new one.
  te up = board_move(k, "8h8e");
  do_te(&k, &up, 0);
  EXPECT_EQ(attackers(k, 8, 8, SENTE, false), std::vector<int>{KOMA_ID_ROOK});
  std::vector<int> at_new_square = attackers(k, 8, 5, SENTE, false);
  EXPECT_EQ(std::count(at_new_square.begin(), at_new_square.end(), KOMA_ID_ROOK), 0);
}

TEST(Kyokumen, BishopCaptureAttacksBeyondTheCapturedSquare) {
  kyokumen k = sfen_position("4k4/9/9/9/9/9/2p6/1B7/4K4 b - 1");  // bishop 88 takes the pawn on 77
  te t = board_move(k, "8h7g");
  do_te(&k, &t, 0);
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(attackers(k, 7 - i, 7 - i, SENTE, false), std::vector<int>{KOMA_ID_BISHOP}) << i;
  EXPECT_EQ(incremental_difference(k), "");
}

TEST(Kyokumen, CapturingAPawnClearsItsFileOnlyWhenUnpromoted) {
  kyokumen k = sfen_position("4k4/9/9/9/3+pp4/4G4/9/9/4K4 b - 1");
  te pawn = board_move(k, "5f5e"), tokin = board_move(k, "5f6e");
  do_te(&k, &pawn, 0);
  EXPECT_EQ(k.fu_rank[GOTE][5], 0);
  undo_te(&k, &pawn, 0);
  EXPECT_EQ(k.fu_rank[GOTE][5], 5);
  k.fu_rank[GOTE][6] = 0;  // no gote pawn stands on file 6: its promoted pawn leaves the file free
  do_te(&k, &tokin, 0);
  EXPECT_EQ(k.fu_rank[GOTE][6], 0);
  EXPECT_EQ(k.fu_rank[GOTE][5], 5);
  EXPECT_EQ(k.mochigoma[SENTE][FU], 1);
}

TEST(Kyokumen, DropTakesTheTopOfTheSharedHandStack) {
  // Sente holds a gold; gote then captures sente's other gold, which goes on top
  // of the one stack both hands share, so sente's drop uses the captured id.
  kyokumen k = sfen_position("4k4/9/9/4g4/4G4/9/9/9/4K4 w G 1");
  int held = hand_top_id(&k, KI);
  te capture = board_move(k, "5d5e");
  do_te(&k, &capture, 0);
  te drop = board_move(k, "G*5c");
  EXPECT_EQ(drop.my_number, capture.his_Number);
  kyokumen before = k;
  do_te(&k, &drop, 0);
  EXPECT_EQ(hand_top_id(&k, KI), held);
  EXPECT_EQ(incremental_difference(k), "");
  undo_te(&k, &drop, 0);
  EXPECT_EQ(hand_top_id(&k, KI), capture.his_Number);
  EXPECT_EQ(kyokumen_difference(k, before), "");
}

TEST(Kyokumen, PassFlipsOnlyTheSideToMove) {
  init_mark_pools();
  kyokumen k;
  kyokumen_init(&k);
  kyokumen before = k;
  te pass{};
  pass.from_x = TE_PASS_X;
  do_te(&k, &pass, 1);
  EXPECT_EQ(k.teban, GOTE);
  EXPECT_EQ(search_ply, 0);
  k.teban = SENTE;
  EXPECT_EQ(kyokumen_difference(k, before), "");
}

TEST(Kyokumen, TrackingBeyondItsPliesRecordsNothingAndKeepsCount) {
  init_mark_pools();
  kyokumen k;
  kyokumen_init(&k);
  kyokumen before = k;
  te push = board_move(k, "7g7f");
  search_ply = KIKI_CHANGE_PLIES;
  do_te(&k, &push, 1);
  EXPECT_EQ(search_ply, KIKI_CHANGE_PLIES + 1);
  EXPECT_EQ(incremental_difference(k), "");
  undo_te(&k, &push, 1);
  EXPECT_EQ(search_ply, KIKI_CHANGE_PLIES);
  EXPECT_EQ(kyokumen_difference(k, before), "");
  search_ply = 0;
}

}  // namespace

// A nearest-piece entry that names a piece off its line (a stale entry, as the
// match tool once met when the program crashed writing past the end of its
// data) must not carry the update past the wall: the walk stops there.
TEST(Kyokumen, RayUpdateStopsAtTheWallWhenItsEntryNamesAPieceOffTheLine) {
  kyokumen k;
  kyokumen_init(&k);
  // 5e is empty; its entry toward rank 9 (the direction back of d = 0 ... 7
  // whose walk goes that way) is made to name the first player's rook on 2h.
  const int cell = cell_index(5, 5);
  for (int d = 0; d < DIR_COUNT; ++d) k.ray_table[cell][d] = KOMA_ID_ROOK;
  kyokumen before = k;
  update_ray_table(&k, 5, 5, KOMA_ID_EMPTY, DIR_NONE, 0);
  // Every cell the walks may touch lies on the board or on its wall ring.
  for (int c = 0; c < CELL_COUNT; ++c) {
    const int x = c / 16, y = c % 16;
    if (x <= 10 && y <= 10) continue;
    for (int d = 0; d < DIR_COUNT; ++d) EXPECT_EQ(k.ray_table[c][d], before.ray_table[c][d]) << c << " " << d;
  }
  EXPECT_EQ(std::memcmp(k.koma, before.koma, sizeof k.koma), 0);
}
