// The discovered-attack, special-pattern, recapture and deep-search
// generators on every position of seeded random play-outs: every te they
// write is a move of the position with its ids and codes, chains link the
// array, and the position is left exactly as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/eval/eval_progress.h"
#include "search/gen/gen_deep.h"
#include "search/gen/gen_discovered.h"
#include "search/gen/gen_recapture.h"
#include "search/gen/gen_special.h"
#include "search/gen/gen_special_push.h"
#include "tests/search/stage_generator_checks.h"
#include "tests/support/engine_playout.h"

namespace {

const std::vector<std::string> STARTS = {
    SFEN_HIRATE,
    "ln1g1g1nl/1r1s1k1b1/p1pp1p1pp/1p2p1p2/9/2P1P1P2/PP1P1P1PP/1B1S1K1R1/LN1G1G1NL b - 1",
    "l6nl/5+P1gk/2np1S3/p1p4Pp/3P2Sp1/1PPb2P1P/P5GS1/R8/LN4bKL w RGgsn5p 1",
};

struct generator_run {
  const char* name;
  std::vector<te> moves;
  int count = 0;
};

// Moves written by each generator over the whole run, so that a run that
// finds nothing to check fails.
struct written_totals {
  long aki = 0, special = 0, advance = 0, recapture = 0;
};

void check_run(const kyokumen& k, const kyokumen& before, te* head, generator_run& run, bool linked) {
  SCOPED_TRACE(run.name);
  expect_moves_of_position(k, run.moves.data(), run.count);
  if (linked) expect_linked(head, run.moves.data(), run.count);
  EXPECT_TRUE(same_position(k, before));
}

TEST(StageGeneratorsOnPlayouts, WriteOnlyMovesOfThePositionAndLeaveItAlone) {
  kyokumen after_last{};
  te last{};
  bool have_last = false;
  written_totals totals;
  playout_hooks hooks;
  hooks.after_move = [&](kyokumen& k, const te& t) {
    after_last = k;
    last = t;
    have_last = true;
  };
  hooks.position = [&](kyokumen& k) {
    const kyokumen before = k;
    const bool last_is_valid = have_last && same_position(k, after_last) && !is_pass(last);
    te pass{};
    pass.from_x = TE_PASS_X;
    const te& previous = last_is_valid ? last : pass;
    for (int stage = 0; stage <= 1; ++stage) {
      eval_stage = stage;
      generator_run aki{"gen_aki_te", std::vector<te>(256)};
      check_run(k, before, gen_aki_te(&k, &aki.count, 3, aki.moves.data()), aki, true);
      totals.aki += aki.count;
      for (int ply = 1; ply <= 3; ++ply) {
        generator_run special{"gen_special_te", std::vector<te>(256)};
        check_run(k, before, gen_special_te(&k, &pass, &previous, ply, &special.count, special.moves.data()), special,
                  true);
        totals.special += special.count;
      }
      generator_run advance{"gen_advance_te", std::vector<te>(128)};
      gen_advance_te(&k, &advance.count, stage, advance.moves.data());
      check_run(k, before, nullptr, advance, false);
      totals.advance += advance.count;
    }
    eval_stage = 0;
    if (last_is_valid) {
      generator_run recapture{"gen_recapture_te", std::vector<te>(256)};
      check_run(k, before, gen_recapture_te(&k, &recapture.count, last.to_x, last.to_y, recapture.moves.data()),
                recapture, true);
      totals.recapture += recapture.count;
    }
  };
  random_playouts(20261219, 3000, STARTS, 120, hooks);
  eval_stage = 0;
  EXPECT_GT(totals.aki, 100);
  EXPECT_GT(totals.special, 100);
  EXPECT_GT(totals.advance, 100);
  EXPECT_GT(totals.recapture, 100);
}

}  // namespace
