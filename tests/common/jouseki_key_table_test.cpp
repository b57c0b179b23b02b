/*
 * Pins the book key table by a running sum and checks that the board and hand index functions meet
 * without a gap up to the table's last entry.
 */
#include "common/jouseki_key_table.h"

#include <gtest/gtest.h>

#include <set>

// The books are keyed with this table: any change to a value breaks every book.
TEST(JousekiKeyTable, ValuesArePinned) {
  uint64_t sum = 0;
  for (int i = 0; i < kJousekiKeyCount; ++i) {
    // Multiplying before each addition makes the sum depend on order, so exchanged entries show up
    // too.
    sum = sum * 1000003u + jouseki_key_table[i].key0;
    sum = sum * 1000003u + jouseki_key_table[i].key1;
  }
  EXPECT_EQ(sum, 11422113969009100943ull);
}

TEST(JousekiKeyTable, LayoutAndDistinctKeys) {
  EXPECT_EQ(jouseki_board_index(27, 8, 8), 2267);
  EXPECT_EQ(jouseki_hand_index(0, 0, 1), 2268);
  EXPECT_EQ(jouseki_hand_index(1, 6, 18), kJousekiKeyCount - 1);
  for (int side = 0; side < 2; ++side)
    for (int kind = 0; kind < 6; ++kind)
      EXPECT_EQ(jouseki_hand_index(side, kind, kJousekiHandMax[kind]) + 1, kJousekiHandBase[side][kind + 1]);
  EXPECT_EQ(jouseki_hand_index(0, 6, 18) + 1, kJousekiHandBase[1][0]);

  // Entries may share one half but not both.
  std::set<uint64_t> seen;
  for (const JousekiKey& k : jouseki_key_table) seen.insert((uint64_t(k.key1) << 32) | k.key0);
  EXPECT_EQ(seen.size(), size_t(kJousekiKeyCount));
}
