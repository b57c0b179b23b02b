// The entry points of the replays: one futile-interposition test settles every
// drop on its square, the threat check re-tests a known mate after the moves
// actually played, and the nesting of light positions is bounded.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/do_te.h"
#include "engine/kyokumen_sfen.h"
#include "tsume/ntsume/ntsume.h"
#include "tsume/ntsume/ntsume_cache.h"
#include "tsume/ntsume/ntsume_gen.h"
#include "tsume/ntsume/ntsume_light.h"
#include "tsume/ntsume/ntsume_play.h"
#include "tsume/ntsume/ntsume_retest.h"
#include "tsume/ntsume/ntsume_table.h"
#include "tsume/tsume_run.h"

namespace {

// The rook on 1d checks the cornered king; gold, silver and pawn can be
// dropped on 1b and 1c, where the rook takes them and the gold on 2c guards 1b.
const char* rook_check = "7nk/7p1/7G1/8R/9/9/9/9/4K4 w gsp 1";
// The rook promoted on 1b with the dropped piece back in the defender's hand: mate.
const char* rook_took = "7nk/7p+R/7G1/9/9/9/9/9/4K4 w gsp 1";

kyokumen position(const std::string& sfen) {
  kyokumen k;
  EXPECT_TRUE(sfen_to_kyokumen(sfen, &k)) << sfen;
  return k;
}

tsume_key key_of(const kyokumen& k) {
  tsume_key key;
  ntsume_key(&k, &key);
  return key;
}

// The defender node of rook_check at ply 1, its evasions generated.
ntsume_node& defender_node() {
  ntsume_state.pos = position(rook_check);
  tsume_set_attacker(SENTE);
  ntsume_start_run();
  ntsume_state.pool_start[1] = 0;
  ntsume_node& n = ntsume_node_at(1);
  n.key = key_of(ntsume_state.pos);
  EXPECT_EQ(ntsume_prepare_moves(&n), ntsume_moves::ready);
  return n;
}

std::vector<std::string> evasions(const ntsume_node& n) {
  std::vector<std::string> out;
  for (const te* t = n.head[HEAD_FIRST]; t; t = t->next) out.push_back(te_to_usi(*t));
  return out;
}

void fresh_tables() {
  ntsume_hash_clear();
  ntsume_cache_clear();
  ntsume_state.nMAX_NODE_PLY_TSUME = 50000;
  ntsume_state.nMAX_TIME_PLY_TSUME = 500;
}

}  // namespace

TEST(NtsumeRetest, OneFutileTestSettlesEveryDropOnItsSquare) {
  ntsume_setup_engine(2);
  for (bool replays : {true, false}) {
    fresh_tables();
    ntsume_set_replays(replays);
    tsume_attacker = SENTE;
    ASSERT_EQ(ntsume_hash_store(key_of(position(rook_took)), 1, NTSUME_INF, nullptr), 1);
    ntsume_node& n = defender_node();
    ASSERT_EQ(evasions(n), (std::vector<std::string>{"P*1b", "S*1b", "G*1b", "P*1c", "S*1c", "G*1c", "2a1c"}));
    bool futile = ntsume_futile_aigoma(&n, n.head[HEAD_AIGOMA]);
    ntsume_set_replays(true);
    if (!replays) {
      EXPECT_FALSE(futile) << "switched off, nothing is shown";
      EXPECT_EQ(n.aigoma_drop[1], 3);
      continue;
    }
    EXPECT_TRUE(futile);
    EXPECT_EQ(evasions(n), (std::vector<std::string>{"P*1c", "S*1c", "G*1c", "2a1c"}));
    EXPECT_EQ(n.aigoma_drop[1], 0);
    EXPECT_EQ(n.aigoma_drop[0], 3);
    EXPECT_EQ(n.move_count, 4);
    // Each drop's position is stored as mated by the rook's capture.
    for (const char* drop : {"S*1b", "G*1b"}) {
      kyokumen after = position(rook_check);
      tsume_key key = key_of(after);
      te t;
      ASSERT_TRUE(usi_to_te(&after, drop, &t));
      ntsume_key_do(&key, &t);
      do_te(&after, &t, 0);
      std::uint32_t pn, dn;
      int mark;
      ASSERT_NE(ntsume_hash_probe(key, &pn, &dn, &mark), PROBE_NONE) << drop;
      EXPECT_EQ(dn, NTSUME_INF) << drop;
      te best;
      ASSERT_NE(ntsume_hash_best_te(&after, key, &best), PROBE_NONE) << drop;
      EXPECT_EQ(te_to_usi(best), "1d1b+") << drop;
    }
    kyokumen before = position(rook_check);
    EXPECT_EQ(kyokumen_to_sfen(&ntsume_state.pos), kyokumen_to_sfen(&before)) << "the drop was taken back";
  }
}

TEST(NtsumeRetest, ThreatCheckAfterTheMovesPlayed) {
  ntsume_setup_engine(2);
  // The defender to move; after a pass the gold drop on 1b mates.
  const char* threatened = "7nk/7p1/7G1/9/9/9/9/9/4K4 w G 1";
  struct row {
    const char* line;
    bool still_mates;
    const char* mate;
  } rows[] = {
      {"2a3c", true, "G*1b"},  // the knight steps away: still mate
      {"2b2c", false, ""},     // the pawn takes the gold that guards 1b
  };
  for (const row& r : rows) {
    fresh_tables();
    kyokumen p = position(threatened);
    te pass{};
    pass.from_x = TE_PASS_X;
    pass.my_koma = side_mask(p.teban);
    te line[1];
    ASSERT_TRUE(usi_to_te(&p, r.line, &line[0])) << r.line;
    te out{};
    EXPECT_EQ(ntsume_verify_threat(&p, &pass, 1, line, &out), r.still_mates) << r.line;
    if (r.still_mates) {
      EXPECT_EQ(te_to_usi(out), r.mate);
    }
    EXPECT_EQ(ntsume_light_depth(), 0);
  }
}

TEST(NtsumeRetest, ThreatCheckRefusesAFullTableAndLinesTooLong) {
  ntsume_setup_engine(2);
  kyokumen p = position("7nk/7p1/7G1/9/9/9/9/9/4K4 w G 1");
  te pass{};
  pass.from_x = TE_PASS_X;
  pass.my_koma = side_mask(p.teban);
  te line[57];
  ASSERT_TRUE(usi_to_te(&p, "2a3c", &line[0]));
  te out;
  fresh_tables();
  EXPECT_FALSE(ntsume_verify_threat(&p, &pass, 57, line, &out));  // more plies than the nodes hold
  EXPECT_FALSE(ntsume_verify_threat(&p, &pass, 2, line, &out));   // the defender would be to move
  for (std::uint32_t i = 0; tsume_entry_count < NTSUME_TABLE_SIZE; ++i)
    ntsume_hash_store(tsume_key{i, i * 7919u, 0}, 2, 2, nullptr);
  ntsume_state.node_count = 12345;
  EXPECT_FALSE(ntsume_verify_threat(&p, &pass, 1, line, &out));
  EXPECT_EQ(ntsume_node_count(), 12345u) << "nothing is searched";
}

TEST(NtsumeRetest, ReTestsAreSkippedWhenEveryLightPositionIsInUse) {
  ntsume_setup_engine(2);
  fresh_tables();
  tsume_attacker = SENTE;
  ASSERT_EQ(ntsume_hash_store(key_of(position(rook_took)), 1, NTSUME_INF, nullptr), 1);
  ntsume_node& n = defender_node();
  int pushed = 0;
  while (ntsume_push_light_pos()) ++pushed;
  EXPECT_EQ(pushed, NTSUME_LIGHT_SLOTS - 1);
  EXPECT_FALSE(ntsume_futile_aigoma(&n, n.head[HEAD_AIGOMA]));
  EXPECT_EQ(n.aigoma_drop[1], 3);
  EXPECT_EQ(ntsume_light_depth(), NTSUME_LIGHT_SLOTS - 1);
  while (ntsume_light_depth() > 0) ntsume_pop_light_pos();
  EXPECT_TRUE(ntsume_futile_aigoma(&n, n.head[HEAD_AIGOMA]));
}
