// Check generation: check classes of drops, twins, discoveries and double
// checks, the pin rules of the movers, pin_dir, and the quick existence test.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/gen_oute.h"
#include "engine/pin_dir.h"
#include "tests/support/engine_position.h"

namespace {

// A check as text with its class bits, so that expected lists can state both at once.
struct listed {
  std::string usi;
  int flags;
  bool operator==(const listed&) const = default;
};
// Class values are combinations of bits, hence the hex in failure messages.
std::ostream& operator<<(std::ostream& out, const listed& l) { return out << l.usi << ":0x" << std::hex << l.flags; }

// The checks of the side to move whose te_to_usi starts with prefix (all when empty).
std::vector<listed> checks(const kyokumen& k, const std::string& prefix = "") {
  te list[TE_LIST_CAPACITY];
  int n = 0;
  gen_oute(&k, &n, list, TE_LIST_CAPACITY);
  std::vector<listed> out;
  for (int i = 0; i < n; ++i) {
    std::string usi = te_to_usi(list[i]);
    // A prefix such as "5c" selects the moves of the piece on that square, and "R*5" the rook
    // drops on file 5, which keeps unrelated checks out of the expected lists.
    if (usi.compare(0, prefix.size(), prefix) == 0) out.push_back({usi, list[i].te_flags});
  }
  return out;
}

TEST(GenOute, RookDropsDownTheKingsFileCarryTheirDistance) {
  kyokumen k = sfen_position("4k4/9/9/9/9/9/9/9/4K4 b R 1");
  std::vector<listed> file5;
  for (const listed& l : checks(k, "R*5")) file5.push_back(l);
  // Drops one or two squares from the king count as plain direct checks, 0x01. From three squares
  // on, the class is 0x08 plus the distance minus one: 5d is 3 away from 5a, giving 0x0a, and 5h
  // is 7 away, giving 0x0e.
  EXPECT_EQ(file5, (std::vector<listed>{{"R*5b", 0x01}, {"R*5c", 0x01}, {"R*5d", 0x0a}, {"R*5e", 0x0b},
                                        {"R*5f", 0x0c}, {"R*5g", 0x0d}, {"R*5h", 0x0e}}));
}

TEST(GenOute, SilverChecksWithAndWithoutPromotionAsTwins) {
  kyokumen k = sfen_position("5k3/9/5S3/9/9/9/9/9/4K4 b - 1");
  // Both forms check the king on 4a from 4b, and 0x20 on each marks that the other form is in the
  // list too.
  EXPECT_EQ(checks(k, "4c4b"), (std::vector<listed>{{"4c4b+", 0x21}, {"4c4b", 0x21}}));
}

TEST(GenOute, GoldBetweenKingAndRookDiscoversAndDoubleChecksOnce) {
  kyokumen k = sfen_position("4k4/9/4G4/9/9/9/4R4/9/4K4 b - 1");
  std::vector<listed> gold = checks(k, "5c");
  // On 5b the gold still blocks the file, so only its own check counts. From 4b or 6b it checks
  // while the rook's file opens, giving 0xc1. From 4c or 6c only the rook checks: 0x40 plus its
  // distance of 6 from 5a, minus one, is 0x45.
  std::vector<listed> expected = {{"5c5b", 0x01}, {"5c4b", 0xc1}, {"5c6b", 0xc1}, {"5c4c", 0x45}, {"5c6c", 0x45}};
  // Both lists are sorted because this test fixes the set of checks and their classes, not the
  // order in which they are generated.
  std::sort(gold.begin(), gold.end(), [](const listed& a, const listed& b) { return a.usi < b.usi; });
  std::sort(expected.begin(), expected.end(), [](const listed& a, const listed& b) { return a.usi < b.usi; });
  EXPECT_EQ(gold, expected);
}

TEST(GenOute, PinnedPiecesGiveNoCheckOffTheirLine) {
  // A silver pinned on its file, and a knight pinned on a diagonal whose jump
  // points the same way by signs: neither may move at all to check.
  EXPECT_EQ(checks(sfen_position("9/4r4/9/9/6k2/9/4S4/9/4K4 b - 1"), "5g"), std::vector<listed>{});
  // The knight on 5g would check 5c from 4e or 6e. It is pinned on the diagonal from 7i to the
  // bishop on 3e, and 4e, though up and to the same side, is not on that diagonal.
  EXPECT_EQ(checks(sfen_position("9/9/4k4/9/6b2/9/4N4/9/2K6 b - 1"), "5g"), std::vector<listed>{});
}

TEST(GenOute, KingUncoveringACheckAvoidsAttackedSquares) {
  kyokumen k = sfen_position("4k4/9/3p5/9/4K4/9/9/9/4R4 b - 1");
  std::vector<listed> king = checks(k, "5e");
  std::vector<std::string> squares;
  for (const listed& l : king) {
    squares.push_back(l.usi);
    // The rook on 5i is 8 squares from the king on 5a, so each discovery is 0x40 plus 7.
    EXPECT_EQ(l.flags, 0x47) << l.usi;
  }
  std::sort(squares.begin(), squares.end());
  // 6d is missing because the pawn on 6c attacks it; 5d and 5f are missing because the king would
  // still block its own rook there.
  EXPECT_EQ(squares, (std::vector<std::string>{"5e4d", "5e4e", "5e4f", "5e6e", "5e6f"}));
}

TEST(GenOute, HasOuteFindsNoCheckAtTheStart) {
  kyokumen k;
  kyokumen_init(&k);
  EXPECT_EQ(has_oute(&k), 0);
  // The pawn can be dropped on 5b, directly in front of the king, so one pawn in hand is enough
  // for a check.
  kyokumen pawn_in_hand = sfen_position("4k4/9/9/9/9/9/9/9/4K4 b P 1");
  EXPECT_EQ(has_oute(&pawn_in_hand), 1);
}

TEST(PinDir, NamesThePinLineOnlyForARangerOfTheSide) {
  struct pin_case {
    const char* what;
    const char* sfen;
    int px, py;
    int expected;
  };
  const pin_case cases[] = {
      {"rook on the file", "4k4/4r4/9/9/9/9/4S4/9/4K4 b - 1", 5, 7, 3},
      {"gote lance looking down", "4k4/4l4/9/9/9/9/4S4/9/4K4 b - 1", 5, 7, 3},
      {"promoted lance does not range", "4k4/4+l4/9/9/9/9/4S4/9/4K4 b - 1", 5, 7, -1},
      {"own rook does not pin", "4k4/4R4/9/9/9/9/4S4/9/4K4 b - 1", 5, 7, -1},
      {"bishop on the diagonal", "4k4/9/9/9/9/7b1/6S2/9/4K4 b - 1", 3, 7, 7},
      {"rook on a diagonal", "4k4/9/9/9/9/7r1/6S2/9/4K4 b - 1", 3, 7, -1},
      {"second piece in between", "4k4/4r4/4p4/9/9/9/4S4/9/4K4 b - 1", 5, 7, -1},
      {"not on a line", "4k4/4r4/9/9/9/9/3S5/9/4K4 b - 1", 6, 7, -1},
  };
  for (const pin_case& c : cases) {
    SCOPED_TRACE(c.what);
    kyokumen k = sfen_position(c.sfen);
    // GOTE names the side whose ranging piece would pin, and 5, 9 is the square of the king behind
    // the tested piece. The result is a direction number when the piece is pinned and -1 when it
    // is not.
    EXPECT_EQ(pin_dir(&k, GOTE, 5, 9, c.px, c.py, id_at(&k, c.px, c.py)), c.expected);
  }
  kyokumen k = sfen_position(cases[0].sfen);
  // This is the position that gives 3 above. With 0, 0 as the king's square there is no king to
  // pin against, so the answer must be -1.
  EXPECT_EQ(pin_dir(&k, GOTE, 0, 0, 5, 7, id_at(&k, 5, 7)), -1);
}

}  // namespace
