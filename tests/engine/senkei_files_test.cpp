// The strategy data file the build makes: complete, readable block by block,
// and holding the preferences each strategy stands for.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/senkei/senkei.h"
#include "engine/senkei/senkei_data.h"
#include "engine/senkei/senkei_file.h"

namespace {

// Lives as long as the test program, so the pointer handed to set_senkei_data_path stays valid
// throughout.
const std::string data_file = std::string(KORVANE2_HOME_DIR) + "/data/k9_0.sdb";

// senkei_pst[0] of (stage, strategy) at the square written as file and rank.
int entry(int stage, int strategy, int kind, int square) {
  // Both sides ask for the same strategy because only side 0 is read. Each load overwrites the
  // shared senkei_pst, so the entry is returned by value and two calls can be compared in one
  // expression. Square 68 becomes indices [5][7]. A failed load is reported, but the function
  // still returns what the table holds.
  const int strategies[2] = {strategy, strategy};
  EXPECT_EQ(load_senkei_data(stage, strategies), 0);
  return senkei_pst[0][kind][square / 10 - 1][square % 10 - 1];
}

class SenkeiFile : public testing::Test {
 protected:
  void SetUp() override {
    // The cache answers without opening the file, so a block left by an earlier test with another
    // path would hide what this file holds.
    clear_senkei_cache();
    set_senkei_data_path(data_file.c_str());
  }
};

TEST_F(SenkeiFile, EveryBlockIsThereForBothSides) {
  ASSERT_TRUE(std::filesystem::exists(data_file)) << data_file;
  // An exact size also rules out extra bytes after the last block, which loading the blocks one by
  // one need not notice.
  EXPECT_EQ(std::filesystem::file_size(data_file), static_cast<std::uintmax_t>(SENKEI_FILE_SIZE));
  for (int stage = 0; stage < EVAL_STAGE_COUNT; ++stage)
    for (int strategy = 0; strategy < SENKEI_COUNT; ++strategy) {
      // Pairing each strategy with the next, and the last with 0, has every block read once for
      // sente and once for gote, with different blocks on the two sides of a call.
      const int strategies[2] = {strategy, (strategy + 1) % SENKEI_COUNT};
      ASSERT_EQ(load_senkei_data(stage, strategies), 0) << stage << " " << strategy;
    }
  // The second player reads the same diagram turned round.
  const int both[2] = {SENKEI_IYAGURA, SENKEI_IYAGURA};
  ASSERT_EQ(load_senkei_data(0, both), 0);
  // Turning the board takes file x to 10 - x and rank y to 10 - y, which is 9 - x and 9 - y as
  // indices: sente's 88 at [7][7] must equal gote's 22 at [1][1].
  for (int kind = 0; kind < PST_KIND_COUNT; ++kind)
    for (int x = 1; x <= 9; ++x)
      for (int y = 1; y <= 9; ++y) ASSERT_EQ(senkei_pst[0][kind][x - 1][y - 1], senkei_pst[1][kind][9 - x][9 - y]);
}

TEST_F(SenkeiFile, StrategiesPreferTheirCastlesAndRookFiles) {
  struct preference {
    const char* name;
    int stage, strategy, kind;
    int better, worse;  // squares
  };
  const preference preferences[] = {
      {"矢倉: the king to 88", 0, SENKEI_IYAGURA, PST_OU, 88, 59},
      {"矢倉: the silver to 77", 0, SENKEI_IYAGURA, PST_GI, 77, 79},
      {"矢倉: the gold to 67", 0, SENKEI_IYAGURA, PST_KI, 67, 49},
      {"角換わり: the king to 79", 0, SENKEI_KAKUGAWARI, PST_OU, 79, 59},
      {"角換わり: the silver sits on 56", 0, SENKEI_KAKUGAWARI, PST_GI, 56, 39},
      {"四間飛車: the rook to 68", 0, SENKEI_SHIKEN_MINO, PST_HI, 68, 28},
      {"四間飛車: the king to 28", 0, SENKEI_SHIKEN_MINO, PST_OU, 28, 59},
      {"美濃: the silver to 38", 0, SENKEI_SHIKEN_MINO, PST_GI, 38, 39},
      {"向かい飛車: the rook to 88", 0, SENKEI_SEME_MUKAI, PST_HI, 88, 28},
      {"舟囲い: the king to 78", 0, SENKEI_FUNAGAKOI_KYUSEN, PST_OU, 78, 59},
      {"相振り: the rook to the left", 0, SENKEI_AIFURI_KINMUSOU, PST_HI, 78, 28},
      {"左美濃: the silver to 78", 0, SENKEI_HIDARI_MINO, PST_GI, 78, 79},
      {"居飛車穴熊: the king to 99", 0, SENKEI_IBIANA, PST_OU, 99, 88},
      {"振り飛車穴熊: the king to 19", 0, SENKEI_FURI_ANAGUMA, PST_OU, 19, 28},
      {"中住まい: the king to 58", 0, SENKEI_NAKAZUMAI, PST_OU, 58, 78},
      {"中飛車: the rook to 58", 0, SENKEI_RIKISEN_NAKABISHA, PST_HI, 58, 28},
      {"右玉: the king to 38", 0, SENKEI_MIGIGYOKU, PST_OU, 38, 78},
      {"飛車落下手: the rook to 48", 0, SENKEI_HISHA_SHITATE, PST_HI, 48, 28},
      {"middle game: the castle holds", 1, SENKEI_IYAGURA, PST_OU, 88, 59},
      {"endgame: the king enters the enemy's camp", 2, SENKEI_IYAGURA, PST_OU, 52, 56},
  };
  // The better square must lead by at least 6, so a tie or a difference of a few points fails.
  for (const preference& p : preferences)
    EXPECT_GT(entry(p.stage, p.strategy, p.kind, p.better), entry(p.stage, p.strategy, p.kind, p.worse) + 5) << p.name;
}

TEST_F(SenkeiFile, OpeningKnightsAndLancesSitOnTheScaleTheAdjustmentsUse) {
  for (int strategy = 0; strategy < SENKEI_COUNT; ++strategy) {
    // The bounds are inclusive: -175 to -135 for the knight, -210 to -170 for the lance. The
    // adjustment tests work with values of this size, such as -190 for the lance on 19. By stage 1
    // the knight's large penalty is gone.
    EXPECT_NEAR(entry(0, strategy, PST_KE, 29), -155, 20) << strategy;
    EXPECT_NEAR(entry(0, strategy, PST_KY, 19), -190, 20) << strategy;
    EXPECT_NEAR(entry(1, strategy, PST_KE, 29), 0, 20) << strategy;
  }
}

}  // namespace
