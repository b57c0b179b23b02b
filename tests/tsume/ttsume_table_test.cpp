// The deep mate search's table: which stored entries answer a probe (exact key
// and hand dominance with substitution), the store rules, garbage collection
// at its boundary, the table's absence, and the incremental key.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/do_te.h"
#include "engine/gen_all_te.h"
#include "engine/kyokumen_sfen.h"
#include "tsume/tsume_run.h"
#include "tsume/ttsume/ttsume_result.h"
#include "tsume/ttsume/ttsume_table.h"

namespace {

// One board, the defender (the second player) to move, the attacker's hand as given.
tsume_key key_with(const std::string& hand) {
  kyokumen k;
  EXPECT_TRUE(sfen_to_kyokumen("4k4/9/9/9/9/9/9/9/4K4 w " + hand + " 1", &k)) << hand;
  tsume_attacker = SENTE;
  tsume_key key;
  ttsume_key(&k, &key);
  return key;
}

class TtsumeTable : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ntsume_setup_engine(1); }
  void SetUp() override { ttsume_hash_init(); }
  void TearDown() override { ttsume_hash_free(); }
};

}  // namespace

TEST_F(TtsumeTable, ProbeAnswersByExactKeyOrByHandDominance) {
  struct row {
    const char* what;
    const char* stored_hand;
    int stored_status;
    int stored_depth;
    const char* probed_hand;
    int probed_depth;
    int match;
    int status;  // -1: no usable status
  } rows[] = {
      {"exact, deep enough", "G", 40, 6, "G", 4, TTSUME_MATCH_EXACT, 40},
      {"exact estimate, too shallow: the move only", "G", 40, 2, "G", 4, TTSUME_MATCH_EXACT, -1},
      {"exact mate, too shallow", "G", TTSUME_MATE, 2, "G", 4, TTSUME_MATCH_EXACT, TTSUME_MATE},
      {"exact no mate, too shallow", "G", TTSUME_NO_MATE, 2, "G", 4, TTSUME_MATCH_EXACT, TTSUME_NO_MATE},
      {"no mate with a rook answers a lance", "R", TTSUME_NO_MATE, 2, "L", 8, TTSUME_MATCH_MORE_SUBST, TTSUME_NO_MATE},
      {"no mate with more answers less", "GS", TTSUME_NO_MATE, 2, "G", 8, TTSUME_MATCH_MORE, TTSUME_NO_MATE},
      {"distance-undecided with more answers less", "G", TTSUME_DISTANCE, 2, "-", 8, TTSUME_MATCH_MORE,
       TTSUME_DISTANCE},
      {"unresolved with more, deep enough", "G", TTSUME_UNRESOLVED, 6, "-", 6, TTSUME_MATCH_MORE,
       TTSUME_UNRESOLVED},
      {"unresolved with more, too shallow", "G", TTSUME_UNRESOLVED, 4, "-", 6, TTSUME_MATCH_NONE, -1},
      {"estimate with more is no answer", "G", 40, 8, "-", 2, TTSUME_MATCH_NONE, -1},
      {"mate with a pawn answers two pawns", "P", TTSUME_MATE, 2, "2P", 8, TTSUME_MATCH_FEWER, TTSUME_MATE},
      {"mate with a pawn does not answer a gold", "P", TTSUME_MATE, 2, "G", 8, TTSUME_MATCH_NONE, -1},
      {"mate with more does not answer less", "2P", TTSUME_MATE, 2, "P", 8, TTSUME_MATCH_NONE, -1},
      {"bishop against knight never matches", "B", TTSUME_NO_MATE, 2, "N", 8, TTSUME_MATCH_NONE, -1},
  };
  for (const row& r : rows) {
    ttsume_hash_clear();
    ASSERT_NE(ttsume_hash_store(key_with(r.stored_hand), r.stored_depth, 0x1234, r.stored_status), nullptr);
    std::uint16_t value = 0;
    int status = -1;
    EXPECT_EQ(ttsume_hash_probe(key_with(r.probed_hand), r.probed_depth, &value, &status), r.match) << r.what;
    EXPECT_EQ(status, r.status) << r.what;
    EXPECT_EQ(value, r.match == TTSUME_MATCH_NONE ? 0 : 0x1234) << r.what;
  }
}

TEST_F(TtsumeTable, HandCompareWithSubstitution) {
  struct row {
    const char* stored;
    const char* current;
    int expected;
  } rows[] = {
      {"G", "G", TTSUME_MATCH_EXACT},         {"RG", "G", TTSUME_MATCH_MORE},
      {"P", "2P", TTSUME_MATCH_FEWER},        {"R", "L", TTSUME_MATCH_MORE_SUBST},
      {"S", "P", TTSUME_MATCH_MORE_SUBST},    {"P", "G", TTSUME_MATCH_FEWER_SUBST},
      {"R", "2L", TTSUME_MATCH_NONE},         {"B", "N", TTSUME_MATCH_NONE},
      {"GN", "SP", TTSUME_MATCH_NONE},        {"L", "P", TTSUME_MATCH_MORE_SUBST},
  };
  for (const row& r : rows) {
    tsume_key s = key_with(r.stored);
    ttsume_entry e{s.key0, s.key1, s.key2, TTSUME_NO_ENTRY, 0, 0, 0};
    EXPECT_EQ(ttsume_hand_compare(e, key_with(r.current)), r.expected) << r.stored << " vs " << r.current;
  }
  tsume_key other = key_with("G");
  other.key2 ^= TSUME_KEY_TEBAN_BIT;
  tsume_key s = key_with("G");
  ttsume_entry e{s.key0, s.key1, s.key2, TTSUME_NO_ENTRY, 0, 0, 0};
  EXPECT_EQ(ttsume_hand_compare(e, other), TTSUME_MATCH_NONE) << "another side to move";
}

TEST_F(TtsumeTable, StoreKeepsOneEntryPerKeyAndOverwritesByDepthOrFinalStatus) {
  tsume_key key = key_with("G");
  struct step {
    int depth;
    int status;
    int kept_depth;
    int kept_status;
  } steps[] = {
      {5, 40, 5, 40},
      {3, 50, 5, 40},                           // an estimate over a deeper entry changes nothing
      {7, 60, 7, 60},                           // a deeper one replaces it
      {2, TTSUME_MATE, 2, TTSUME_MATE},         // a mate replaces, the depth becomes smaller
      {1, TTSUME_NO_MATE, 1, TTSUME_NO_MATE},   // so does a no mate
  };
  for (const step& s : steps) {
    ttsume_entry* e = ttsume_hash_store(key, s.depth, 7, s.status);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->depth, s.kept_depth);
    EXPECT_EQ(e->status, s.kept_status);
  }
  EXPECT_EQ(ttsume_hash_count(), 1);
}

namespace {

tsume_key synthetic_key(int i) {
  return {static_cast<std::uint32_t>(i) * 2654435761u, static_cast<std::uint32_t>(i), 0x00800000u};
}

// Fills the table to its capacity, `kept` of the entries with statuses that
// garbage collection keeps, the rest with estimates and unresolved entries.
void fill(int kept) {
  const int kept_statuses[] = {TTSUME_MATE, TTSUME_PAWN_DROP_ONLY, TTSUME_DISTANCE, TTSUME_NO_MATE};
  const int dropped_statuses[] = {TTSUME_ESTIMATE_MIN, 500, TTSUME_ESTIMATE_MAX, TTSUME_UNRESOLVED};
  int capacity = ttsume_hash_capacity();
  for (int i = 0; i < capacity; ++i) {
    bool keep = i % 2 == 0 ? i / 2 < kept : capacity / 2 + (i - 1) / 2 < kept;
    int status = keep ? kept_statuses[i % 4] : dropped_statuses[i % 4];
    ttsume_hash_store(synthetic_key(i), i % 200, static_cast<std::uint16_t>(i), status);
  }
}

}  // namespace

TEST_F(TtsumeTable, GarbageCollectionCompactsUpToHalfTheCapacityElseClears) {
  const int capacity = ttsume_hash_capacity();
  ASSERT_GT(capacity, 0);

  fill(capacity / 2 + 1);
  ASSERT_TRUE(ttsume_hash_full());
  ttsume_hash_gc();
  EXPECT_EQ(ttsume_hash_count(), 0) << "more than half kept: cleared";

  ttsume_hash_clear();
  fill(capacity / 2);
  ttsume_hash_gc();
  EXPECT_EQ(ttsume_hash_count(), capacity / 2);
  int found = 0, lost = 0, revived = 0;
  for (int i = 0; i < capacity; ++i) {
    std::uint16_t value = 0;
    int status = -1;
    int match = ttsume_hash_probe(synthetic_key(i), 0, &value, &status);
    bool kept = status == TTSUME_MATE || status == TTSUME_PAWN_DROP_ONLY || status >= TTSUME_DISTANCE;
    if (match == TTSUME_MATCH_NONE) continue;
    if (!kept) ++revived;
    else if (value == static_cast<std::uint16_t>(i)) ++found;
    else ++lost;
  }
  EXPECT_EQ(found, capacity / 2);
  EXPECT_EQ(lost, 0);
  EXPECT_EQ(revived, 0);
  // The depth came along with each entry: a stored depth of i % 200 answers an
  // estimate-free probe at that depth, and the next store of the key finds it.
  ttsume_entry* e = ttsume_hash_store(synthetic_key(202), 0, 0, 40);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->depth, 2);
  EXPECT_EQ(ttsume_hash_count(), capacity / 2);
}

TEST_F(TtsumeTable, WithoutATableNothingIsStoredOrFound) {
  ttsume_hash_free();
  EXPECT_EQ(ttsume_hash_capacity(), 0);
  EXPECT_EQ(ttsume_hash_store(key_with("G"), 4, 1, TTSUME_MATE), nullptr);
  std::uint16_t value = 9;
  int status = -1;
  EXPECT_EQ(ttsume_hash_probe(key_with("G"), 4, &value, &status), TTSUME_MATCH_NONE);
  EXPECT_EQ(status, -1);
  ttsume_hash_gc();
  EXPECT_EQ(ttsume_hash_count(), 0);
}

TEST_F(TtsumeTable, KeyUpdateMatchesTheKeyFromScratchAndUndoes) {
  // Every move kind: drops and captures by both sides, promotions, with hands on both sides.
  const char* positions[] = {"4k4/9/3pG4/9/4r4/9/2B6/9/3K5 b RSNLP2gp 1", "4k4/9/3pG4/9/4r4/9/2B6/9/3K5 w RSNLP2gp 1"};
  for (const char* sfen : positions) {
    kyokumen k;
    ASSERT_TRUE(sfen_to_kyokumen(sfen, &k));
    for (int attacker : {SENTE, GOTE}) {
      tsume_attacker = attacker;
      tsume_key before;
      ttsume_key(&k, &before);
      te moves[TE_LIST_CAPACITY];
      int n = 0;
      for (te* t = gen_all_te(&k, &n, moves, TE_LIST_CAPACITY); t; t = t->next) {
        tsume_key key = before;
        ttsume_key_do(&key, t);
        do_te(&k, t, 0);
        tsume_key scratch;
        ttsume_key(&k, &scratch);
        undo_te(&k, t, 0);
        EXPECT_EQ(key, scratch) << sfen << " " << te_to_usi(*t);
        ttsume_key_undo(&key, t);
        EXPECT_EQ(key, before) << sfen << " " << te_to_usi(*t);
      }
      EXPECT_GT(n, 50);
    }
  }
}
