// Perft through the game model's rules against published counts: the even
// game to depth 4 and the other reference positions to the depths that run
// in moments (the deeper ones are in the slow suite).
#include <gtest/gtest.h>

#include "model/banmen_perft.h"
#include "model/banmen_sfen.h"
#include "tests/support/perft_cases.h"

namespace {

constexpr uint64_t kFastLimit = 5'000'000;

TEST(BanmenPerft, EvenGameToDepthFour) {
  Banmen position;
  const uint64_t expected[] = {30, 900, 25'470, 719'731};
  for (int depth = 1; depth <= 4; ++depth) EXPECT_EQ(model_perft(position, depth), expected[depth - 1]) << depth;
  EXPECT_EQ(position, Banmen()) << "perft gives the position back";
}

TEST(BanmenPerft, ReferencePositions) {
  const auto cases = read_perft_cases(KORVANE2_TEST_DATA_DIR "/perft.txt");
  ASSERT_FALSE(cases.empty()) << "cannot read the reference counts";
  int run = 0;
  for (const PerftCase& c : cases) {
    if (c.leaves > kFastLimit) continue;
    Banmen position = SfenPosition(c.sfen);
    EXPECT_EQ(model_perft(position, c.depth), c.leaves) << c.sfen << " depth " << c.depth;
    ++run;
  }
  EXPECT_GE(run, 15);
}

}  // namespace
