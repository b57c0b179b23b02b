// Every escape, defence and offence generator over the positions of seeded
// random play-outs, after each of a few tracked moves: never past capacity,
// the position unchanged, and only moves of the position. This is where odd
// corners (pieces on the edge, full hands, promoted pieces) get exercised.
#include <gtest/gtest.h>

#include "engine/do_te.h"
#include "engine/eval/eval_progress.h"
#include "search/gen/gen_defence.h"
#include "search/gen/gen_escape.h"
#include "search/gen/gen_offence.h"
#include "tests/search/gen_escape_checks.h"
#include "tests/support/engine_playout.h"

namespace {

// How many moves the stage generators wrote over the whole sweep (so that the
// sweep is known to have exercised them).
struct stage_totals {
  long evade = 0, sdefense = 0, offense = 0;
};

// Runs every generator on k (the side to move replies to the tracked move just made).
void run_every_generator(const kyokumen& k, int stage, stage_totals& totals) {
  eval_stage = stage;
  for (int depth : {0, 1, 2, 3, 5}) {
    totals.evade += run_guarded(k, [&](const kyokumen* p, te* out, int cap) {
      int n = -1;
      gen_evade_te(p, &n, depth, 0, 0, out, cap);
      return n;
    }).size();
    totals.sdefense += run_guarded(k, [&](const kyokumen* p, te* out, int cap) {
      int n = -1;
      gen_sdefense_te(p, &n, depth, out, cap);
      return n;
    }).size();
    totals.offense += run_guarded(k, [&](const kyokumen* p, te* out, int cap) {
      int n = -1;
      gen_offense_te(p, nullptr, &n, depth, out, cap);
      return n;
    }).size();
  }
  // The square generators on every square, with small buffers as well.
  for (int x = 1; x <= 9; ++x) {
    for (int y = 1; y <= 9; ++y) {
      for (int cap : {256, 3}) {
        run_guarded(k, [&](const kyokumen* p, te* out, int c) { return gen_escape_te(p, x, y, 3, x & 1, 0, 0, out, c); }, cap);
        run_guarded(k, [&](const kyokumen* p, te* out, int c) { return gen_counter_te(p, x, y, out, c); }, cap);
        run_guarded(k, [&](const kyokumen* p, te* out, int c) { return gen_defend_te(p, x, y, 2, y & 1, out, c); }, cap);
        run_guarded(k, [&](const kyokumen* p, te* out, int c) { return gen_line_support_te(p, x, y, out, c); }, cap);
      }
      const koma_record& kr = k.koma[k.ban[x][y]];
      if ((kr.code & PIECE_MASK) == KA && owned_by(kr.code, k.teban)) {
        for (int a = 1; a <= 9; ++a) {
          run_guarded(k, [&](const kyokumen* p, te* out, int c) { return gen_cross_diagonal_te(p, x, y, a, a, out, c); });
          run_guarded(k, [&](const kyokumen* p, te* out, int c) { return gen_cross_diagonal_te(p, x, y, a, 10 - a, out, c); });
        }
      }
    }
  }
}

TEST(GeneratorPlayout, BoundedValidAndSideEffectFree) {
  const std::vector<std::string> starts = {
      SFEN_HIRATE,
      "l6nl/5+P1gk/2np1S3/p1p4Pp/3P2Sp1/1PPb2P1P/P5GS1/R8/LN4bKL w RGgsn5p 1",
      "ln1g3nl/1r3kg2/p2pppsp1/2ps2p1p/1p7/2P1P1PPP/PPSP1P3/2GB3R1/LN2KG1NL b B 1",
  };
  long positions = 0;
  stage_totals totals;
  playout_hooks hooks;
  hooks.position = [&](kyokumen& k) {
    if (++positions % 3 != 0) return;
    std::vector<te> all(TE_LIST_CAPACITY);
    int n = 0;
    gen_all_te(&k, &n, all.data(), TE_LIST_CAPACITY);
    for (int i = 0; i < n && i < 40; i += 13) {
      init_mark_pools();
      do_te(&k, &all[i], 1);
      // Only legal moves: the mover's king must not stand in check afterwards.
      const koma_record& king = k.koma[k.teban ^ 1];
      if (!on_board(king.x, king.y) || kiki_at(&k, king.x, king.y).direct_count[k.teban] == 0)
        run_every_generator(k, static_cast<int>(positions % 3), totals);
      undo_te(&k, &all[i], 1);
      if (::testing::Test::HasFailure()) return;
    }
  };
  random_playouts(20261219, 1500, starts, 120, hooks);
  EXPECT_GT(positions, 1000);
  EXPECT_GT(totals.evade, 0);
  EXPECT_GT(totals.sdefense, 0);
  EXPECT_GT(totals.offense, 0);
}

}  // namespace
