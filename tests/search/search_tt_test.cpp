// The transposition table: identity by key, ply and origin file, updates that
// keep marks and extensions, the full pool, and shared buckets.
#include <gtest/gtest.h>

#include "search/search_tt.h"

namespace {

// The table and its counters are global, so each test starts from a cleared table; the checks on
// tt_used and tt_store_calls count from zero only because of this.
class SearchTt : public ::testing::Test {
 protected:
  void SetUp() override { tt_clear(); }
};

TEST_F(SearchTt, IdentityIsKeyPlyAndOriginFile) {
  const kyokumen_key_t key{0x12345678u, 0x9abcdef0u};
  // Differs from key in the lowest bit of the second word alone, so a lookup that compared only
  // the first word would wrongly match.
  const kyokumen_key_t other{0x12345678u, 0x9abcdef1u};
  tt_entry* e = tt_store(&key, 3, 7, 0, 0, 1234, KILLER);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(tt_find(&key, 3, 7), e);
  EXPECT_EQ(tt_find(&key, 5, 7), nullptr);
  EXPECT_EQ(tt_find(&key, 3, -2), nullptr);
  EXPECT_EQ(tt_find(&key, 3, 0), nullptr);
  EXPECT_EQ(tt_find(&other, 3, 7), nullptr);
  tt_entry* pass = tt_store(&key, 3, -2, 0, 0, 0, PASS);
  EXPECT_NE(pass, e);
  EXPECT_EQ(tt_find(&key, 3, -2), pass);
  EXPECT_EQ(tt_used, 2);
}

TEST_F(SearchTt, UpdatesKeepMarksAndExtensions) {
  const kyokumen_key_t key{1, 2};
  tt_entry* e = tt_store(&key, 2, 5, TT_MATE, 0, 777, OFFENSE);
  // A value of 0 leaves the mate mark standing, while the extension, best move and category take
  // the new arguments.
  EXPECT_EQ(tt_store(&key, 2, 5, 0, 2, 888, DEFENSE), e);
  EXPECT_EQ(e->value, TT_MATE);
  EXPECT_EQ(e->ext, 2);
  EXPECT_EQ(e->best, 888);
  EXPECT_EQ(e->category, DEFENSE);
  // Zero is not neutral for the best move: it erases 888, whereas the zero value and extension
  // change nothing.
  tt_store(&key, 2, 5, 0, 0, 0, SEEDED_CATEGORY);
  EXPECT_EQ(e->value, TT_MATE);
  EXPECT_EQ(e->ext, 2);
  EXPECT_EQ(e->best, 0);
  EXPECT_EQ(e->category, SEEDED_CATEGORY);
  // A nonzero value does replace the mate mark. Each square is packed as x * 10 + y, so 7,7 gives
  // 77 in the high byte, under its top bit, and 7,6 gives 76 in the low byte.
  const std::uint16_t threat = tt_threat_code(7, 7, 7, 6);
  tt_store(&key, 2, 5, static_cast<std::int16_t>(threat), 0, 0, 0);
  EXPECT_TRUE(tt_is_threat(e->value));
  EXPECT_EQ(e->value & 0xff, 76);
  EXPECT_EQ((e->value >> 8) & 0x7f, 77);
  EXPECT_FALSE(tt_is_threat(TT_MATE));
  EXPECT_EQ(tt_used, 1);
  EXPECT_EQ(tt_store_calls, 4);
}

TEST_F(SearchTt, FullPoolStopsNewEntriesOnly) {
  for (std::uint32_t i = 0; i < TT_POOL_SIZE; ++i) {
    const kyokumen_key_t key{i, i * 7919u};
    ASSERT_NE(tt_store(&key, 1, 1, 0, 0, static_cast<packed_te>(i), OFFENSE), nullptr) << i;
  }
  const kyokumen_key_t fresh{0xfffffff0u, 1};
  EXPECT_EQ(tt_store(&fresh, 1, 1, 0, 0, 5, OFFENSE), nullptr);
  EXPECT_EQ(tt_find(&fresh, 1, 1), nullptr);
  const kyokumen_key_t stored{4242, 4242u * 7919u};
  tt_entry* e = tt_find(&stored, 1, 1);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->best, 4242);
  // Updating a stored key needs no new slot, so it succeeds even with the pool full.
  EXPECT_EQ(tt_store(&stored, 1, 1, TT_MATE, 0, 9, OFFENSE), e);
  EXPECT_EQ(e->value, TT_MATE);
  EXPECT_EQ(tt_used, TT_POOL_SIZE);
  tt_clear();
  EXPECT_EQ(tt_find(&stored, 1, 1), nullptr);
  EXPECT_NE(tt_store(&fresh, 1, 1, 0, 0, 5, OFFENSE), nullptr);
}

TEST_F(SearchTt, KeysSummingToMultiplesShareBucketZero) {
  // The two words are added in 32 bits and reduced modulo 50001: 0xffffffff + 50002 wraps to
  // 50001, and 100001 + 1 is twice 50001, so all four land in bucket 0.
  const kyokumen_key_t keys[] = {{50001u, 0u}, {0xffffffffu, 50002u}, {100001u, 1u}, {0u, 0u}};
  for (const kyokumen_key_t& key : keys) {
    EXPECT_EQ(tt_bucket_of(&key), 0);
    tt_store(&key, 1, 3, 0, 0, static_cast<packed_te>(key.key0), OFFENSE);
  }
  for (const kyokumen_key_t& key : keys) {
    tt_entry* e = tt_find(&key, 1, 3);
    ASSERT_NE(e, nullptr);
    // Each key must find its own move, not that of a bucket neighbour.
    EXPECT_EQ(e->best, static_cast<packed_te>(key.key0));
  }
}

}  // namespace
