// Forward and root pruning: the piece rules by depth, the root list cut,
// the game's back-and-forth moves, and lance drops tried from farther back.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/eval/eval_progress.h"
#include "engine/senkei/senkei.h"
#include "engine/te.h"
#include "search/pruning.h"
#include "tests/support/engine_position.h"
#include "tests/support/search_lists.h"

namespace {

// Moves are written in USI, parsed on a small board and handed to the pruning functions.
// prunable_te judges one move by depth, prune_root_list cuts a linked root list,
// prune_back_and_forth drops a move that undoes the side's previous one, and reorder_root_lance_te
// only relinks. The list functions work on links, so results are read by following the chain and
// not the array. The fixture zeroes the strategy table and the stage, because a table gain can
// save a move from pruning.
constexpr koma_code S = SENTE_MASK;
constexpr koma_code G = GOTE_MASK;

class Pruning : public ::testing::Test {
 protected:
  void SetUp() override {
    eval_stage = 0;
    std::memset(senkei_pst, 0, sizeof senkei_pst);
  }
  void TearDown() override { std::memset(senkei_pst, 0, sizeof senkei_pst); }
};

// depth is the iteration depth passed to the rule, and pruned is the function's integer answer, 1
// for prune and 0 for keep.
struct prune_case {
  const char* name;
  const char* sfen;
  const char* usi;
  int depth;
  int pruned;
};

// Most rules are shown by a row that is pruned next to one that differs in a single condition. The
// gold rows trace a strict limit: with three golds the balance is 690 - 740 = -50, which is not
// below -50, so the drop is kept, while one or two golds are pruned.
TEST_F(Pruning, PieceRulesByDepth) {
  const char* empty_board = "4k4/9/9/9/9/9/9/9/4K4 b RBGSNLP 1";
  const prune_case cases[] = {
      {"quiet lance move from a safe square", "4k4/9/9/9/9/9/9/L8/4K4 b - 1", "9h9g", 0, 1},
      {"lance moving away from an attack", "4k4/9/9/9/9/1n7/9/L8/4K4 b - 1", "9h9g", 0, 0},
      {"lance capture", "4k4/9/9/9/9/9/p8/L8/4K4 b - 1", "9h9g", 0, 0},
      {"rook drop outside the enemy camp, deep", empty_board, "R*5e", 4, 1},
      {"the same one ply shallower", empty_board, "R*5e", 3, 0},
      {"rook drop into the enemy camp", empty_board, "R*5c", 4, 0},
      {"loose rook drop under attack", empty_board, "R*5b", 3, 1},
      {"bishop drop whose diagonals bear on nothing", empty_board, "B*5e", 3, 1},
      {"the same shallow", empty_board, "B*5e", 2, 0},
      {"bishop drop into the enemy camp", empty_board, "B*5c", 3, 0},
      {"bishop drop whose diagonal meets an enemy piece", "4k4/9/9/9/9/9/9/1p7/4K4 b B 1", "B*5e", 3, 0},
      {"one gold worth more in hand", "4k4/9/9/9/9/9/9/9/4K4 b G 1", "G*5e", 4, 1},
      {"two golds: still", "4k4/9/9/9/9/9/9/9/4K4 b 2G 1", "G*5e", 4, 1},
      {"three golds: 690 - 740 is not below -50", "4k4/9/9/9/9/9/9/9/4K4 b 3G 1", "G*5e", 4, 0},
      {"gold drop that attacks a piece", "4k4/9/9/9/9/9/5p3/9/4K4 b G 1", "G*5g", 4, 0},
      {"gold value rule is for deep iterations", "4k4/9/9/9/9/9/9/9/4K4 b G 1", "G*5e", 3, 0},
      {"gold in front of an enemy pawn", "4k4/9/9/4p4/9/9/9/9/4K4 b 3G 1", "G*5e", 4, 1},
      {"silver in the camp with its pawn behind", "4k4/4p4/9/4P4/9/9/9/9/4K4 b S 1", "S*5c", 4, 0},
      {"silver in front of an enemy pawn outside the camp", "4k4/9/9/4p4/9/9/9/9/4K4 b 4S 1", "S*5e", 4, 1},
      {"lance on the second rank while a pawn could go there", "4k4/9/9/9/9/9/9/9/4K4 b LP 1", "L*1b", 0, 1},
      {"the same without a pawn in hand", "4k4/9/9/9/9/9/9/9/4K4 b L 1", "L*1b", 0, 0},
      {"lance with an empty, safe square behind", "4k4/9/9/9/9/9/9/9/4K4 b L 1", "L*1e", 3, 1},
      {"knight drops stay", empty_board, "N*5e", 9, 0},
      {"pawn drops stay", empty_board, "P*5e", 9, 0},
      {"rook in front of an enemy pawn", "4k4/9/9/4p4/9/9/9/4R4/4K4 b - 1", "5h5e", 4, 1},
      {"the same shallower", "4k4/9/9/4p4/9/9/9/4R4/4K4 b - 1", "5h5e", 3, 0},
      {"a bishop already bears on the pawn", "4k4/9/9/4p4/9/9/1B7/4R4/4K4 b - 1", "5h5e", 4, 0},
  };
  for (const prune_case& c : cases) {
    const kyokumen k = sfen_position(c.sfen);
    const te t = usi_te(k, c.usi);
    EXPECT_EQ(prunable_te(&k, &t, c.depth), c.pruned) << c.name;
  }
}

// The same lance move is pruned at depth 0 in the table above, where all squares are worth the
// same.
TEST_F(Pruning, SquareTableGainSavesAMove) {
  const kyokumen k = sfen_position("4k4/9/9/9/9/9/9/L8/4K4 b - 1");
  const te t = usi_te(k, "9h9g");
  // Indices are zero-based, so [8][6] is 9g, the destination. 9h stays at 0, which makes the move
  // a gain of 5.
  senkei_pst[SENTE][PST_KY][8][6] = 5;
  EXPECT_EQ(prunable_te(&k, &t, 0), 0);
}

// Keeps the moves and the list entries that point at them in one object. The list is valid only
// while this object lives, and a copy would still have its head in the source's entries.
struct root_list {
  std::vector<te> moves;
  std::vector<te_list_entry> entries;
  te_list_entry* head;
  root_list(const kyokumen& k, const std::vector<const char*>& usi) : entries(usi.size()) {
    for (const char* u : usi) moves.push_back(usi_te(k, u));
    // Linking waits until the moves are complete, because growing the vector could relocate them
    // and leave the entries with dangling pointers.
    head = te_list_from_array(entries.data(), moves.data(), static_cast<int>(moves.size()), OFFENSE);
  }
  std::vector<std::string> order(const te_list_entry* h) const {
    std::vector<std::string> out;
    for (const te_list_entry* e = h; e; e = e->next) out.push_back(te_to_usi(*e->te));
    return out;
  }
};

// R*5e and R*5f are both deep rook drops outside the camp, which the piece rules prune from depth
// 4. The first one heads the list and stays, the second goes, so nine moves become eight. Up to
// depth 10 that is the whole effect; at 11 the list is also shortened to five.
TEST_F(Pruning, RootListKeepsItsHeadAndIsCutAfterDeepIterations) {
  const kyokumen k = sfen_position("4k4/9/9/9/9/9/9/9/4K4 b RNP 1");
  const std::vector<const char*> moves = {"R*5e", "R*5f", "P*1e", "P*2e", "P*3e", "P*4e", "N*1e", "N*2e", "N*3e"};
  struct keep_case {
    int depth;
    int kept;
  };
  for (const keep_case c : {keep_case{0, 9}, keep_case{4, 8}, keep_case{10, 8}, keep_case{11, 5}}) {
    // Built anew for each depth, since the call unlinks entries and a used list would start the
    // next row already cut.
    root_list list(k, moves);
    EXPECT_EQ(prune_root_list(&k, list.head, c.depth), c.kept) << c.depth;
    const std::vector<std::string> order = list.order(list.head);
    EXPECT_EQ(static_cast<int>(order.size()), c.kept) << c.depth;
    EXPECT_EQ(order.front(), "R*5e");
  }
}

// The side's rook went from 2h to 2e. Moving it back to 2h is the repetition to drop; going on to
// 2f or passing is not.
TEST_F(Pruning, BackAndForthOfTheGame) {
  const te last = make_te(4, 1, 4, 2, KI | G);
  const te before = make_te(2, 8, 2, 5, HI | S);
  te moves[3] = {make_te(2, 5, 2, 8, HI | S), make_te(2, 5, 2, 6, HI | S), make_te(TE_PASS_X, 0, 0, 0, KomaNASHI)};
  te* chain = link_te_array(moves, 3);
  int count = 3;
  // Without the opponent's last move nothing is removed, and head and count stay as they were.
  EXPECT_EQ(prune_back_and_forth(chain, &count, nullptr, &before), chain);
  EXPECT_EQ(count, 3);
  // The dropped move was the head, so the caller must go on with the returned pointer; the old one
  // would still lead to the removed move.
  chain = prune_back_and_forth(chain, &count, &last, &before);
  EXPECT_EQ(count, 2);
  ASSERT_EQ(chain, &moves[1]);
  EXPECT_EQ(chain->next, &moves[2]);
}

// Each row starts from the order 1d, 1f, 1h and a knight drop. On an open file 1f and 1h move
// ahead of 1d. With an own pawn on 1g, 1h is cut off from 1d, so only 1f moves up. The knight drop
// keeps its place at the end.
TEST_F(Pruning, LanceDropsFromFartherBackFirst) {
  struct lance_case {
    const char* name;
    const char* sfen;
    std::vector<std::string> order;
  };
  const lance_case cases[] = {
      {"enemy piece in front, the file empty behind", "4k4/9/8p/9/9/9/9/9/4K4 b LN 1",
       {"L*1f", "L*1h", "L*1d", "N*5e"}},
      {"an own piece limits how far back", "4k4/9/8p/9/9/9/8P/9/4K4 b LN 1", {"L*1f", "L*1d", "L*1h", "N*5e"}},
      {"nothing in front", "4k4/9/9/9/9/9/9/9/4K4 b LN 1", {"L*1d", "L*1f", "L*1h", "N*5e"}},
  };
  for (const lance_case& c : cases) {
    const kyokumen k = sfen_position(c.sfen);
    root_list list(k, {"L*1d", "L*1f", "L*1h", "N*5e"});
    // The first entry may change, so the order is read from the returned head and not from
    // list.head.
    te_list_entry* head = reorder_root_lance_te(&k, list.head);
    EXPECT_EQ(list.order(head), c.order) << c.name;
  }
}

}  // namespace
