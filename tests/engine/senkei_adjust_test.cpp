// Tailoring the piece-square tables to the root position: the strategies'
// square rules (both orientations, set and add, the rule chains) and the
// endgame brake on an advancing king.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/senkei/senkei.h"
#include "engine/senkei/senkei_adjust.h"
#include "engine/kyokumen_sfen.h"

namespace {

kyokumen position(const std::string& sfen) {
  kyokumen k;
  std::string error;
  EXPECT_TRUE(sfen_to_kyokumen(sfen, &k, &error)) << error;
  return k;
}

struct entry_change {
  int side, kind, square;  // square as file and rank on the board
  int before, after;
  bool operator==(const entry_change&) const = default;
};

// The entries adjust_senkei_pst changes, from tables that start at `base`.
std::vector<entry_change> changes(const std::string& sfen, int stage, int sente, int gote, int base = 0) {
  kyokumen k = position(sfen);
  for (auto& side : senkei_pst)
    for (auto& kind : side)
      for (auto& file : kind)
        for (int& v : file) v = base;
  const int strategies[2] = {sente, gote};
  adjust_senkei_pst(&k, stage, strategies);
  std::vector<entry_change> out;
  for (int side = 0; side < 2; ++side)
    for (int kind = 0; kind < PST_KIND_COUNT; ++kind)
      for (int x = 1; x <= 9; ++x)
        for (int y = 1; y <= 9; ++y)
          if (senkei_pst[side][kind][x - 1][y - 1] != base) out.push_back({side, kind, 10 * x + y, base, senkei_pst[side][kind][x - 1][y - 1]});
  return out;
}

bool changed(const std::vector<entry_change>& list, int side, int kind, int square, int after) {
  for (const entry_change& c : list)
    if (c.side == side && c.kind == kind && c.square == square) return c.after == after;
  return false;
}
bool untouched(const std::vector<entry_change>& list, int side, int kind, int square) {
  for (const entry_change& c : list)
    if (c.side == side && c.kind == kind && c.square == square) return false;
  return true;
}

const char* const BARE = "4k4/9/9/9/9/9/9/9/4K4 b - 1";

TEST(SenkeiAdjust, TheUndecidedStrategyActsOnlyInTheOpeningWithTheKingOffCentre) {
  EXPECT_TRUE(changes(BARE, 0, 0, 0).empty());
  EXPECT_TRUE(changes("4k4/9/9/9/9/9/9/2K6/9 b - 1", 1, 0, 0).empty());
  // Sente's king on 78: pawns on files 6 to 8, the far lance and knights on files 1 to 5.
  auto left = changes("4k4/9/9/9/9/9/9/2K6/9 b - 1", 0, 0, 0);
  EXPECT_TRUE(changed(left, 0, PST_FU, 77, 10));
  EXPECT_TRUE(changed(left, 0, PST_FU, 65, 1));
  EXPECT_TRUE(untouched(left, 0, PST_FU, 57));
  EXPECT_TRUE(changed(left, 0, PST_KY, 12, -241));
  EXPECT_TRUE(changed(left, 0, PST_KY, 19, -190));
  EXPECT_TRUE(changed(left, 0, PST_KE, 13, -279));
  EXPECT_TRUE(changed(left, 0, PST_KE, 55, -150));
  EXPECT_TRUE(untouched(left, 0, PST_KE, 65));
  EXPECT_EQ(left.size(), 3u * 2 + 3 + 8 + 7 + 4 * 7);
  // Gote's king on 32 (its own view 78): the same rules on the turned board.
  EXPECT_TRUE(changes("9/9/9/9/9/9/9/9/4K4 b - 1", 0, 0, 0).empty());  // gote has no king
  auto mirrored = changes("9/6k2/9/9/9/9/9/9/4K4 b - 1", 0, 0, 0);
  EXPECT_TRUE(changed(mirrored, 1, PST_KY, 98, -241));
  EXPECT_TRUE(changed(mirrored, 1, PST_FU, 33, 10));
}

TEST(SenkeiAdjust, RulesReadTheirSquaresOnTheBoardTurnedForGote) {
  // 居矢倉 for gote with its silver on 71 (its own 39): rook entries on files
  // 1 to 7 by ranks 1 to 6 fall by 20, and its silver on 62 (own 48) gains 3.
  auto list = changes("lnsgkg1nl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL b - 1", 1, 0, SENKEI_IYAGURA);
  EXPECT_TRUE(changed(list, 1, PST_HI, 11, -20));
  EXPECT_TRUE(changed(list, 1, PST_HI, 76, -20));
  EXPECT_TRUE(untouched(list, 1, PST_HI, 86));
  EXPECT_TRUE(untouched(list, 1, PST_HI, 77));
  EXPECT_TRUE(changed(list, 1, PST_GI, 62, 3));
  // Its rule on the other side's table: gote's own 83..85 are sente's pawn entries on 27..25.
  EXPECT_TRUE(changed(list, 0, PST_FU, 27, -60));
  EXPECT_TRUE(changed(list, 0, PST_FU, 25, -60));
  EXPECT_TRUE(untouched(list, 0, PST_FU, 24));
}

TEST(SenkeiAdjust, RuleChainsAndFixedValues) {
  // 四間美濃, king on 48 and rook still on 28: pawn 57 gains 12 and the last
  // rule (pawns on rank 7) is skipped.
  auto skipped = changes("4k4/9/9/9/9/9/9/5K1R1/9 b - 1", 0, SENKEI_SHIKEN_MINO, 0);
  EXPECT_TRUE(changed(skipped, 0, PST_FU, 57, 12));
  EXPECT_TRUE(untouched(skipped, 0, PST_FU, 97));
  auto last = changes("4k4/9/9/9/9/9/9/7R1/4K4 b - 1", 0, SENKEI_SHIKEN_MINO, 0);
  EXPECT_TRUE(changed(last, 0, PST_FU, 97, 5));
  // rook home sets values rather than adding: from a base of 7 they become -5, -10.
  auto set = changes("4k4/9/9/9/9/9/9/7R1/4K4 b - 1", 0, SENKEI_FURI_ANAGUMA, 0, 7);
  EXPECT_TRUE(changed(set, 0, PST_KI, 78, -5));
  EXPECT_TRUE(changed(set, 0, PST_GI, 48, -10));
  EXPECT_TRUE(changed(set, 0, PST_OU, 38, -10));
  // 攻向飛車: a knight on 85 is set to -320 when its pawn on 87 and a silver guard 85.
  auto knight = changes("4k4/9/9/9/9/9/1S7/1P7/4K4 b - 1", 0, SENKEI_SEME_MUKAI, 0);
  EXPECT_TRUE(untouched(knight, 0, PST_KE, 85));
  auto guarded = changes("4k4/9/9/9/9/1S7/1P7/9/4K4 b - 1", 0, SENKEI_SEME_MUKAI, 0);
  EXPECT_TRUE(changed(guarded, 0, PST_KE, 85, -320));
}

TEST(SenkeiAdjust, TheEndgameHoldsBackAKingFacingTheEnemy) {
  // Gote's gold and silvers in front of sente's king on 28: V < 0.
  const char* facing = "4k4/9/9/9/6sgs/9/9/7K1/9 b - 1";
  auto list = changes(facing, 2, 0, 0, 0);
  // The castle square 28 holds 0: rank 7 falls to -150, 6 to -300, 5 to -450, on every file.
  EXPECT_TRUE(changed(list, 0, PST_OU, 17, -150));
  EXPECT_TRUE(changed(list, 0, PST_OU, 96, -300));
  EXPECT_TRUE(changed(list, 0, PST_OU, 55, -450));
  EXPECT_EQ(list.size(), 27u);
  // Entries already below their cap keep their values.
  kyokumen k = position(facing);
  for (auto& file : senkei_pst[0][PST_OU])
    for (int& v : file) v = -1000;
  senkei_pst[0][PST_OU][1][7] = 0;  // the castle square 28
  const int none[2] = {0, 0};
  adjust_senkei_pst(&k, 2, none);
  for (int x = 1; x <= 9; ++x)
    for (int y = 1; y <= 9; ++y) EXPECT_EQ(senkei_pst[0][PST_OU][x - 1][y - 1], x == 2 && y == 8 ? 0 : -1000);
  struct quiet_case {
    const char* name;
    const char* sfen;
  };
  const quiet_case quiet[] = {
      {"own pieces in front", "4k4/9/9/9/6SGS/9/9/7K1/9 b - 1"},
      {"the king already advanced", "4k4/9/9/9/6sgs/7K1/9/9/9 b - 1"},
      {"the side not to move", "4k4/9/9/9/6sgs/9/9/7K1/9 w - 1"},
  };
  for (const quiet_case& q : quiet) {
    auto none = changes(q.sfen, 2, 0, 0, 0);
    for (const entry_change& c : none) EXPECT_NE(c.side, 0) << q.name;
  }
}

}  // namespace
