// The positional evaluation on small positions whose terms can be told apart,
// and the silver tables it reads.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/eval/eval_position.h"
#include "engine/eval/eval_progress.h"
#include "engine/eval/eval_silver.h"
#include "engine/senkei/senkei.h"
#include "tests/support/engine_position.h"

namespace {

// Scores small positions with evaluate_position and checks the silver tables behind it. The
// evaluation reads global state, so this helper sets the strategies, the stage and the silver
// tables before evaluating, and no call depends on what an earlier one left. Scores are from
// sente's side: a lance that costs sente 150 gives 150 when gote has it. The later tests follow
// the silver tables from the fixed stage tables, through the turn for each side, to the changes a
// strategy makes.
int positional(const std::string& sfen, int stage) {
  kyokumen k = sfen_position(sfen);
  Gsenkei[0] = Gsenkei[1] = 0;
  eval_stage = stage;
  setup_silver_tables(&k, stage, Gsenkei);
  return evaluate_position(&k);
}

TEST(EvalPosition, TermsOnSmallPositions) {
  struct term_case {
    const char* name;
    const char* sfen;
    int stage;
    int expected;
  };
  // Bare kings score 0, so the other expected values come from what is added to them. Several rows
  // repeat a position at another stage to show where a term stops: three pawns in hand give 29 at
  // stage 0 and nothing at stage 1, and the lance on 18 costs 150 at stage 2 but nothing at stage
  // 1.
  const term_case cases[] = {
      {"bare kings", "4k4/9/9/9/9/9/9/9/4K4 b - 1", 1, 0},
      {"pawns in hand count in the opening", "4k4/9/9/9/9/9/9/9/4K4 b 3P 1", 0, 29},
      {"... and not later", "4k4/9/9/9/9/9/9/9/4K4 b 3P 1", 1, 0},
      {"a free pawn on 24", "4k4/9/9/7P1/9/9/9/9/4K4 b - 1", 0, 25},
      {"an edge pawn on 14 never scores", "4k4/9/9/8P/9/9/9/9/4K4 b - 1", 0, 0},
      {"... nor on 94", "4k4/9/9/P8/9/9/9/9/4K4 b - 1", 0, 0},
      {"pawns are not scored in the endgame", "4k4/9/9/7P1/9/9/9/9/4K4 b - 1", 2, 0},
      {"one silver has no silver term", "4k4/9/9/9/9/9/9/4S4/4K4 b - 1", 0, 0},
      // Two silvers and no rook: the one farther from the king (37) is taken.
      {"two silvers, the farther counts", "4k4/9/9/9/9/9/6S2/4S4/4K4 b - 1", 0, -39},
      {"silvers are not scored in the endgame", "4k4/9/9/9/9/9/6S2/4S4/4K4 b - 1", 2, 0},
      // A rook behind its own pawn: distance 1 (0), the pawn's end value (0),
      // no target; mobility w = 10 - 3 + 2 = 9 (5); the pawn, defended, -1.
      {"a rook behind its own pawn", "4k4/9/9/9/9/9/7P1/7R1/4K4 b - 1", 0, 5 - 1},
      {"a dragon on the enemy king's file", "4k4/9/4+R4/9/9/9/9/9/K8 b - 1", 0, 0},
      // Along rank 3 toward the king's file: the gold on 43, two from the king: 95 * 0.72.
      {"a dragon meets a gold beside the enemy king", "4k4/9/5g1+R1/9/9/9/9/9/K8 b - 1", 0, 68},
      {"a gold six squares from the enemy king", "4k4/9/9/9/9/9/4g3+R/9/K8 b - 1", 0, 0},
      // The gote pawn on 57 guards 58 as often as the king does: class 2, weight 2;
      // the pawn itself scores 40 for gote.
      {"a square beside the king contested", "4k4/9/9/9/9/9/4p4/9/4K4 b - 1", 1, -14 - 40},
      {"a lance hemming the king on 28", "4k4/9/9/9/9/9/9/7K1/8L b - 1", 2, 0},
      {"a lance on 18 beside the king on 28", "4k4/9/9/9/9/9/9/7KL/9 b - 1", 2, -150},
      {"... and on 17", "4k4/9/9/9/9/9/8L/7K1/9 b - 1", 2, -90},
      {"gote's lance beside its king on 22", "9/7kl/9/9/9/9/9/9/4K4 b - 1", 2, 150},
      {"blockers only in the endgame", "4k4/9/9/9/9/9/9/7KL/9 b - 1", 1, 0},
  };
  for (const term_case& c : cases) EXPECT_EQ(positional(c.sfen, c.stage), c.expected) << c.name;
}

TEST(SilverTables, StageTablesAndTheirOrientation) {
  // The first index is the stage, the second the rank counted from the side's own back rank. A
  // sente silver on 57 is two ranks up, so stage 0 gives -30.
  const int file5[2][9] = {{-50, -38, -30, -19, -5, 8, -3, -19, -35}, {-129, -109, -72, -39, -2, 33, 26, 14, -13}};
  const int file1[2][9] = {{-68, -51, -47, -52, -38, -33, -40, -55, -65}, {-179, -164, -125, -90, -62, -40, -43, -57, -78}};
  for (int stage = 0; stage < 2; ++stage)
    for (int r = 0; r < 9; ++r) {
      EXPECT_EQ(silver_square_stage_table[stage][4][r], file5[stage][r]);
      EXPECT_EQ(silver_square_stage_table[stage][0][r], file1[stage][r]);
      // Files 1 and 9 share their values.
      EXPECT_EQ(silver_square_stage_table[stage][8][r], file1[stage][r]);
      // Indexes 1 to 3 are files 2 to 4, which must lie between the edge and the centre file and
      // equal files 8 to 6.
      for (int f = 1; f <= 3; ++f) {
        int v = silver_square_stage_table[stage][f][r];
        EXPECT_LE(v, std::max(file5[stage][r], file1[stage][r]));
        EXPECT_GE(v, std::min(file5[stage][r], file1[stage][r]));
        // The one entry that differs from its mirror: on the back rank at stage 0, file 2 holds
        // -66 and file 8 holds -56, as checked after the loop.
        if (!(stage == 0 && f == 1 && r == 0)) {
          EXPECT_EQ(v, silver_square_stage_table[stage][8 - f][r]);
        }
      }
    }
  EXPECT_EQ(silver_square_stage_table[0][1][0], -66);
  EXPECT_EQ(silver_square_stage_table[0][7][0], -56);

  kyokumen k = sfen_position("4k4/9/9/9/9/9/9/9/4K4 b - 1");
  const int none[2] = {0, 0};
  // With strategy 0 on both sides the stage values arrive unadjusted, so only the orientation is
  // tested.
  setup_silver_tables(&k, 1, none);
  for (int f = 1; f <= 9; ++f)
    for (int r = 1; r <= 9; ++r) {
      // The working table counts files and ranks from 1. Sente's rank 9 and gote's rank 1 both
      // read index 0.
      EXPECT_EQ(silver_square_table[0][f][r], silver_square_stage_table[1][f - 1][9 - r]);
      EXPECT_EQ(silver_square_table[1][f][r], silver_square_stage_table[1][f - 1][r - 1]);
    }
  // Turned round like the squares. Rank 5 reads index 4 for both sides, 9 - 5 and 5 - 1, so the
  // peak of 40 is shared.
  const int pawn_penalty[9] = {0, 0, 4, 6, 40, 13, 9, 3, 0};
  for (int r = 1; r <= 9; ++r) {
    EXPECT_EQ(silver_pawn_penalty[0][r], pawn_penalty[9 - r]);
    EXPECT_EQ(silver_pawn_penalty[1][r], pawn_penalty[r - 1]);
  }
}

// The table of one side under a strategy, minus the table under strategy 0.
int adjustment(const char* sfen, int stage, int side, int senkei, int f, int r) {
  kyokumen k = sfen_position(sfen);
  int strategies[2] = {0, 0};
  setup_silver_tables(&k, stage, strategies);
  // Read before the second setup, which overwrites the same global table.
  int plain = silver_square_table[side][f][r];
  // Only the side under test changes strategy; the position and stage stay the same, so the
  // difference is due to the strategy alone.
  strategies[side] = senkei;
  setup_silver_tables(&k, stage, strategies);
  return silver_square_table[side][f][r] - plain;
}

TEST(SilverTables, StrategiesAdjustTheirSidesTable) {
  const char* start = SFEN_HIRATE;
  // The king stands on 78 here and on 59 in the start position, which decides the cases that
  // depend on a king at home.
  const char* castled = "lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1BK4R1/LNSG1GSNL b - 1";
  struct adjust_case {
    const char* name;
    const char* sfen;
    // The square is written as file then rank, so 77 splits into 7 and 7. It is a board square and
    // is not turned round for gote: sente's 37 corresponds to gote's 73.
    int stage, side, senkei, square, delta;
  };
  // The 四間美濃 case expects the entry to be replaced rather than shifted. The stage table holds -5
  // for 55, so the difference is -30 + 5 = -25 and the entry ends at -30.
  const adjust_case cases[] = {
      {"居矢倉, the left side", start, 0, 0, SENKEI_IYAGURA, 77, -10},
      {"居矢倉, the right side", start, 0, 0, SENKEI_IYAGURA, 26, 4},
      {"居矢倉, 37", start, 0, 0, SENKEI_IYAGURA, 37, 0},
      {"居矢倉 for gote turns 37 into 73", start, 0, 1, SENKEI_IYAGURA, 73, 0},
      {"角換わり for gote, 37", start, 0, 1, SENKEI_KAKUGAWARI, 37, -10},
      {"四間美濃 with the king at home", start, 0, 0, SENKEI_SHIKEN_MINO, 55, -30 - silver_square_stage_table[0][4][4]},
      {"ひだり美濃 early, rank 5", start, 0, 0, SENKEI_HIDARI_MINO, 35, -10},
      {"ひだり美濃 later, 57", castled, 1, 0, SENKEI_HIDARI_MINO, 57, 0},
      {"ひだり美濃 later, 46", castled, 1, 0, SENKEI_HIDARI_MINO, 46, 9},
      {"中住まい, the king at home, rank 8", start, 1, 0, SENKEI_NAKAZUMAI, 48, -6},
      {"２枚落上手, the king away, rank 9", castled, 0, 0, SENKEI_NIMAI_UWATE, 49, 10},
      {"力戦中飛車, 76", start, 0, 0, SENKEI_RIKISEN_NAKABISHA, 76, -6},
  };
  for (const adjust_case& c : cases)
    EXPECT_EQ(adjustment(c.sfen, c.stage, c.side, c.senkei, c.square / 10, c.square % 10), c.delta) << c.name;
}

}  // namespace
