// Perft of the legal move tree against the public counts: the even-game start
// to depth 5 and the other reference positions, with the last ply counted both
// by making the moves and by reading pins and checks from the tables.
#include "tests/engine/perft_checks.h"

TEST(Perft, ReferenceCountsByMakingEveryMove) { perft_checks::check_cases(0, 1000000, false); }

TEST(Perft, ReferenceCountsCountingTheLastPlyWithoutMaking) { perft_checks::check_cases(0, 20000000, true); }

// The last ply read from the tables must agree with making the moves where pins
// decide: a knight pinned on a diagonal its jump points along by signs, a
// silver pinned on a file, a lance's pin, and a king next to a ranging checker.
TEST(Perft, CountingWithoutMakingAgreesOnPins) {
  const char* positions[] = {
      "9/9/4k4/9/6b2/9/4N4/9/2K6 b - 1",
      "9/4r4/9/9/6k2/9/4S4/9/4K4 b - 1",
      "4k4/4l4/9/9/9/9/4G4/9/4K4 b P 1",
      "4k4/9/9/9/4r4/9/9/9/4K4 b - 1",
  };
  for (const char* sfen : positions) {
    kyokumen k;
    ASSERT_TRUE(sfen_to_kyokumen(sfen, &k));
    EXPECT_EQ(perft(&k, 1, true), perft(&k, 1, false)) << sfen;
    EXPECT_EQ(perft(&k, 2, true), perft(&k, 2, false)) << sfen;
  }
}
