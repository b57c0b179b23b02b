// Check evasions: order, categories and counters of the full generator, double
// check, the x-ray behind a checked king, the exact and lenient existence tests,
// and the search generator's pruning and exchange filter.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/gen_oute_nige.h"
#include "engine/kiki_change.h"
#include "engine/reaches_marked_square.h"
#include "tests/support/engine_position.h"

namespace {

// Pairs a move's text with its te_flags, so that one vector comparison covers the order of the
// list, the moves and their categories together.
struct listed {
  std::string usi;
  int flags;
  bool operator==(const listed&) const = default;
};
// gtest prints this form when a comparison fails; hex matches the way the expected flags are
// written, as bit patterns.
std::ostream& operator<<(std::ostream& out, const listed& l) { return out << l.usi << ":0x" << std::hex << l.flags; }

using generator = te* (*)(const kyokumen*, int*, te*, int);

// Runs one generator and copies the array in the order it was filled. Flags are kept for
// gen_oute_nige alone; for another generator they read 0, so such lists should be compared through
// moves_of.
std::vector<listed> evasions(const kyokumen& k, generator gen = gen_oute_nige) {
  te list[TE_LIST_CAPACITY];
  int n = 0;
  gen(&k, &n, list, TE_LIST_CAPACITY);
  std::vector<listed> out;
  for (int i = 0; i < n; ++i) out.push_back({te_to_usi(list[i]), gen == gen_oute_nige ? list[i].te_flags : 0});
  return out;
}

std::vector<std::string> moves_of(const std::vector<listed>& list) {
  std::vector<std::string> out;
  for (const listed& l : list) out.push_back(l.usi);
  return out;
}

TEST(GenOuteNige, DoubleCheckAllowsKingStepsOnly) {
  // The rook on 5a and the bishop on 9e both hit the king on 5i, so neither a capture nor the pawn
  // in hand can answer both. 5h lies on the rook's file and 6h on the bishop's diagonal, which
  // leaves 4h and 4i.
  kyokumen k = sfen_position("4r3k/9/9/9/b8/9/9/9/3GK4 b P 1");
  std::vector<std::string> steps = {"5i4h", "5i4i"};
  EXPECT_EQ(moves_of(evasions(k)), steps);
  EXPECT_EQ(moves_of(evasions(k, gen_oute_nige_search)), steps);
  EXPECT_EQ(has_oute_nige(&k), 1);
  EXPECT_EQ(has_oute_nige_quick(&k), 1);
  kyokumen no_step = sfen_position("4r3k/9/9/9/b8/9/9/3SSS3/3GKG3 b P 1");
  EXPECT_EQ(has_oute_nige(&no_step), 0);
  EXPECT_EQ(has_oute_nige_quick(&no_step), 0);
}

TEST(GenOuteNige, KingDoesNotStepBackAlongTheCheckingFile) {
  // 5f is shielded from the rook on 5a only by the king itself, so a step there stays in check. 5d
  // is on the same file, and the six squares beside it remain.
  kyokumen k = sfen_position("4r3k/9/9/9/4K4/9/9/9/9 b - 1");
  EXPECT_EQ(moves_of(evasions(k)), (std::vector<std::string>{"5e6d", "5e4d", "5e6e", "5e4e", "5e6f", "5e4f"}));
}

TEST(GenOuteNige, InterpositionsSquareBySquareWithCounters) {
  kyokumen k = sfen_position("8k/9/9/9/4r4/9/9/3G5/4K4 b SBP 1");
  // The low bits hold the distance from the king minus one: 5h gives 0, 5g gives 1 and 5f gives 2.
  EXPECT_EQ(evasions(k), (std::vector<listed>{{"5i4h", 1},    {"5i6i", 1},    {"5i4i", 1},    {"P*5h", 0x08},
                                              {"S*5h", 0x08}, {"B*5h", 0x08}, {"6h5h", 0x10}, {"P*5g", 0x09},
                                              {"S*5g", 0x09}, {"B*5g", 0x09}, {"6h5g", 0x11}, {"P*5f", 0x0a},
                                              {"S*5f", 0x0a}, {"B*5f", 0x0a}}));
  EXPECT_EQ(evasion_king_count, 3);
  EXPECT_EQ(evasion_capture_count, 0);
  // Index 0 is the total and index d counts the drops at distance d from the king: 9 = 3 + 3 + 3.
  // The move counters below follow the same layout, 2 = 1 + 1.
  EXPECT_EQ(std::vector<int>(evasion_drop_count, evasion_drop_count + 8), (std::vector<int>{9, 3, 3, 3, 0, 0, 0, 0}));
  EXPECT_EQ(std::vector<int>(evasion_move_count, evasion_move_count + 8), (std::vector<int>{2, 1, 1, 0, 0, 0, 0, 0}));
}

TEST(GenOuteNige, CapturesOfTheCheckerRespectLastRankAndPairPromotions) {
  kyokumen k = sfen_position("k6Kg/7SP/9/9/9/9/9/9/9 b - 1");
  std::vector<listed> list = evasions(k);
  // The slice relies on captures standing first in the list and on evasion_capture_count still
  // holding the result of the evasions call just above.
  std::vector<listed> captures(list.begin(), list.begin() + evasion_capture_count);
  // The pawn on 1b reaches the last rank, where it must promote, so it has one entry. The silver
  // may do either, and both of its entries carry the pair bit 0x20.
  EXPECT_EQ(captures, (std::vector<listed>{{"1b1a+", 0x02}, {"2b1a+", 0x22}, {"2b1a", 0x22}}));
}

TEST(GenOuteNige, QuickTestIgnoresTheLastRankOfDrops) {
  // The check along rank 1 can be blocked on 2a, 3a or 4a, but a lance may not be dropped on the
  // last rank. The exact test therefore finds nothing, while the quick one still answers 1.
  kyokumen k = sfen_position("4r3K/7NN/9/9/9/9/9/9/k8 b L 1");
  EXPECT_EQ(has_oute_nige(&k), 0);
  EXPECT_EQ(has_oute_nige_quick(&k), 1);
}

TEST(GenOuteNigeSearch, PrunesPlainPromotablesAndUndefendedDrops) {
  kyokumen k = sfen_position("8k/4l4/9/2B6/9/9/9/9/4K4 b P 1");
  // Of the pawn drops, 5h is defended by the king and 5f by the bishop on 7d; 5c, 5d, 5e and 5g
  // have no defender and are left out, as is the capture on 5b without promotion.
  EXPECT_EQ(moves_of(evasions(k, gen_oute_nige_search)),
            (std::vector<std::string>{"7d5b+", "P*5h", "P*5f", "7d5f", "5i6h", "5i4h", "5i6i", "5i4i"}));
  EXPECT_EQ(moves_of(evasions(k)).size(), 13u);  // the full list keeps both captures and every drop
}

TEST(GenOuteNigeSearch, ExchangeModeFiltersEveryKindOfEvasion) {
  init_mark_pools();  // no move made yet: nothing is marked
  kyokumen k = sfen_position("8k/4l4/9/2B6/9/9/9/9/4K4 b P 1");
  exchange_target = 0x00070000u;  // the key's piece is a pawn: pawn drops bear on it
  std::vector<std::string> exchange = moves_of(evasions(k, gen_oute_nige_search));
  // exchange_target is shared state that changes what the search generator returns, so it is put
  // back to 0 before the comparison and later tests see the plain mode.
  exchange_target = 0;
  EXPECT_EQ(exchange, (std::vector<std::string>{"P*5h", "P*5f"}));
}

}  // namespace
