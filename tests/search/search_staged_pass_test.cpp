// The staged search's pass bonus: after a quiet first move (rook, gold,
// silver, king or dragon, no capture, no promotion) a pass of the opponent at
// ply 2 is valued the bonus of the evaluation stage better for the passer,
// whether the first side answers with a pass of its own (valued without a
// search at ply 2) or with a move searched at ply 3. The same position with a
// pawn move as the first move gets no bonus.
#include <gtest/gtest.h>

#include "engine/eval/eval_progress.h"
#include "tests/search/flat_senkei_file.h"
#include "tests/search/staged_call.h"

namespace {

struct bonus_case {
  const char* what;
  const char* sfen;    // the root, from which the king's step 4h5i is the first move
  const char* answer;  // the first player's searched answer to the pass, or none
};

TEST(SearchStagedPass, APassAfterAQuietFirstMoveEarnsTheBonus) {
  set_up_think_engine(write_flat_senkei_file(testing::TempDir()));
  // The pieces in the second player's hand put both positions in the endgame stage.
  const bonus_case cases[] = {
      {"the first player has nothing better than to pass back", "4k4/9/9/9/9/8P/9/5K3/9 b 2g2s 1", nullptr},
      {"the first player answers by taking the silver", "4k4/9/9/9/s8/8P/9/5K3/R8 b 2g2s 1", "9i9e"},
  };
  const te pawn_move = make_te(1, 7, 1, 6, FU | SENTE_MASK);  // 1g1f from another root
  for (const bonus_case& c : cases) {
    SCOPED_TRACE(c.what);
    staged_call call(c.sfen, "4h5i");
    call.list({"pass"}, PASS);
    const staged_call::outcome after_king = call.run(4, worst_score(GOTE), best_score(GOTE));
    call.first_move_was(pawn_move);
    const staged_call::outcome after_pawn = call.run(4, worst_score(GOTE), best_score(GOTE));
    ASSERT_EQ(eval_stage, 2);
    if (c.answer) {
      ASSERT_GE(after_king.pv_length, 3);
      EXPECT_EQ(call.usi_of(after_king.pv[2]), c.answer);
    } else {
      EXPECT_EQ(after_king.pv_length, 2);  // the pass alone: the pass back is not searched
    }
    EXPECT_EQ(after_king.value - after_pawn.value, pass_bonus[eval_stage] * score_sign(GOTE));
  }
}

}  // namespace
