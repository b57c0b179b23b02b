// The material evaluation: progress and stage, the hand values and their
// excess penalty, and the incremental forms against the full evaluation over
// seeded play-outs in every stage.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "engine/do_te.h"
#include "engine/eval/eval_king_setup.h"
#include "engine/eval/eval_material.h"
#include "engine/eval/eval_progress.h"
#include "engine/eval/eval_tables.h"
#include "engine/senkei/senkei.h"
#include "tests/support/engine_playout.h"
#include "tests/support/engine_position.h"

namespace {

// Checks the material evaluation against hand-worked values and against itself. The running value
// can be updated in two ways: eval_te_before reads the position before do_te and eval_te_after the
// one after it, and both must give the same new value. They read global state, namely the
// piece-square tables, eval_stage and the king tables. Each test that evaluates a whole position
// therefore fills the piece-square tables first, then calls use_stage, and only then takes the
// starting value.
te move_of(const kyokumen& k, const char* usi) {
  te t;
  EXPECT_TRUE(usi_to_te(&k, usi, &t)) << usi;
  return t;
}

// Piece-square tables of seeded noise, different for the two sides.
void noisy_pst(std::uint32_t seed) {
  std::mt19937 rng(seed);
  // Entries run from -200 to 200: a remainder of 0 gives -200 and 400 gives 200. The cast comes
  // before the subtraction because rng() is unsigned.
  for (auto& side : senkei_pst)
    for (auto& kind : side)
      for (auto& file : kind)
        for (int& v : file) v = static_cast<int>(rng() % 401) - 200;
}

// Stage set as the think sets it, with the king tables of that stage.
void use_stage(const kyokumen& k, int stage) {
  eval_stage = stage;
  setup_king_tables(&k, stage);
}

TEST(EvalProgress, SrateCountsHandsAndAdvancedPieces) {
  struct srate_case {
    const char* name;
    const char* sfen;
    int senkei_to_move;
    int srate;
  };
  // The same exchanged bishops count 2 under strategy 0 but 0 under 2 or 10. Terms add up: a pawn
  // in the enemy's camp gives 1, and a pawn in hand beside it makes 2.
  const srate_case cases[] = {
      {"start", SFEN_HIRATE, 0, 0},
      {"bishops exchanged", "lnsgkgsnl/1r7/ppppppppp/9/9/9/PPPPPPPPP/7R1/LNSGKGSNL b Bb 1", 0, 2},
      {"bishops exchanged in 角換わり", "lnsgkgsnl/1r7/ppppppppp/9/9/9/PPPPPPPPP/7R1/LNSGKGSNL b Bb 1", 2, 0},
      {"bishops exchanged in 中住まい", "lnsgkgsnl/1r7/ppppppppp/9/9/9/PPPPPPPPP/7R1/LNSGKGSNL b Bb 1", 10, 0},
      {"a rook in hand", "lnsgkgsnl/7b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL b R 1", 0, 3},
      {"three pawns in hand", "lnsgkgsnl/1r5b1/pppppp3/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL b 3P 1", 0, 1},
      {"a pawn in the enemy's camp", "lnsgkgsnl/1r5b1/ppppPpppp/9/9/9/PPPP1PPPP/1B5R1/LNSGKGSNL b - 1", 0, 1},
      {"... and one pawn in hand", "lnsgkgsnl/1r5b1/ppppPpppp/9/9/9/PPPP1PPPP/1B5R1/LNSGKGSNL b P 1", 0, 2},
      {"pawns face to face", "lnsgkgsnl/1r5b1/pppp1pppp/9/4p4/4P4/PPPP1PPPP/1B5R1/LNSGKGSNL b - 1", 0, 1},
      {"a promoted pawn", "lnsgkgsnl/1r5b1/pppp1pppp/9/9/9/PPPP+pPPPP/1B5R1/LNSGKGSNL b P 1", 0, 3},
      {"a silver in the enemy's camp", "lnsgkgsnl/1r5b1/ppSppppp1/9/9/9/PPPPPPPP1/1B5R1/LN1GKGSNL b - 1", 0, 3},
      {"capped", "4k4/9/9/9/9/9/9/9/4K4 b 2R2B4G4S4N4L18P 1", 0, SRATE_MAX},
  };
  for (const srate_case& c : cases) {
    kyokumen k = sfen_position(c.sfen);
    // Both sides get the same strategy, so the result does not hang on which entry is read.
    const int senkei[2] = {c.senkei_to_move, c.senkei_to_move};
    EXPECT_EQ(calc_srate(&k, senkei), c.srate) << c.name;
  }
  // The index is the srate: 0 to 2 give stage 0, 3 to 11 stage 1, 12 and 13 stage 2.
  const int stage_of[] = {0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 45};
  for (int srate = 0; srate <= 13; ++srate) EXPECT_EQ(eval_stage_of_srate(srate), stage_of[srate]) << srate;
  EXPECT_EQ(eval_stage_of_srate(SRATE_MAX), 2);
}

TEST(EvalMaterial, TheStartIsTheDifferenceOfTheTwoPieceSquareSums) {
  noisy_pst(1);
  kyokumen k = sfen_position(SFEN_HIRATE);
  use_stage(k, 0);
  int sums[2] = {0, 0};
  // Subtracting 1 from x and y needs every piece on the board, which holds at the start.
  for (int id = 0; id < KOMA_ID_PIECES; ++id) {
    const koma_record& p = k.koma[id];
    sums[side_of(p.code)] += senkei_pst[side_of(p.code)][pst_kind[p.code & PIECE_MASK]][p.x - 1][p.y - 1];
  }
  EXPECT_EQ(evaluate_static(&k), sums[0] - sums[1]);
}

TEST(EvalMaterial, HoldingManyPiecesCostsTheExcessPenalty) {
  struct hand_case {
    const char* hand;
    int worth;
  };
  // The amount taken off is the total for the hand, not a step per piece: 5 for two pieces, 135
  // for three, so GSN is worth 765 + 680 + 440 - 135 = 1750. Pawns do not count toward it: GS3P
  // still loses 5, while its pawns add 91, 81 and 58.
  const hand_case cases[] = {
      {"G", 765},
      {"GS", 765 + 680 - 5},
      {"GSN", 765 + 680 + 440 - 135},
      {"GSNL", 765 + 680 + 440 + 400 - 295},
      {"GSNLB", 765 + 680 + 440 + 400 + 1090 - 475},
      {"GSNLBR", 765 + 680 + 440 + 400 + 1090 + 1270 - 655},
      {"GS3P", 765 + 680 - 5 + 91 + 81 + 58},
  };
  for (const hand_case& c : cases) {
    kyokumen k = sfen_position(std::string("4k4/9/9/9/9/9/9/9/4K4 b ") + c.hand + " 1");
    EXPECT_EQ(hand_worth(&k, SENTE), c.worth) << c.hand;
  }
}

TEST(EvalMaterial, DropsAndCapturesMoveTheExcessPenaltyExceptForPawns) {
  // With the tables at zero, a delta holds only board values, hand values and the penalty.
  for (auto& side : senkei_pst)
    for (auto& kind : side)
      for (auto& file : kind)
        for (int& v : file) v = 0;
  struct move_case {
    const char* name;
    const char* sfen;
    const char* usi;
    int delta;  // for sente
  };
  // Taking the gold removes 690 from gote's board and adds 765 to the hand, while the penalty
  // grows from 5 to 135: 690 + 765 - 130 = 1325. Dropping the knight goes the other way and gives
  // the 130 back.
  const move_case cases[] = {
      {"third piece taken", "4k4/9/9/4g4/4R4/9/9/9/4K4 b SN 1", "5e5d", 690 + 765 - 130},
      {"third piece dropped", "4k4/9/9/9/9/9/9/9/4K4 b GSN 1", "N*5e", 470 - 440 + 130},
      {"pawn taken", "4k4/9/9/4p4/4R4/9/9/9/4K4 b SN 1", "5e5d", 78 + 91},
      {"pawn dropped", "4k4/9/9/9/9/9/9/9/4K4 b SNP 1", "P*5e", 78 - 91},
      {"pass", "4k4/9/9/9/9/9/9/9/4K4 b SN 1", nullptr, 0},
  };
  for (const move_case& c : cases) {
    kyokumen k = sfen_position(c.sfen);
    use_stage(k, 0);
    // A case without a usi keeps this pass; the others overwrite it.
    te t{};
    t.from_x = TE_PASS_X;
    if (c.usi) t = move_of(k, c.usi);
    int before = evaluate_static(&k);
    // Must run before do_te, as it reads the position the move starts from.
    EXPECT_EQ(eval_te_before(&k, &t, before) - before, c.delta) << c.name;
    do_te(&k, &t, 0);
    EXPECT_EQ(eval_te_after(&t, &k, before) - before, c.delta) << c.name;
    EXPECT_EQ(evaluate_static(&k) - before, c.delta) << c.name;
  }
}

// Over seeded play-outs: both incremental forms agree on every move, and
// equal the full evaluation except after king moves in the later stages,
// where the running evaluation is allowed to drift.
TEST(EvalMaterial, IncrementalFormsFollowTheFullEvaluation) {
  const std::vector<std::string> starts = {
      SFEN_HIRATE,
      "ln1g3nl/1r1s1kgb1/p1pppp1pp/1p4p2/9/2P3P2/PP1PPP1PP/1BG1S2R1/LNS1KG1NL b - 1",
      "l2g3nl/4k1gs1/p1+Pps1pp1/1p6p/9/2P1P2P1/PP1SBPP1P/2G1G4/LN2K2NL w RBNPrp 1",
      // No sente king: a mate-problem position.
      "4k4/9/3ppp3/9/9/9/9/9/9 b 2R2B4G4S4N4L15P 1",
  };
  for (int stage = 0; stage < EVAL_STAGE_COUNT; ++stage) {
    SCOPED_TRACE(stage);
    noisy_pst(10 + stage);
    long compared = 0, exact = 0;
    playout_hooks hooks;
    hooks.before_move = [&](kyokumen& k, const te& t) {
      // In the last stage the setup may lower king entries of senkei_pst, so it has to come before
      // current is taken; otherwise the values compared would rest on different tables.
      use_stage(k, stage);
      int current = evaluate_static(&k);
      int before = eval_te_before(&k, &t, current);
      // The move is made on a copy, since the play-out still has to make it on k.
      kyokumen after = k;
      do_te(&after, &t, 0);
      ASSERT_EQ(eval_te_after(&t, &after, current), before) << kyokumen_to_sfen(&k) << " " << te_to_usi(t);
      ++compared;
      // The mask strips owner and promotion, so kings of both sides are recognised.
      if (stage == 0 || (t.my_koma & PIECE_MASK) != OU) {
        ASSERT_EQ(before, evaluate_static(&after)) << kyokumen_to_sfen(&k) << " " << te_to_usi(t);
        ++exact;
      }
    };
    random_playouts(100 + stage, 3000, starts, 150, hooks);
    // A failed ASSERT leaves the hook before the count rises, and a hook that never ran would
    // leave it at 0.
    EXPECT_EQ(compared, 3000);
    // Guards against a run where king moves leave too little for the full comparison.
    EXPECT_GT(exact, 2500);
  }
}

}  // namespace
