// The attacker node's revival of non-promotions: a check whose child position
// is marked revives through that check, never through the move the child node
// recorded last, which may belong to another list by then.
#include <gtest/gtest.h>

#include "engine/kyokumen_sfen.h"
#include "tsume/ntsume/ntsume.h"
#include "tsume/ntsume/ntsume_cache.h"
#include "tsume/ntsume/ntsume_gen.h"
#include "tsume/ntsume/ntsume_nodes.h"
#include "tsume/ntsume/ntsume_play.h"
#include "tsume/ntsume/ntsume_segments.h"
#include "tsume/ntsume/ntsume_table.h"
#include "tsume/tsume_run.h"

namespace {

// The rook's only checks: 9a promoted, and 9a unpromoted as its deferred twin.
const char* rook_checks = "4k4/9/9/9/9/9/9/9/R3K4 b - 1";

}  // namespace

TEST(NtsumeOrNode, RevivalGoesThroughTheMarkedCheckNotAStaleMove) {
  ntsume_setup_engine(2);
  ntsume_hash_clear();
  ntsume_cache_clear();
  ntsume_state.nMAX_NODE_PLY_TSUME = 50000;
  ntsume_state.nMAX_TIME_PLY_TSUME = 500;
  ASSERT_TRUE(sfen_to_kyokumen(rook_checks, &ntsume_state.pos));
  tsume_set_attacker(SENTE);
  ntsume_start_run();
  ntsume_state.pool_start[0] = 0;
  ntsume_node& n = ntsume_node_at(0);
  ntsume_key(&ntsume_state.pos, &n.key);
  ASSERT_EQ(ntsume_prepare_moves(&n), ntsume_moves::ready);
  te* promoting = n.head[HEAD_FIRST];
  ASSERT_TRUE(promoting && is_promoting_twin(*promoting));

  // The child still names a move of an earlier list: the same check, standing
  // elsewhere, whose links lead out of this node's list.
  te beyond{};
  te stale = *promoting;
  stale.prev = nullptr;
  stale.next = &beyond;
  ntsume_node_at(1).prev_te = &stale;
  const tsume_key after = ntsume_key_after(n.key, promoting);
  ASSERT_EQ(ntsume_hash_store(after, 1, 1, nullptr), 1);
  ntsume_hash_mark(after);

  ntsume_attacker_node(&n, 2, false, 1);
  EXPECT_EQ(stale.next, &beyond);  // the stale move was not linked to this node's twin
  bool twin_listed = false;
  for (const te* t = n.head[HEAD_FIRST]; t; t = t->next)
    if (!t->naru && t->to_x == 9 && t->to_y == 1) twin_listed = true;
  EXPECT_TRUE(twin_listed);  // the revived twin stays in the node's own list
}
