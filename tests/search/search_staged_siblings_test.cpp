// The staged search's twin and sibling marking: once a move of the list has
// been searched and the reply shows why, its equivalent siblings later in the
// list take its score without a search of their own (searched flag 1): the
// non-promoting twin of a silver, knight or lance promotion that is taken
// back (in the walk and at a root fail high), the other drops onto the square
// of a pawn drop that is taken, and, when the king took the checking piece and
// the reply was a pass, every later evasion that captures nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/search/flat_senkei_file.h"
#include "tests/search/staged_call.h"

namespace {

struct sibling_case {
  const char* what;
  const char* sfen;
  const char* first;  // the move at ply 1 when the list is at ply 2
  te game_last;       // the game's last move (from file -1: none)
  std::vector<const char*> list;
  int beta;                         // M's beta (first player's view)
  bool reply_passes;                // the first move's best reply is a pass (else it takes on its square)
  std::vector<const char*> marked;  // the later entries that take the first one's score
};

constexpr int OPEN = SCORE_BEST_SENTE;
const te NO_MOVE = no_move_te();

TEST(SearchStagedSiblings, EquivalentLaterMovesTakeTheFirstOnesScore) {
  set_up_think_engine(write_flat_senkei_file(testing::TempDir()));
  const sibling_case cases[] = {
      {"a silver's promotion taken back by the gold: its twin", "4k4/5g3/6p2/6S2/9/9/9/9/4K4 b - 1", nullptr, NO_MOVE,
       {"3d3c+", "3d3c", "5i5h"}, OPEN, false, {"3d3c"}},
      {"the same promotion failing high at the root", "4k4/5g3/6p2/6S2/9/9/9/9/4K4 b - 1", nullptr, NO_MOVE,
       {"3d3c+", "3d3c", "5i5h"}, -1300, false, {"3d3c"}},
      {"a pawn drop taken by the gold: the other drop on its square", "4k4/9/9/4g4/9/9/9/9/4K4 b PS 1", nullptr, NO_MOVE,
       {"P*5e", "S*5e", "S*6e"}, OPEN, false, {"S*5e"}},
      // The silver takes the pawn just dropped, so it starts no exchange.
      {"the king takes the checking silver and the reply is a pass: the quiet evasions",
       "4k4/4p4/4S4/9/9/9/9/9/4K4 b - 1", "5c5b", make_te(0, 0, 5, 2, FU | GOTE_MASK), {"5a5b", "5a4b", "5a6b"}, -OPEN, true, {"5a4b", "5a6b"}},
  };
  for (const sibling_case& c : cases) {
    SCOPED_TRACE(c.what);
    staged_call call(c.sfen, c.first, is_no_move(c.game_last) ? nullptr : &c.game_last);
    call.list(c.list);
    const int m = call.side();
    const staged_call::outcome out = call.run(3, worst_score(m), c.beta);
    ASSERT_NE(out.value, SCORE_ABORT);
    // The first move's best reply, which the marks rely on.
    const tt_entry* reply = call.table_entry_after(c.list[0]);
    ASSERT_NE(reply, nullptr);
    const te& first = *call.entry(c.list[0]).te;
    if (c.reply_passes) {
      EXPECT_EQ(reply->best, PACKED_PASS);
    } else {
      EXPECT_EQ(packed_to_x(reply->best) * 10 + packed_to_y(reply->best), first.to_x * 10 + first.to_y);
    }
    if (c.beta != OPEN && c.beta != -OPEN) {
      EXPECT_TRUE(at_least_for(m, out.value, c.beta)) << "the first move fails high";
    }
    const int score = call.entry(c.list[0]).score;
    for (std::size_t i = 1; i < c.list.size(); ++i) {
      const char* usi = c.list[i];
      SCOPED_TRACE(usi);
      bool expected = false;
      for (const char* mk : c.marked) expected = expected || std::string(mk) == usi;
      EXPECT_EQ(call.entry(usi).searched, expected ? 1 : 0);
      if (expected) {
        EXPECT_EQ(call.entry(usi).score, score);
      }
    }
  }
}

}  // namespace
