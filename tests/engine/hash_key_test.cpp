// The engine's random numbers and position keys.
#include <gtest/gtest.h>

#include "engine/do_te.h"
#include "engine/engine_random.h"
#include "engine/hash_key.h"
#include "engine/kyokumen_sfen.h"

namespace {

TEST(EngineRandom, LinearCongruentialSequence) {
  // In a linear congruential step the multiplier has no effect on a state of 0, so the first
  // number is the additive constant alone.
  seed_random(0);
  EXPECT_EQ(lcg_next(), 65537u);
  EXPECT_EQ(lcg_next(), 0x6627660Eu);
  // The value returned is the whole new state, with no bits cut off.
  EXPECT_EQ(random_state, 0x6627660Eu);
}

TEST(HashKeys, TableIsFilledInEntryOrderWithMaskedThirdWord) {
  seed_random(0);
  init_hash_keys();
  EXPECT_EQ(hash_key_table[0].w0, 65537u);
  EXPECT_EQ(hash_key_table[0].w1, 0x6627660Eu);
  seed_random(0);
  // Skips the two numbers that went into w0 and w1, so the next one is the raw value of w2. The
  // mask keeps its upper 9 bits, and the loop below checks that the lower 23 are zero throughout
  // the table.
  lcg_next(), lcg_next();
  EXPECT_EQ(hash_key_table[0].w2, lcg_next() & 0xff800000u);
  for (const hash_key_entry& e : hash_key_table) ASSERT_EQ(e.w2 & 0x007fffffu, 0u);
}

class KyokumenKey : public ::testing::Test {
 protected:
  // Keys depend on the random table, so it is refilled from a fixed seed before each test.
  void SetUp() override {
    seed_random(4242);
    init_hash_keys();
  }
};

TEST_F(KyokumenKey, SideToMoveIsNotPartOfTheKey) {
  // Board and hands are identical; only the side to move differs.
  kyokumen sente, gote;
  ASSERT_TRUE(sfen_to_kyokumen("4k4/9/9/9/9/9/9/9/4K4 b RP2p 1", &sente));
  ASSERT_TRUE(sfen_to_kyokumen("4k4/9/9/9/9/9/9/9/4K4 w RP2p 1", &gote));
  kyokumen_key_t a, b;
  kyokumen_key(&sente, &a);
  kyokumen_key(&gote, &b);
  EXPECT_EQ(a, b);
}

TEST_F(KyokumenKey, PassKeepsTheKeyAndHandCountsChangeIt) {
  kyokumen k;
  ASSERT_TRUE(sfen_to_kyokumen("4k4/9/9/9/9/9/9/9/4K4 b P 1", &k));
  kyokumen_key_t key, after;
  kyokumen_key(&k, &key);
  te pass{};
  pass.from_x = TE_PASS_X;
  update_key_before_te(&k, &key, &pass, &after);
  EXPECT_EQ(after, key);
  // A pass moves no piece, so the same k can stand for the position after it, and do_te is not
  // needed before this call.
  update_key_after_te(&k, &key, &pass, &after);
  EXPECT_EQ(after, key);
  kyokumen empty_hand;
  ASSERT_TRUE(sfen_to_kyokumen("4k4/9/9/9/9/9/9/9/4K4 b - 1", &empty_hand));
  kyokumen_key(&empty_hand, &after);
  EXPECT_NE(after, key);
}

}  // namespace
