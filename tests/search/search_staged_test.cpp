// The staged search's reply stages under the margin classes handed down the
// line: after a move with a clear margin, the replying side's escapes are
// left out only when the move two plies earlier had no clear margin.
#include <gtest/gtest.h>

#include "engine/eval/eval_material.h"
#include "engine/hash_key.h"
#include "search/stages/search_staged.h"
#include "search/search_tt.h"
#include "search/gen/te_category.h"
#include "search/think_setup.h"
#include "search/think_state.h"
#include "tests/search/flat_senkei_file.h"
#include "tests/support/engine_position.h"
#include "tests/support/search_lists.h"

namespace {

// The line of 5g5f, which attacks the second player's lone gold, searched at
// the root with the given classes and a beta far below the static value (so
// the push itself has a clear margin).
struct searched_line {
  int length = 0;
  packed_te pv[PV_LENGTH] = {};
};

searched_line push_line(int earlier_class, int latest_class) {
  kyokumen k = sfen_position("8k/9/9/9/4g4/9/4P4/9/K3R4 b - 1");
  think_on(&k, 2);  // the evaluation tables and search state of a think on k
  tt_clear();
  think_state.iter_depth = 4;
  think_state.cur_ply = 1;
  search_ctx ctx{&k, evaluate_static(&k), {}};
  kyokumen_key(&k, &ctx.key);
  te push = usi_te(k, "5g5f");
  push.next = push.prev = nullptr;
  te_list_entry entry{};
  entry.te = &push;
  entry.category = OFFENSE;
  searched_line line;
  search_staged(&ctx, &entry, 0, 0, -SCORE_BEST_SENTE, ctx.eval - 5000, &line.length, line.pv, earlier_class,
                latest_class, threat_pair{});
  return line;
}

TEST(SearchStaged, EscapesDependOnTheClassFromTwoPliesUp) {
  set_up_think_engine(write_flat_senkei_file(testing::TempDir()));
  // Two plies up there was no margin: the gold's escape is not searched, the
  // push stands on its static value with no reply.
  EXPECT_EQ(push_line(-1, 0).length, 1);
  // There was a margin two plies up: the gold's escape is the reply.
  const searched_line escaped = push_line(0, -1);
  ASSERT_GE(escaped.length, 2);
  EXPECT_EQ(packed_from_x(escaped.pv[1]), 5);
  EXPECT_EQ(packed_from_y(escaped.pv[1]), 5);
}

}  // namespace
