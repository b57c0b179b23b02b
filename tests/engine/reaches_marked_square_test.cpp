// The exchange-mode filter: moves onto or against the squares the previous
// tracked move changed, and the drop and ray tests of the exchange key.
#include <gtest/gtest.h>

#include "engine/do_te.h"
#include "engine/kiki_change.h"
#include "engine/reaches_marked_square.h"
#include "engine/kyokumen_sfen.h"

namespace {

// The key packs two squares into its low 16 bits, four bits per coordinate: file then rank of the
// first in bits 0 to 7, of the second in bits 8 to 15. So first_square(9, 5) is 0x59 and
// second_square(9, 9) is 0x9900, and the two can be or-ed together.
constexpr std::uint32_t first_square(int x, int y) { return static_cast<std::uint32_t>(x | y << 4); }
constexpr std::uint32_t second_square(int x, int y) { return static_cast<std::uint32_t>(x << 8 | y << 12); }

class ReachesMarkedSquare : public ::testing::Test {
 protected:
  void SetUp() override {
    init_mark_pools();
    ASSERT_TRUE(sfen_to_kyokumen("4k4/9/9/9/9/9/9/9/L3K4 w RGP 1", &k));
    ASSERT_TRUE(usi_to_te(&k, "5a5b", &step));
    do_te(&k, &step, 1);  // gote's king leaves 51 for 52: the square 52 loses its gote attacker
  }
  void TearDown() override {
    undo_te(&k, &step, 1);
    // The key is global, so one left over from this test would still be set in the next.
    exchange_target = 0;
  }
  int gold_drop() const { return hand_top_id(&k, KI); }
  int pawn_drop() const { return hand_top_id(&k, FU); }
  int rook_drop() const { return hand_top_id(&k, HI); }
  kyokumen k;
  te step;
};

TEST_F(ReachesMarkedSquare, MovesOntoOrAgainstTheChangedSquares) {
  ASSERT_EQ(kiki_change_count[0], 1);
  EXPECT_EQ(kiki_change_head[0]->x * 10 + kiki_change_head[0]->y, 52);
  struct move_case {
    const char* what;
    int id, naru, is_drop, x, y, depth, expected;
  };
  // The filter is asked about geometry, not legal moves: sente's king stands on 59 and could not
  // step to 52. A gold on 53 attacks 52 straight ahead, one on 44 does not, and a rook on 57
  // reaches it through the empty 56 to 53.
  const move_case cases[] = {
      {"king onto the square", 0, 0, 0, 5, 2, 0, 1},
      {"gold drop onto it", gold_drop(), 0, 1, 5, 2, 0, 1},
      {"gold dropped to attack the king on it", gold_drop(), 0, 1, 5, 3, 0, 1},
      {"gold dropped elsewhere", gold_drop(), 0, 1, 4, 4, 5, 0},
      {"king elsewhere", 0, 0, 0, 5, 8, 5, 0},
      {"rook dropped on the file below it", rook_drop(), 0, 1, 5, 7, 0, 1},
  };
  for (const move_case& c : cases)
    EXPECT_EQ(reaches_marked_square(&k, c.id, c.naru, c.is_drop, c.x, c.y, c.depth), c.expected) << c.what;
}

TEST_F(ReachesMarkedSquare, DropsAndRaysMeetTheExchangeKey) {
  struct key_case {
    const char* what;
    std::uint32_t key;
    int id, x, y, expected;
  };
  // Each drop here keeps clear of 52, so the answer turns on the key alone. The rook on 38 runs
  // through 37 and 36 to 35. The last row pins the edge rule: rank 5 is open from 35 to 15, yet a
  // first square on the edge is not counted.
  const key_case cases[] = {
      {"pawn dropped on the key's file", 7u << 24, pawn_drop(), 7, 5, 1},
      {"pawn dropped on another file", 7u << 24, pawn_drop(), 8, 5, 0},
      {"a drop of the key's piece", static_cast<std::uint32_t>(KI) << 16, gold_drop(), 8, 8, 1},
      {"a drop on the first square while a lance waits on the second", first_square(9, 5) | second_square(9, 9),
       gold_drop(), 9, 5, 1},
      {"a rook whose ray reaches the first square", first_square(3, 5), rook_drop(), 3, 8, 1},
      {"a rook whose ray reaches a first square on the edge", first_square(1, 5), rook_drop(), 3, 5, 0},
  };
  for (const key_case& c : cases) {
    exchange_target = c.key;
    EXPECT_EQ(reaches_marked_square(&k, c.id, 0, 1, c.x, c.y, 0), c.expected) << c.what;
  }
}

}  // namespace
