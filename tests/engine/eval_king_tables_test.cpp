// The king-relative tables: the rows and ranges they are drawn to, the
// orientation for the second player, the shelter that scales the side to
// move's own table, and the endgame cap on the king's advance.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/eval/eval_king_setup.h"
#include "engine/eval/eval_king_tables.h"
#include "engine/senkei/senkei.h"
#include "tests/support/engine_position.h"

namespace {

TEST(KingStageTables, QuotedRowsStandAsGiven) {
  struct row_case {
    int stage;  // 1 or 2
    bool enemy;
    int d;
    int values[9];
  };
  const row_case rows[] = {
      {1, false, -2, {730, 730, 715, 700, 690, 640, 610, 580, 560}},
      {1, false, -1, {770, 770, 770, 765, 750, 690, 640, 580, 561}},
      {1, false, 0, {775, 775, 772, 770, 750, 690, 640, 580, 562}},
      {1, false, +1, {765, 765, 765, 765, 750, 690, 640, 580, 562}},
      {1, false, -8, {400, 399, 398, 397, 396, 395, 394, 393, 392}},
      {2, true, -3, {845, 785, 720, 560, 340, 130, 99, 98, 97}},
      {2, true, -2, {1100, 1030, 880, 670, 377, 140, 100, 99, 98}},
      {2, true, -1, {1000, 965, 865, 605, 365, 130, 100, 99, 98}},
      {2, true, 0, {890, 860, 790, 525, 350, 110, 99, 98, 97}},
  };
  for (const row_case& r : rows) {
    const king_stage_table& t = (r.enemy ? enemy_king_stage_table : own_king_stage_table)[r.stage - 1];
    for (int c = 0; c < 9; ++c) EXPECT_EQ(t[0][8 + r.d][c], r.values[c]) << r.stage << " d=" << r.d << " c=" << c;
  }
}

TEST(KingStageTables, EveryKindSpansItsRange) {
  struct range_case {
    int stage;
    bool enemy;
    int kind;
    int low, high;
  };
  const range_case ranges[] = {
      {1, false, 0, 392, 775}, {1, true, 0, 430, 770},  {2, false, 0, 55, 770},     {2, true, 0, 89, 1100},
      {1, false, 1, 510, 680}, {1, true, 1, 508, 680},  {2, false, 1, 74, 683},     {2, true, 1, 167, 960},
      {1, false, 2, 112, 350}, {1, true, 2, 108, 380},  {2, false, 2, 10, 420},     {2, true, 2, 6, 550},
      {1, false, 3, 100, 380}, {1, true, 3, 20, 20},    {2, false, 3, 20, 270},     {2, true, 3, 0, 27},
      {1, false, 4, 3, 98},    {1, true, 4, 1, 152},    {2, false, 4, 2, 128},      {2, true, 4, 2, 182},
      {1, false, 5, 1130, 1230}, {1, true, 5, 1130, 1230}, {2, false, 5, 1070, 1230}, {2, true, 5, 1070, 1290},
  };
  for (const range_case& r : ranges) {
    const auto& t = (r.enemy ? enemy_king_stage_table : own_king_stage_table)[r.stage - 1][r.kind];
    int low = t[0][0], high = t[0][0];
    for (const auto& row : t)
      for (int v : row) {
        low = std::min(low, v);
        high = std::max(high, v);
      }
    EXPECT_EQ(low, r.low) << "stage " << r.stage << (r.enemy ? " enemy" : " own") << " kind " << r.kind;
    EXPECT_EQ(high, r.high) << "stage " << r.stage << (r.enemy ? " enemy" : " own") << " kind " << r.kind;
  }
}

TEST(KingSetup, TheSecondPlayerReadsTheRowsTurnedRoundAndStageZeroLeavesAll) {
  kyokumen k = sfen_position("4k4/9/9/9/9/9/9/9/4K4 w - 1");  // a bare king to move: nothing scales
  setup_king_tables(&k, 1);
  for (int kind = 0; kind < KING_TABLE_KIND_COUNT; ++kind)
    for (int r = 0; r < KING_TABLE_ROWS; ++r)
      for (int c = 0; c < KING_TABLE_COLUMNS; ++c) {
        ASSERT_EQ(own_king_table[0][kind][r][c], own_king_stage_table[0][kind][r][c]);
        ASSERT_EQ(own_king_table[1][kind][r][c], own_king_stage_table[0][kind][16 - r][c]);
        ASSERT_EQ(enemy_king_table[1][kind][r][c], enemy_king_stage_table[0][kind][16 - r][c]);
      }
  own_king_table[0][0][8][0] = -1;
  setup_king_tables(&k, 0);
  EXPECT_EQ(own_king_table[0][0][8][0], -1);
}

TEST(KingSetup, ShelterThresholdsAndTheEdgeKing) {
  EXPECT_EQ(shelter_scale(20001), 0.75);
  EXPECT_EQ(shelter_scale(20000), 0.85);
  EXPECT_EQ(shelter_scale(16001), 0.85);
  EXPECT_EQ(shelter_scale(16000), 0.9);
  EXPECT_EQ(shelter_scale(14001), 0.9);
  EXPECT_EQ(shelter_scale(14000), 1.0);
  // A bare king on 19: two missing files and two missing ranks at half
  // weight, the three squares it guards, minus 5 for its own camp.
  kyokumen k = sfen_position("k8/9/9/9/9/9/9/9/8K b - 1");
  EXPECT_EQ(king_shelter(&k, SENTE), 3435);
  kyokumen mirrored = sfen_position("k8/9/9/9/9/9/9/9/8K w - 1");
  EXPECT_EQ(king_shelter(&mirrored, GOTE), 3435);
}

TEST(KingSetup, OnlyTheSideToMovesOwnTableShrinksAndTheEndgameCapsTheKing) {
  // Sente to move behind a thick wall of golds and silvers: a shelter above 20.
  kyokumen k = sfen_position("4k4/9/9/9/9/PPPP5/PSGSG4/GKGS5/LN7 b - 1");
  ASSERT_GT(king_shelter(&k, SENTE), 20000);
  auto ramp = [](int x, int y) { return x == 1 ? -50 : 100 * (10 - y) + (x - 1); };  // rises toward rank 1
  for (int x = 1; x <= 9; ++x)
    for (int y = 1; y <= 9; ++y) senkei_pst[SENTE][PST_OU][x - 1][y - 1] = ramp(x, y);
  setup_king_tables(&k, 2);
  const bool scaled[KING_TABLE_KIND_COUNT] = {true, true, false, false, true, true};
  for (int kind = 0; kind < KING_TABLE_KIND_COUNT; ++kind)
    for (int r = 0; r < KING_TABLE_ROWS; ++r)
      for (int c = 0; c < KING_TABLE_COLUMNS; ++c) {
        int full = own_king_stage_table[1][kind][r][c];
        ASSERT_EQ(own_king_table[SENTE][kind][r][c], scaled[kind] ? static_cast<int>(full * 0.75) : full);
        ASSERT_EQ(own_king_table[GOTE][kind][r][c], own_king_stage_table[1][kind][16 - r][c]);
      }
  // The king on 88 stands at 207: a square n ranks ahead may hold at most
  // 207 + 70n; lower entries, the king's rank and the rank behind it stay.
  for (int x = 1; x <= 9; ++x)
    for (int y = 1; y <= 9; ++y) {
      int expected = y >= 8 ? ramp(x, y) : std::min(ramp(x, y), 207 + 70 * (8 - y));
      EXPECT_EQ(senkei_pst[SENTE][PST_OU][x - 1][y - 1], expected) << x << y;
    }
}

}  // namespace
