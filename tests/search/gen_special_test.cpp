// Special patterns: pawn walls and answers to the opponent's rook, silver and
// knight in the opening and middle game; silver advances, the king's step,
// follow-ups judged by the strategy table, the rook to the seventh file and
// the bishop's retreat in the opening; duplicates listed once; and the pawn
// push that follows up the side's last pawn move.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/eval/eval_progress.h"
#include "engine/senkei/senkei.h"
#include "search/gen/gen_special.h"
#include "search/gen/gen_special_push.h"
#include "tests/search/stage_generator_checks.h"
#include "tests/support/search_lists.h"

namespace {

// Each case hands gen_special_te a board, the side's own previous move, the opponent's last move,
// a ply and a game stage, and compares the moves in order. The stage and the strategy table are
// globals, not arguments, so the fixture sets them per case and resets them after each test. The
// pawn push is tested apart through pawn_push_te, which fills at most one slot and needs neither
// global. S and G are combined with a piece kind to give the side that made a move.
constexpr koma_code S = SENTE_MASK;
constexpr koma_code G = GOTE_MASK;

// Only from_x tells a pass from a zeroed move. Cases pass it wherever an earlier move must not
// trigger a pattern of its own.
te pass_te() {
  te t{};
  t.from_x = TE_PASS_X;
  return t;
}

// own_prev belongs to the side to move and last to its opponent, so their piece codes carry
// opposite side masks. In the stage field 0 is the opening, 1 the middle game and 2 the endgame.
struct special_case {
  const char* what;
  const char* sfen;
  te own_prev;
  te last;
  int ply;
  int stage;
  std::vector<std::string> expected;
};

class GenSpecialTe : public ::testing::Test {
 protected:
  // Without this reset, the last case's stage and the table values set by one test would leak into
  // the next and change which follow-ups are generated.
  void TearDown() override {
    eval_stage = 0;
    std::memset(senkei_pst, 0, sizeof senkei_pst);
  }
  // Board coordinates run from 1 and table indices from 0, so square (5, 8) is stored at [4][7].
  static void set_pst(int side, int kind, int x, int y, int value) { senkei_pst[side][kind][x - 1][y - 1] = value; }
  static void expect_case(const special_case& c) {
    SCOPED_TRACE(c.what);
    // Must come before the call below, because the generator gets the stage through this global
    // and not as a parameter.
    eval_stage = c.stage;
    kyokumen k = sfen_position(c.sfen);
    const kyokumen before = k;
    te moves[256];
    int count = -1;
    te* head = gen_special_te(&k, &c.own_prev, &c.last, c.ply, &count, moves);
    // Compares order as well as content, so a change in the sequence of the patterns breaks cases
    // that expect several moves.
    EXPECT_EQ(usi_moves(moves, count), c.expected);
    expect_linked(head, moves, count);
    expect_moves_of_position(k, moves, count);
    EXPECT_TRUE(same_position(k, before));
  }
};

// Several rows differ from a neighbour in one input only: the stage for the pawn walls, the
// promotion flag for the silver. An empty expected list then shows that this input alone switches
// the pattern off.
TEST_F(GenSpecialTe, OpeningAndMiddleGamePatterns) {
  // Gote's rook stands on 2b and sente's gold on 3f reaches 2e and 2f, which are the two cells of
  // the rook's file where a pawn is dropped. The other empty cells of the file are not attacked by
  // sente and get no wall.
  const char* walls = "4k4/7r1/9/9/9/6G2/9/9/4K4 b P 1";
  const special_case cases[] = {
      {"pawn walls on the rook's file where the side attacks", walls, pass_te(), pass_te(), 3, 1, {"P*2e", "P*2f"}},
      {"no pattern at all in the endgame", walls, pass_te(), pass_te(), 3, 2, {}},
      {"a pawn behind the rook that came forward", "4k4/9/9/9/6Gr1/9/9/9/4K4 b P 1", pass_te(),
       make_te(2, 2, 2, 5, HI | G), 3, 1, {"P*2d"}},
      {"pawns step up beside the silver that came to the middle", "4k4/9/9/9/5s3/4P1P2/9/9/4K4 b - 1", pass_te(),
       make_te(4, 4, 4, 5, GI | G), 3, 1, {"3f3e", "5f5e"}},
      {"a promoted silver is not answered", "4k4/9/9/9/5+s3/4P1P2/9/9/4K4 b - 1", pass_te(),
       make_te(4, 4, 4, 5, GI | G, KomaNASHI, 1), 3, 1, {}},
      {"the rook forked by a knight retreats to the first unattacked cell from the end",
       "4k4/9/9/9/7n1/7R1/9/9/4K4 b - 1", pass_te(), make_te(3, 3, 2, 5, KE | G), 3, 1, {"2f2i"}},
      {"the bishop retreats along its first backward diagonal that has room",
       "4k4/9/9/9/6n2/6B2/9/9/4K4 b - 1", pass_te(), make_te(4, 3, 3, 5, KE | G), 3, 1, {"3f1h"}},
  };
  for (const special_case& c : cases) expect_case(c);
}

// The rows again come in near pairs. The silver on 6f may go to 5e and 7e but not 6e, which gote's
// pawn on 6d attacks. The king's step is made at ply 2 and gone at ply 3 on the same board. In the
// last row 5e and 7e are both advances and follow-ups of the silver's move, yet each appears once.
TEST_F(GenSpecialTe, OpeningPatterns) {
  const special_case cases[] = {
      {"silver advance, not before an enemy pawn", "4k4/9/9/3p5/9/3S5/9/9/4K4 b - 1", pass_te(), pass_te(), 3, 0,
       {"6f5e", "6f7e"}},
      {"silver advance is no middle-game pattern", "4k4/9/9/3p5/9/3S5/9/9/4K4 b - 1", pass_te(), pass_te(), 3, 1, {}},
      {"king steps away from the rook's side at the first plies", "4k4/7r1/9/9/9/9/9/3K5/9 b - 1", pass_te(),
       pass_te(), 2, 0, {"6h7h"}},
      {"... but not deeper", "4k4/7r1/9/9/9/9/9/3K5/9 b - 1", pass_te(), pass_te(), 3, 0, {}},
      {"the silver meets the rook's advance", "4k4/9/9/1r7/9/9/9/9/2S1K4 b - 1", pass_te(), make_te(8, 2, 8, 4, HI | G),
       1, 0, {"7i7h"}},
      {"... on the other square when the first is taken", "4k4/9/9/1r7/9/9/9/2G6/2S1K4 b - 1", pass_te(),
       make_te(8, 2, 8, 4, HI | G), 1, 0, {"7i6h"}},
      {"the rook comes to the seventh file", "4k4/9/9/9/9/9/9/1R7/4K4 b - 1", pass_te(), pass_te(), 3, 0, {"8h7h"}},
      {"... on rank 9 when rank 8 is taken", "4k4/9/9/9/9/9/9/2G6/1R2K4 b - 1", pass_te(), pass_te(), 3, 0,
       {"8i7i"}},
      {"gote's rook comes to its seventh file", "4k4/7r1/9/9/9/9/9/9/4K4 w - 1", pass_te(), pass_te(), 3, 0,
       {"2b3b"}},
      {"the bishop retreats before the rook behind it", "4k4/9/9/9/9/9/2B6/2R6/4K4 b - 1", pass_te(), pass_te(), 3,
       0, {"7g8h", "7g6h"}},
      {"a silver advance that is also the silver's follow-up is listed once", "4k4/9/9/9/9/3S5/9/9/4K4 b - 1",
       make_te(6, 7, 6, 6, GI | S), pass_te(), 2, 0, {"6f5e", "6f6e", "6f7e"}},
  };
  for (const special_case& c : cases) expect_case(c);
}

TEST_F(GenSpecialTe, FollowUpsClimbTheStrategyTable) {
  // Sente's gold has stepped from 5i to 5h; its silver on 4h and king on 6i
  // could fill 5i.
  set_pst(SENTE, PST_KI, 5, 8, 5);
  // The gold gains on 5g, from 5 on 5h to 10, so the forward step is expected.
  set_pst(SENTE, PST_KI, 5, 7, 10);
  set_pst(SENTE, PST_KI, 6, 7, 5);  // no better than where the gold stands
  // 4g also rises from 5 to 10. With 6g level at 5, two of the three forward steps remain.
  set_pst(SENTE, PST_KI, 4, 7, 10);
  // The silver stands on 4h, worth 0 to it, and gains 10 on 5i, the square the gold has just left;
  // this yields 4h5i.
  set_pst(SENTE, PST_GI, 5, 9, 10);
  // own_prev is what drives this case: its destination 5h is the piece that may go on, and its
  // origin 5i is the hole others may fill.
  const special_case gold{"forward, forward-right and forward-left, only where the table rises",
                          "4k4/9/9/9/9/9/9/4GS3/3K5 b - 1",
                          make_te(5, 9, 5, 8, KI | S),
                          pass_te(),
                          2,
                          0,
                          {"5h5g", "5h4g", "4h5i"}};
  expect_case(gold);
  // A rise of 1, from 0 on 6i, is enough for the king to fill the vacated square. The margin of
  // more than three in the next test concerns the king going on after its own move.
  set_pst(SENTE, PST_OU, 5, 9, 1);
  // Board, moves and ply are reused unchanged, so the added 6i5i can come only from the table
  // entry just set.
  expect_case({"the king too fills the square, where the table rises and gote does not attack", gold.sfen,
               gold.own_prev, gold.last, 2, 0, {"5h5g", "5h4g", "4h5i", "6i5i"}});
}

TEST_F(GenSpecialTe, TheKingFollowsUpOnlyWhereTheTableRisesByMoreThanThree) {
  // The king's square 5h is worth 0, so 4g gains 4 and passes while 6g gains exactly 3 and fails.
  // The two values pin the limit from both sides.
  set_pst(SENTE, PST_OU, 4, 7, 4);
  set_pst(SENTE, PST_OU, 6, 7, 3);
  set_pst(SENTE, PST_OU, 5, 9, 9);  // its origin is never a follow-up
  expect_case({"king stepped from 5i to 5h", "4k4/9/9/9/9/9/9/4K4/9 b - 1", make_te(5, 9, 5, 8, OU | S), pass_te(), 2,
               0, {"5h4g"}});
}

// pawn_push_te returns how many moves it wrote, 0 or 1, instead of returning a list head. The row
// with a gold's last move uses the same board as the first row, so its refusal depends on the
// recorded move and not on the pawn standing on 5f.
TEST(PawnPushTe, TheLastMovedPawnTakesWhatStandsInFront) {
  struct push_case {
    const char* what;
    const char* sfen;
    te own_prev;
    const char* expected;  // null: nothing written
  };
  const push_case cases[] = {
      {"a pushed pawn takes the piece ahead", "4k4/9/9/9/4s4/4P4/9/9/4K4 b - 1", make_te(5, 7, 5, 6, FU | S),
       "5f5e"},
      {"a dropped pawn too", "4k4/9/9/9/4s4/4P4/9/9/4K4 b - 1", make_te(0, 0, 5, 6, FU | S), "5f5e"},
      {"into the zone it promotes", "4k4/9/4s4/4P4/9/9/9/9/4K4 b - 1", make_te(5, 5, 5, 4, FU | S), "5d5c+"},
      {"gote's pawn pushes toward rank 9", "4k4/9/9/4p4/4S4/9/9/9/4K4 w - 1", make_te(5, 3, 5, 4, FU | G), "5d5e"},
      {"a pawn that promoted is no pawn any more", "4k4/4s4/4+P4/9/9/9/9/9/4K4 b - 1",
       make_te(5, 4, 5, 3, FU | S, KomaNASHI, 1), nullptr},
      {"nothing ahead", "4k4/9/9/9/9/4P4/9/9/4K4 b - 1", make_te(5, 7, 5, 6, FU | S), nullptr},
      {"an own piece ahead", "4k4/9/9/9/4G4/4P4/9/9/4K4 b - 1", make_te(5, 7, 5, 6, FU | S), nullptr},
      {"the last move was not a pawn's", "4k4/9/9/9/4s4/4P4/9/9/4K4 b - 1", make_te(4, 7, 5, 6, KI | S), nullptr},
      {"a pass", "4k4/9/9/9/4s4/4P4/9/9/4K4 b - 1", pass_te(), nullptr},
  };
  for (const push_case& c : cases) {
    SCOPED_TRACE(c.what);
    kyokumen k = sfen_position(c.sfen);
    const kyokumen before = k;
    te prev = c.own_prev;
    // The rows leave my_number unset, so it is filled from the board at the move's destination. A
    // pass has no destination square and is left alone.
    if (!is_pass(prev)) prev.my_number = k.ban[prev.to_x][prev.to_y];
    te out[2] = {};
    // The link is deliberately set to a non-null value, so the later null check proves that the
    // function ended the chain itself.
    out[0].next = &out[1];
    // Marks the second slot to show that no more than one move is written.
    out[1].from_x = 77;
    const int written = pawn_push_te(&k, &prev, out);
    // Checked before the branch below, so it also covers the rows where nothing may be written.
    EXPECT_EQ(out[1].from_x, 77);
    if (!c.expected) {
      EXPECT_EQ(written, 0);
      continue;
    }
    // Stops the test here on failure, since out[0] would hold no move worth converting to USI.
    ASSERT_EQ(written, 1);
    EXPECT_EQ(te_to_usi(out[0]), c.expected);
    EXPECT_EQ(out[0].next, nullptr);
    expect_moves_of_position(k, out, 1);
    EXPECT_TRUE(same_position(k, before));
  }
}

}  // namespace
