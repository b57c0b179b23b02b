// The search-path and game-history tables.
#include <gtest/gtest.h>

#include "engine/do_te.h"
#include "engine/engine_random.h"
#include "engine/history_table.h"
#include "engine/path_table.h"
#include "engine/kyokumen_sfen.h"

namespace {

// The second member is n itself, so different n never give equal keys. The product wraps modulo
// 2^32: n = 2 gives 1013904226.
kyokumen_key_t key_of(std::uint32_t n) { return {n * 2654435761u, n}; }
// Returns the table's own result: 0 when the entry was stored, 1 when the table is full.
int push(std::uint32_t n, int a) {
  kyokumen_key_t key = key_of(n);
  return push_path_position(&key, a, 0);
}

// A position with the gote king on 51, the sente king on square index sq (not
// 51's) and gote holding pawns pawns: distinct for each pair.
kyokumen kings_and_pawns(int sq, int pawns) {
  kyokumen k;
  kyokumen_clear_pieces(&k);
  // The king's piece id equals its side's number, so koma[GOTE] and ban[5][1] must name each
  // other.
  k.koma[GOTE] = {5, 1, static_cast<koma_code>(OU | GOTE_MASK)};
  k.ban[5][1] = GOTE;
  // Squares are numbered file by file from 0: sq 36 is file 5, rank 1, and sq 80 is file 9, rank
  // 9.
  int x = sq / 9 + 1, y = sq % 9 + 1;
  k.koma[SENTE] = {static_cast<std::int8_t>(x), static_cast<std::int8_t>(y), static_cast<koma_code>(OU | SENTE_MASK)};
  k.ban[x][y] = SENTE;
  k.mochigoma[GOTE][FU] = static_cast<std::uint8_t>(pawns);
  kyokumen_finish_setup(&k);
  return k;
}

TEST(PathTable, PushFindAndPopByMark) {
  clear_path_table();
  for (std::uint32_t n = 0; n < 10; ++n) ASSERT_EQ(push(n, static_cast<int>(n)), 0);
  kyokumen_key_t five = key_of(5);
  ASSERT_NE(find_path_position(&five), nullptr);
  EXPECT_EQ(find_path_position(&five)->a, 5);
  // The argument is the count to return to, not the number to remove: entries 0 to 3 stay, so key
  // 3 is the last one still found.
  pop_path_positions(4);
  EXPECT_EQ(path_count, 4);
  EXPECT_EQ(find_path_position(&five), nullptr);
  kyokumen_key_t three = key_of(3);
  EXPECT_NE(find_path_position(&three), nullptr);
}

TEST(PathTable, FullTableRefusesAndPopAboveTheCountChangesNothing) {
  clear_path_table();
  for (std::uint32_t n = 0; n < PATH_TABLE_SIZE; ++n) ASSERT_EQ(push(n, 0), 0);
  kyokumen_key_t extra = key_of(100000);
  // A refused push must leave both the count and the lookups as they were.
  EXPECT_EQ(push_path_position(&extra, 0, 0), 1);
  EXPECT_EQ(path_count, PATH_TABLE_SIZE);
  EXPECT_EQ(find_path_position(&extra), nullptr);
  pop_path_positions(10);
  pop_path_positions(20);  // above the count: the table keeps its 10 entries
  EXPECT_EQ(path_count, 10);
  // The key refused earlier goes in once popping has made room, as entry 11.
  ASSERT_EQ(push_path_position(&extra, 7, 0), 0);
  EXPECT_EQ(path_count, 11);
  EXPECT_EQ(find_path_position(&extra)->a, 7);
}

class HistoryTable : public ::testing::Test {
 protected:
  // The history table is global, so it is emptied before each test, or counts would carry over
  // from the one before.
  void SetUp() override {
    seed_random(99);
    init_hash_keys();
    clear_history_table();
  }
};

TEST_F(HistoryTable, CountsRepetitionsPerSideToMove) {
  kyokumen sente, gote;
  ASSERT_TRUE(sfen_to_kyokumen("4k4/9/9/9/9/9/9/9/4K4 b - 1", &sente));
  ASSERT_TRUE(sfen_to_kyokumen("4k4/9/9/9/9/9/9/9/4K4 w - 1", &gote));
  add_history_position(&sente);
  add_history_position(&gote);
  add_history_position(&sente);
  kyokumen_key_t key;
  kyokumen_key(&sente, &key);
  ASSERT_NE(find_history_position(&key, SENTE), nullptr);
  EXPECT_EQ(find_history_position(&key, SENTE)->count, 2);
  // The key computed from sente's position also finds gote's entry, so the key leaves out the side
  // to move and the lookup needs it as a separate argument. Three additions therefore give two
  // entries.
  EXPECT_EQ(find_history_position(&key, GOTE)->count, 1);
  EXPECT_EQ(history_count, 2);
}

TEST_F(HistoryTable, FullTableStillCountsPositionsItHolds) {
  kyokumen k;
  kyokumen_init(&k);
  add_history_position(&k);
  // Fill the rest of the pool with distinct positions.
  for (int n = 0; history_count < HISTORY_TABLE_SIZE; ++n) {
    // Runs through the 80 squares other than 51's by stepping over that index, and adds a pawn
    // after each full round: n = 35 gives square 35, n = 36 gives 37, and n = 165 gives square 5
    // with two pawns.
    int sq = n % 80 >= square_index(5, 1) ? n % 80 + 1 : n % 80;
    kyokumen filler = kings_and_pawns(sq, n / 80);
    add_history_position(&filler);
  }
  // The start position went in before the filling, so a full table only has to raise its count to
  // 2.
  add_history_position(&k);
  kyokumen_key_t key;
  kyokumen_key(&k, &key);
  EXPECT_EQ(find_history_position(&key, SENTE)->count, 2);
  kyokumen other;
  ASSERT_TRUE(sfen_to_kyokumen("4k4/9/9/9/9/9/9/9/4K4 w - 1", &other));
  add_history_position(&other);
  kyokumen_key(&other, &key);
  // A position new to a full table is dropped, and its lookup gives null.
  EXPECT_EQ(find_history_position(&key, GOTE), nullptr);
}

}  // namespace
