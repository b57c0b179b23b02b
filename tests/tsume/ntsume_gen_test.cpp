// Move generation, ordering and the move-list cache of the quick mate search:
// evasions in groups and king-square classes, the deferred non-promoting
// twin, cached lists rebuilt exactly, and the cache's bounds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/kyokumen_sfen.h"
#include "tsume/ntsume/ntsume_cache.h"
#include "tsume/ntsume/ntsume_gen.h"
#include "tsume/ntsume/ntsume_node.h"
#include "tsume/tsume_run.h"

namespace {

// Puts the SFEN position into the search state as the node of the ply (odd:
// a defender node, so the side not to move attacks).
ntsume_node& node_for(const std::string& sfen, int ply) {
  kyokumen k;
  EXPECT_TRUE(sfen_to_kyokumen(sfen, &k)) << sfen;
  ntsume_state.pos = k;
  tsume_set_attacker((ply & 1) ? k.teban ^ 1 : k.teban);
  ntsume_state.pool_start[ply] = 0;
  ntsume_node& n = ntsume_node_at(ply);
  ntsume_key(&k, &n.key);
  return n;
}

// Everything a node's lists say, as text.
struct list_snapshot {
  std::vector<std::string> moves;  // USI and flags, in list order
  int heads[4];
  int counts[5];
  std::vector<int> aigoma;
  friend bool operator==(const list_snapshot&, const list_snapshot&) = default;
};

list_snapshot snapshot(const ntsume_node& n) {
  list_snapshot s;
  std::vector<const te*> order;
  for (const te* t = n.head[HEAD_FIRST]; t; t = t->next) {
    order.push_back(t);
    s.moves.push_back(te_to_usi(*t) + "/" + std::to_string(t->te_flags));
  }
  for (int h = 0; h < 4; ++h) {
    s.heads[h] = -1;
    for (size_t i = 0; i < order.size(); ++i)
      if (order[i] == n.head[h]) s.heads[h] = static_cast<int>(i);
  }
  int counts[5] = {n.move_count, n.search_count, n.first_count, n.second_count, n.deferred_count};
  std::copy(counts, counts + 5, s.counts);
  s.aigoma.assign(n.aigoma_drop, n.aigoma_drop + 8);
  s.aigoma.insert(s.aigoma.end(), n.aigoma_move, n.aigoma_move + 8);
  s.aigoma.push_back(n.aigoma_flag);
  return s;
}

std::vector<std::string> usi_list(const ntsume_node& n) {
  std::vector<std::string> out;
  for (const te* t = n.head[HEAD_FIRST]; t; t = t->next) out.push_back(te_to_usi(*t));
  return out;
}

// The gote king on 2b, checked by a pawn that the bishop guards: the gold
// takes the checker, the king takes on 3c or steps into the corner.
const char* king_on_22 = "6gs1/6pkl/6PPn/7g1/9/4B4/9/9/K8 w - 1";
// A pawn push that checks with and without promotion.
const char* pawn_twin = "9/4k4/9/4P4/9/9/9/9/K8 b - 1";
// A rook checking from afar: drops of gold, silver and pawn interpose on two
// squares, and a knight on one.
const char* rook_from_afar = "7nk/7p1/7G1/8R/9/9/9/9/4K4 w gsp 1";

}  // namespace

TEST(NtsumeGen, EvasionsComeAsCapturesThenKingMovesByClass) {
  ntsume_setup_engine(5);
  ntsume_node& n = node_for(king_on_22, 1);
  ASSERT_EQ(ntsume_prepare_moves(&n), ntsume_moves::ready);
  EXPECT_EQ(usi_list(n), (std::vector<std::string>{"2d2c", "2b3c", "2b1a"}));
  EXPECT_EQ(n.first_count, 1);
  EXPECT_EQ(n.second_count, 2);
  EXPECT_EQ(n.search_count, 3);
  EXPECT_EQ(te_to_usi(*n.head[HEAD_SECOND]), "2b3c");
}

TEST(NtsumeGen, TheNonPromotingPawnCheckIsDeferred) {
  ntsume_setup_engine(5);
  ntsume_node& n = node_for(pawn_twin, 0);
  ASSERT_EQ(ntsume_prepare_moves(&n), ntsume_moves::ready);
  EXPECT_EQ(usi_list(n), (std::vector<std::string>{"5d5c+", "5d5c"}));
  EXPECT_EQ(n.search_count, 1);
  EXPECT_EQ(n.deferred_count, 1);
  ASSERT_NE(n.head[HEAD_DEFERRED], nullptr);
  EXPECT_EQ(te_to_usi(*n.head[HEAD_DEFERRED]), "5d5c");
}

TEST(NtsumeGen, CachedListsAreRebuiltExactly) {
  ntsume_setup_engine(5);
  for (auto [sfen, ply] : {std::pair{rook_from_afar, 1}, std::pair{king_on_22, 1}, std::pair{pawn_twin, 0}}) {
    ntsume_cache_clear();
    ntsume_node& n = node_for(sfen, ply);
    ASSERT_EQ(ntsume_prepare_moves(&n), ntsume_moves::ready) << sfen;
    list_snapshot generated = snapshot(n);
    ASSERT_EQ(ntsume_cache_store(&n), 1) << sfen;
    // Scramble the node, then rebuild it from the cache.
    n.head[HEAD_FIRST] = nullptr;
    n.move_count = n.search_count = n.first_count = n.aigoma_drop[1] = 0;
    ASSERT_EQ(ntsume_prepare_moves(&n), ntsume_moves::ready) << sfen;
    EXPECT_EQ(snapshot(n), generated) << sfen;
  }
  // The interposing drops are counted per line square.
  ntsume_node& n = node_for(rook_from_afar, 1);
  ntsume_prepare_moves(&n);
  EXPECT_EQ(n.aigoma_drop[0], 6);
  EXPECT_EQ(n.aigoma_drop[1], 3);
  EXPECT_EQ(n.aigoma_move[2], 1);
}

TEST(NtsumeGen, TheCacheHoldsAThousandAndTwentyFourPositions) {
  ntsume_setup_engine(5);
  ntsume_cache_clear();
  ntsume_node& n = node_for(pawn_twin, 0);
  ASSERT_EQ(ntsume_prepare_moves(&n), ntsume_moves::ready);
  for (int i = 0; i < NTSUME_CACHE_ENTRIES; ++i) {
    n.key.key0 = static_cast<std::uint32_t>(i);
    ASSERT_EQ(ntsume_cache_store(&n), 1) << i;
  }
  n.key.key0 = NTSUME_CACHE_ENTRIES;
  EXPECT_EQ(ntsume_cache_store(&n), 0);
  EXPECT_EQ(ntsume_cache_find(&n), 0);
  n.key.key0 = 7;
  EXPECT_EQ(ntsume_cache_store(&n), 1);  // an entry is rewritten in place
  EXPECT_EQ(ntsume_cache_count(), NTSUME_CACHE_ENTRIES);
}

TEST(NtsumeGen, ListsTooLongForTheCountFieldsAreNotCached) {
  ntsume_setup_engine(5);
  ntsume_cache_clear();
  ntsume_node& n = node_for(pawn_twin, 0);
  ASSERT_EQ(ntsume_prepare_moves(&n), ntsume_moves::ready);
  // 64 main checks do not fit the six-bit field.
  te* base = ntsume_state.pool;
  for (int i = 0; i < 64; ++i) {
    base[i] = base[0];
    base[i].te_flags = 1;
    base[i].naru = 1;
    base[i].prev = i > 0 ? base + i - 1 : nullptr;
    base[i].next = i < 63 ? base + i + 1 : nullptr;
  }
  n.head[HEAD_FIRST] = base;
  n.head[HEAD_SECOND] = n.head[HEAD_DEFERRED] = nullptr;
  n.move_count = n.first_count = n.search_count = 64;
  n.second_count = n.deferred_count = 0;
  EXPECT_EQ(ntsume_cache_store(&n), 0);
  EXPECT_EQ(ntsume_cache_count(), 0);
}

TEST(NtsumeGen, MovesThatWouldPassThePoolEndAreNotWritten) {
  ntsume_setup_engine(5);
  ntsume_cache_clear();
  ntsume_node& n = node_for(rook_from_afar, 1);
  ntsume_state.pool_start[1] = NTSUME_POOL_SIZE - 4;  // room for 4 of the 7 evasions
  const int canary = 0x5a5a5a5a;
  for (int p = 2; p <= NTSUME_PLY_COUNT; ++p) ntsume_state.pool_start[p] = canary;
  EXPECT_EQ(ntsume_prepare_moves(&n), ntsume_moves::overflow);
  for (int p = 3; p <= NTSUME_PLY_COUNT; ++p) EXPECT_EQ(ntsume_state.pool_start[p], canary) << p;
}
