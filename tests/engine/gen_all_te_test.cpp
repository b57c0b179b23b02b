// The general move generator: order, promotion rules, drop rules; and the
// unlinking of a te from a generated chain.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/gen_all_te.h"
#include "engine/te.h"
#include "engine/kyokumen_sfen.h"

namespace {

std::vector<std::string> all_moves(const char* sfen) {
  kyokumen k;
  EXPECT_TRUE(sfen_to_kyokumen(sfen, &k));
  te list[TE_LIST_CAPACITY];
  int n = 0;
  gen_all_te(&k, &n, list, TE_LIST_CAPACITY);
  std::vector<std::string> out;
  for (int i = 0; i < n; ++i) out.push_back(te_to_usi(list[i]));
  return out;
}

bool listed(const std::vector<std::string>& moves, const std::string& usi) {
  return std::find(moves.begin(), moves.end(), usi) != moves.end();
}

TEST(GenAllTe, StartPositionKingFirstPawnsLastInIdOrder) {
  kyokumen k;
  kyokumen_init(&k);
  te list[TE_LIST_CAPACITY];
  int n = 0;
  te* head = gen_all_te(&k, &n, list, TE_LIST_CAPACITY);
  ASSERT_EQ(n, 30);
  EXPECT_EQ(head, list);
  EXPECT_EQ(list[0].my_number, 0);
  for (int i = 0; i < 9; ++i) EXPECT_EQ(list[21 + i].my_number, KOMA_ID_PAWN + i);
  EXPECT_EQ(list[29].next, nullptr);
}

TEST(GenAllTe, PromotionTwinsOnlyWhereStayingUnpromotedCanMatter) {
  struct move_case {
    const char* usi;
    bool expected;
  };
  std::vector<std::string> moves = all_moves("4k4/3R5/9/2N2S3/1R4N2/9/9/9/4K4 b - 1");
  const move_case cases[] = {
      {"8e8c+", true}, {"8e8c", false},  // rook into the zone: promoting only
      {"6b7b+", true}, {"6b7b", false},  // within the zone
      {"6b6e+", true}, {"6b6e", false},  // out of the zone
      {"4d4c+", true}, {"4d4c", true},   // a silver both ways
      {"7d8b+", true}, {"7d8b", false},  // a knight onto the second rank
      {"3e2c+", true}, {"3e2c", true},   // a knight onto the third rank
  };
  for (const move_case& c : cases) EXPECT_EQ(listed(moves, c.usi), c.expected) << c.usi;
}

TEST(GenAllTe, PawnDropsAvoidTheLastRankAndPawnFiles) {
  std::vector<std::string> moves = all_moves("4k4/9/6+P2/9/9/9/4P4/9/4K4 b P 1");
  EXPECT_TRUE(listed(moves, "P*4b"));
  EXPECT_TRUE(listed(moves, "P*3b"));  // the promoted pawn on file 3 does not count
  EXPECT_FALSE(listed(moves, "P*4a"));
  EXPECT_FALSE(listed(moves, "P*5d"));
}

TEST(GenAllTe, KingAvoidsDirectlyAttackedSquaresButGenPieceTeDoesNot) {
  kyokumen k;
  ASSERT_TRUE(sfen_to_kyokumen("4k4/9/9/9/9/9/9/3p5/4K4 b - 1", &k));
  std::vector<std::string> moves = all_moves("4k4/9/9/9/9/9/9/3p5/4K4 b - 1");
  EXPECT_FALSE(listed(moves, "5i6i"));
  te piece[16];
  int n = gen_piece_te(&k, 5, 9, piece, 16);
  EXPECT_EQ(n, 5);  // every neighbour on the board, attacked or not
  EXPECT_EQ(gen_piece_te(&k, 6, 8, piece, 16), 0);  // not the side to move's piece
}

TEST(UnlinkTe, ReturnsTheNewHead) {
  te list[3] = {};
  link_te_array(list, 3);
  EXPECT_EQ(unlink_te(&list[1], &list[0]), &list[0]);
  EXPECT_EQ(list[0].next, &list[2]);
  EXPECT_EQ(list[2].prev, &list[0]);
  EXPECT_EQ(unlink_te(&list[0], &list[0]), &list[2]);
  EXPECT_EQ(list[2].prev, nullptr);
  EXPECT_EQ(unlink_te(nullptr, &list[2]), &list[2]);
}

}  // namespace
