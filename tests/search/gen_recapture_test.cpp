// Recaptures on the last move's square: cheapest capturer first, every capture
// of an undefended square, the stop at a clearly losing first capture, and the
// promotion rule of captures.
#include <gtest/gtest.h>

#include "search/gen/gen_recapture.h"
#include "tests/search/stage_generator_checks.h"

namespace {

// Each row gives a board, the square (x, y) to recapture on and the USI moves in the exact order
// they must come out. The loop turns the row into a position, lets gen_recapture_te fill an array,
// and checks the result as an ordered list, as a linked chain and as moves of that position, then
// checks that the position came back unchanged.
struct recapture_case {
  const char* what;
  const char* sfen;
  int x, y;
  std::vector<std::string> expected;
};

TEST(GenRecaptureTe, CapturesInAttackerOrderUntilTheExchangeTurnsBad) {
  const recapture_case cases[] = {
      {"undefended: pawn, gold, bishop in list order", "4k4/9/9/9/4s4/4PG3/9/1B7/4K4 b - 1", 5, 5,
       {"5f5e", "4f5e", "8h5e"}},
      {"undefended: a losing exchange does not matter", "4k4/9/9/9/4p4/9/9/1B7/K3R4 b - 1", 5, 5, {"8h5e", "5i5e"}},
      {"defended: the bishop's capture loses, the rook behind it is not tried", "4k4/9/9/4gs3/4p4/9/9/1B7/K3R4 b - 1",
       5, 5, {}},
      {"defended: a good first capture is kept", "4k4/9/9/4g4/4s4/4P4/9/9/K8 b - 1", 5, 5, {"5f5e"}},
      {"in the zone the silver promotes, the gold cannot", "4k4/9/5s3/5SG2/9/9/9/9/4K4 b - 1", 4, 3,
       {"4d4c+", "3d4c"}},
      {"gote captures toward rank 9", "4k4/9/9/9/9/9/5g3/5S3/4K4 w - 1", 4, 8, {"4g4h"}},
  };
  for (const recapture_case& c : cases) {
    SCOPED_TRACE(c.what);
    kyokumen k = sfen_position(c.sfen);
    const kyokumen before = k;
    te moves[256];
    // Starts at -1, so a generator that forgets to write the count on an empty result fails
    // instead of passing as zero.
    int count = -1;
    te* head = gen_recapture_te(&k, &count, c.x, c.y, moves);
    EXPECT_EQ(usi_moves(moves, count), c.expected);
    expect_linked(head, moves, count);
    expect_moves_of_position(k, moves, count);
    EXPECT_TRUE(same_position(k, before));
  }
}

// The first row of the table above has three captures on 5e, so a capacity of 2 cuts the list
// short.
TEST(GenRecaptureTe, NeverWritesBeyondItsCapacity) {
  kyokumen k = sfen_position("4k4/9/9/9/4s4/4PG3/9/1B7/4K4 b - 1");
  te moves[3] = {};
  // 77 is no board file; it marks the slot just past the capacity, and a third move written there
  // would overwrite it.
  moves[2].from_x = 77;
  int count = 0;
  gen_recapture_te(&k, &count, 5, 5, moves, 2);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(moves[2].from_x, 77);
}

}  // namespace
