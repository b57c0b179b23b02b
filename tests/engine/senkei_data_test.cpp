// Reading the strategy data file: block offsets and both orientations, shown
// by a synthetic file whose every value encodes where it stands, and the
// two-slot cache per side.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "engine/senkei/senkei.h"
#include "engine/senkei/senkei_data.h"
#include "engine/senkei/senkei_file.h"

namespace {

// The value at (strategy, stage, kind, row, column) of the synthetic file.
int encoded(int strategy, int stage, int kind, int row, int column) {
  return strategy * 100000 + stage * 10000 + kind * 1000 + row * 10 + column + 1;
}

std::string synthetic_file(long cut_at = SENKEI_FILE_SIZE) {
  std::string bytes(SENKEI_FILE_MAGIC, SENKEI_MAGIC_SIZE);
  for (int strategy = 0; strategy < SENKEI_COUNT; ++strategy)
    for (int stage = 0; stage < EVAL_STAGE_COUNT; ++stage)
      for (int kind = 0; kind < PST_KIND_COUNT; ++kind)
        for (int row = 0; row < 9; ++row)
          for (int column = 0; column < 9; ++column) {
            auto v = static_cast<std::uint32_t>(encoded(strategy, stage, kind, row, column));
            for (int b = 0; b < 4; ++b) bytes.push_back(static_cast<char>(v >> (8 * b) & 0xFF));
          }
  return bytes.substr(0, static_cast<size_t>(cut_at));
}

class SenkeiData : public testing::Test {
 protected:
  void SetUp() override {
    clear_senkei_cache();
    use_file(synthetic_file());
  }
  void TearDown() override { std::remove(path_.c_str()); }
  void use_file(const std::string& bytes) {
    std::ofstream(path_, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    set_senkei_data_path(path_.c_str());
  }
  int load(int stage, int sente, int gote) {
    const int strategies[2] = {sente, gote};
    return load_senkei_data(stage, strategies);
  }
  // A file of this test's own: ctest runs the tests side by side.
  std::string path_ = testing::TempDir() + "senkei_" + testing::UnitTest::GetInstance()->current_test_info()->name() + ".sdb";
};

TEST_F(SenkeiData, EveryBlockLandsAtItsOffsetInBothOrientations) {
  for (int stage = 0; stage < EVAL_STAGE_COUNT; ++stage)
    for (int strategy = 0; strategy < SENKEI_COUNT; ++strategy) {
      int other = (strategy + 7) % SENKEI_COUNT;
      ASSERT_EQ(load(stage, strategy, other), 0);
      for (int kind = 0; kind < PST_KIND_COUNT; ++kind)
        for (int x = 1; x <= 9; ++x)
          for (int y = 1; y <= 9; ++y) {
            ASSERT_EQ(senkei_pst[0][kind][x - 1][y - 1], encoded(strategy, stage, kind, y - 1, 9 - x));
            ASSERT_EQ(senkei_pst[1][kind][x - 1][y - 1], encoded(other, stage, kind, 9 - y, x - 1));
          }
    }
}

TEST_F(SenkeiData, ABlockAskedAgainComesFromTheCache) {
  ASSERT_EQ(load(1, 3, 5), 0);
  std::remove(path_.c_str());
  senkei_pst[0][PST_OU][4][8] = 0;
  EXPECT_EQ(load(1, 3, 5), 0);
  EXPECT_EQ(senkei_pst[0][PST_OU][4][8], encoded(3, 1, PST_OU, 8, 4));
  EXPECT_EQ(load(1, 3, 6), 1);  // gote's block is not cached and the file is gone
  EXPECT_EQ(senkei_pst[0][PST_OU][4][8], encoded(3, 1, PST_OU, 8, 4));  // sente's fresh table stays
}

TEST_F(SenkeiData, ANewBlockReplacesTheSlotTheRulesName) {
  struct slot_case {
    const char* name;
    int first_stage, second_stage, third_stage;
    int replaced;  // the slot that takes the third block
  };
  const slot_case cases[] = {
      {"both slots stage 0, the new one stage 1", 0, 0, 1, 0},
      {"both slots stage 0, the new one stage 0", 0, 0, 0, 1},
      {"slot 0 at a later stage than the new one", 2, 1, 1, 1},
  };
  for (const slot_case& c : cases) {
    SCOPED_TRACE(c.name);
    clear_senkei_cache();
    ASSERT_EQ(load(c.first_stage, 1, 0), 0);
    ASSERT_EQ(load(c.second_stage, 2, 0), 0);
    EXPECT_EQ(senkei_cache[0][0].strategy, 1);
    EXPECT_EQ(senkei_cache[0][1].strategy, 2);
    ASSERT_EQ(load(c.third_stage, 4, 0), 0);
    EXPECT_EQ(senkei_cache[0][c.replaced].strategy, 4);
    EXPECT_EQ(senkei_cache[0][c.replaced].stage, c.third_stage);
    EXPECT_EQ(senkei_cache[0][1 - c.replaced].strategy, c.replaced == 0 ? 2 : 1);
  }
}

TEST_F(SenkeiData, BadFilesFailAndAShortBlockLeavesNoCacheEntry) {
  use_file(synthetic_file(senkei_block_offset(18, 2) + 100));  // the last block cut short
  EXPECT_EQ(load(2, 18, 0), 1);
  EXPECT_EQ(senkei_cache[0][0].stage, -1);
  EXPECT_EQ(senkei_cache[0][0].strategy, -1);
  EXPECT_EQ(load(2, 17, 0), 0);  // a whole block of the same file still loads

  clear_senkei_cache();
  std::string wrong_magic = synthetic_file();
  wrong_magic[2] = 'X';
  use_file(wrong_magic);
  EXPECT_EQ(load(0, 1, 1), 1);
  set_senkei_data_path((testing::TempDir() + "no_such_file.sdb").c_str());
  EXPECT_EQ(load(0, 1, 1), 1);
  use_file(synthetic_file());
  EXPECT_EQ(load(0, SENKEI_COUNT, 1), 1);  // an id beyond the file's blocks
  EXPECT_EQ(load(3, 1, 1), 1);
  EXPECT_EQ(load(0, 1, 1), 0);
}

}  // namespace
