// Every generator stops at the capacity its caller gives and writes nothing beyond it.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/gen_all_te.h"
#include "engine/gen_oute.h"
#include "engine/gen_oute_nige.h"
#include "engine/kyokumen_sfen.h"

namespace {

TEST(GeneratorCapacity, NoGeneratorWritesPastItsCapacity) {
  using linked_generator = te* (*)(const kyokumen*, int*, te*, int);
  struct generator_case {
    const char* name;
    linked_generator gen;
    const char* sfen;  // a position with more moves of the kind than the capacity
    bool fills;        // false for the filter that keeps only some of what fitted
  };
  const generator_case cases[] = {
      {"gen_all_te", gen_all_te, SFEN_HIRATE, true},
      {"gen_oute", gen_oute, "4k4/9/9/9/9/9/9/9/4K4 b RBG 1", true},
      {"gen_oute_nige", gen_oute_nige, "8k/9/9/9/4r4/9/9/3G5/4K4 b SBP 1", true},
      {"gen_oute_nige_search", gen_oute_nige_search, "8k/9/9/9/4r4/9/9/3G5/4K4 b SBP 1", true},
      {"gen_gyaku_oute", gen_gyaku_oute, "4k4/9/9/9/4r4/9/9/3G5/4K4 b SBLP 1", false},
  };
  constexpr int capacity = 2;
  for (const generator_case& c : cases) {
    SCOPED_TRACE(c.name);
    kyokumen k;
    ASSERT_TRUE(sfen_to_kyokumen(c.sfen, &k));
    te list[8];
    std::memset(list, 0x5a, sizeof list);
    te untouched;
    std::memset(&untouched, 0x5a, sizeof untouched);
    int n = -1;
    te* head = c.gen(&k, &n, list, capacity);
    EXPECT_LE(n, capacity);
    if (c.fills) {
      EXPECT_EQ(n, capacity);
      EXPECT_EQ(head, list);
    }
    for (int i = capacity; i < 8; ++i) EXPECT_EQ(std::memcmp(&list[i], &untouched, sizeof untouched), 0) << i;
  }
  kyokumen k;
  kyokumen_init(&k);
  te piece[8];
  std::memset(piece, 0x5a, sizeof piece);
  EXPECT_EQ(gen_piece_te(&k, 8, 8, piece, 1), 0);  // the bishop cannot move at the start
  EXPECT_EQ(gen_piece_te(&k, 2, 8, piece, 1), 1);  // the rook can, but only one fits
}

}  // namespace
