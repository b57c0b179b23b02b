// The test-support SFEN reader: positions set up through the set-up sequence
// read back unchanged, and bad text is refused with a reason.
#include <gtest/gtest.h>

#include "engine/kyokumen_compare.h"
#include "engine/kyokumen_sfen.h"
#include "tests/support/perft_cases.h"

namespace {

TEST(SfenSetup, ReferencePositionsReadBackUnchanged) {
  auto cases = read_perft_cases(std::string(KORVANE2_TEST_DATA_DIR) + "/perft.txt");
  ASSERT_FALSE(cases.empty());
  for (const PerftCase& c : cases) {
    kyokumen k;
    ASSERT_TRUE(sfen_to_kyokumen(c.sfen, &k)) << c.sfen;
    // The text is compared as a whole, so the reference file must write each position just as
    // kyokumen_to_sfen prints it.
    EXPECT_EQ(kyokumen_to_sfen(&k), c.sfen);
    EXPECT_EQ(incremental_difference(k), "") << c.sfen;
  }
  // The start position is built in two independent ways, from text and by kyokumen_init, and both
  // must give the same result.
  kyokumen start, init;
  ASSERT_TRUE(sfen_to_kyokumen(SFEN_HIRATE, &start));
  kyokumen_init(&init);
  EXPECT_EQ(kyokumen_difference(start, init), "");
}

TEST(SfenSetup, BadTextIsRefusedWithAReason) {
  // Reasons are compared word for word, so rewording a message in the reader means changing it
  // here. Each text aims at one rule and keeps clear of the others: 4KK3 still fills 4 + 1 + 1 + 3
  // = 9 squares, so the second king is refused and not the width, while LNSGKGSN has only 8.
  const std::pair<const char*, const char*> cases[] = {
      {"lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL", "an SFEN needs a board, a side and hands"},
      {"lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL x - 1", "the side to move must be 'b' or 'w'"},
      {"lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSN b - 1", "the board does not hold 9 ranks of 9 squares"},
      {"4k4/9/9/9/9/9/9/9/4K4/9 b - 1", "more than 9 ranks"},
      {"4k4/9/9/9/9/9/9/9/4KK3 b - 1", "too many pieces 'K'"},
      {"4k4/9/9/9/9/9/9/9/4K+G3 b - 1", "piece 'G' cannot be promoted"},
      {"4k4/9/9/9/9/9/9/9/4K4 b 3R 1", "too many pieces of kind 'R'"},
      {"4k4/9/9/9/9/9/9/9/4K4 b K 1", "unexpected character 'K' in the hands"},
      {"4k4/9/9/9/9/9/9/9/4X4 b - 1", "unexpected character 'X' on the board"},
  };
  for (auto [sfen, reason] : cases) {
    kyokumen k;
    std::string error;
    EXPECT_FALSE(sfen_to_kyokumen(sfen, &k, &error)) << sfen;
    EXPECT_EQ(error, reason) << sfen;
  }
}

}  // namespace
