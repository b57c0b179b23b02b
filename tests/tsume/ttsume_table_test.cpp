// The deep mate search's table: which stored entries answer a probe (exact key
// and hand dominance with substitution), the store rules, garbage collection
// at its boundary, the table's absence, and the incremental key.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/do_te.h"
#include "engine/gen_all_te.h"
#include "engine/kyokumen_sfen.h"
#include "tsume/tsume_run.h"
#include "tests/support/tsume_result_print.h"
#include "tsume/ttsume/ttsume_result.h"
#include "tsume/ttsume/ttsume_table.h"

namespace {

// One board, the defender (the second player) to move, the attacker's hand as given.
tsume_key key_with(const std::string& hand) {
  kyokumen k;
  EXPECT_TRUE(sfen_to_kyokumen("4k4/9/9/9/9/9/9/9/4K4 w " + hand + " 1", &k)) << hand;
  // Has to be set before the key is computed, since ttsume_key takes the attacker from this global
  // and keys the hand of that side.
  tsume_attacker = SENTE;
  tsume_key key;
  ttsume_key(&k, &key);
  return key;
}

// The engine is set up once for the suite, but each test gets its own table, so a test may free
// it. TearDown then frees it a second time, which ttsume_hash_free must tolerate.
class TtsumeTable : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ntsume_setup_engine(1); }
  void SetUp() override { ttsume_hash_init(); }
  void TearDown() override { ttsume_hash_free(); }
};

}  // namespace

TEST_F(TtsumeTable, ProbeAnswersByExactKeyOrByHandDominance) {
  // Depth limits estimates and unresolved entries, not final results: estimate 40 stored at depth
  // 6 answers a probe at 4, but stored at 2 it yields only the move value. No mate carries over
  // from more pieces to fewer, a mate from fewer to more. Substitution helps the no-mate rows
  // only: P against G compares as TTSUME_MATCH_FEWER_SUBST in the next test, yet a mate with a
  // pawn doesn't answer a gold here.
  struct row {
    const char* what;
    const char* stored_hand;
    ttsume_result stored_status;
    int stored_depth;
    const char* probed_hand;
    int probed_depth;
    int match;
    std::optional<ttsume_result> status;  // empty: no usable status
  } rows[] = {
      {"exact, deep enough", "G", ttsume_estimate(40), 6, "G", 4, TTSUME_MATCH_EXACT, ttsume_estimate(40)},
      {"exact estimate, too shallow: the move only", "G", ttsume_estimate(40), 2, "G", 4, TTSUME_MATCH_EXACT,
       std::nullopt},
      {"exact mate, too shallow", "G", ttsume_result::mate, 2, "G", 4, TTSUME_MATCH_EXACT, ttsume_result::mate},
      {"exact no mate, too shallow", "G", ttsume_result::no_mate, 2, "G", 4, TTSUME_MATCH_EXACT,
       ttsume_result::no_mate},
      {"no mate with a rook answers a lance", "R", ttsume_result::no_mate, 2, "L", 8, TTSUME_MATCH_MORE_SUBST,
       ttsume_result::no_mate},
      {"no mate with more answers less", "GS", ttsume_result::no_mate, 2, "G", 8, TTSUME_MATCH_MORE,
       ttsume_result::no_mate},
      {"distance-undecided with more answers less", "G", ttsume_result::distance, 2, "-", 8, TTSUME_MATCH_MORE,
       ttsume_result::distance},
      {"unresolved with more, deep enough", "G", ttsume_result::unresolved, 6, "-", 6, TTSUME_MATCH_MORE,
       ttsume_result::unresolved},
      {"unresolved with more, too shallow", "G", ttsume_result::unresolved, 4, "-", 6, TTSUME_MATCH_NONE, std::nullopt},
      {"estimate with more is no answer", "G", ttsume_estimate(40), 8, "-", 2, TTSUME_MATCH_NONE, std::nullopt},
      {"mate with a pawn answers two pawns", "P", ttsume_result::mate, 2, "2P", 8, TTSUME_MATCH_FEWER,
       ttsume_result::mate},
      {"mate with a pawn does not answer a gold", "P", ttsume_result::mate, 2, "G", 8, TTSUME_MATCH_NONE, std::nullopt},
      {"mate with more does not answer less", "2P", ttsume_result::mate, 2, "P", 8, TTSUME_MATCH_NONE, std::nullopt},
      {"bishop against knight never matches", "B", ttsume_result::no_mate, 2, "N", 8, TTSUME_MATCH_NONE, std::nullopt},
  };
  for (const row& r : rows) {
    // The rows share one board, so an entry left from an earlier row could answer this probe.
    ttsume_hash_clear();
    ASSERT_NE(ttsume_hash_store(key_with(r.stored_hand), r.stored_depth, 0x1234, r.stored_status), nullptr);
    std::uint16_t value = 0;
    std::optional<ttsume_result> status;
    EXPECT_EQ(ttsume_hash_probe(key_with(r.probed_hand), r.probed_depth, &value, &status), r.match) << r.what;
    EXPECT_EQ(status, r.status) << r.what;
    // On a miss the value must keep its initial 0. On a match it comes back even if the status was
    // withheld for lack of depth.
    EXPECT_EQ(value, r.match == TTSUME_MATCH_NONE ? 0 : 0x1234) << r.what;
  }
}

TEST_F(TtsumeTable, HandCompareWithSubstitution) {
  // Results are seen from the stored hand. One stronger piece stands in for one weaker piece, not
  // for several: R covers L, but against 2L the second lance is left over. A bishop doesn't stand
  // in for a knight.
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
    // The entry is built by hand and linked to nothing, so the comparison is tested without the
    // table.
    ttsume_entry e{s.key0, s.key1, s.key2, TTSUME_NO_ENTRY, 0, 0, 0};
    EXPECT_EQ(ttsume_hand_compare(e, key_with(r.current)), r.expected) << r.stored << " vs " << r.current;
  }
  tsume_key other = key_with("G");
  // Both hands are G and would match exactly, so only the flipped side bit can cause the mismatch.
  other.key2 ^= TSUME_KEY_TEBAN_BIT;
  tsume_key s = key_with("G");
  ttsume_entry e{s.key0, s.key1, s.key2, TTSUME_NO_ENTRY, 0, 0, 0};
  EXPECT_EQ(ttsume_hand_compare(e, other), TTSUME_MATCH_NONE) << "another side to move";
}

TEST_F(TtsumeTable, StoreKeepsOneEntryPerKeyAndOverwritesByDepthOrFinalStatus) {
  tsume_key key = key_with("G");
  // The steps build on each other, with no clearing in between: each expected state is what the
  // next store meets.
  struct step {
    int depth;
    ttsume_result status;
    int kept_depth;
    ttsume_result kept_status;
  } steps[] = {
      {5, ttsume_estimate(40), 5, ttsume_estimate(40)},
      {3, ttsume_estimate(50), 5, ttsume_estimate(40)},        // an estimate over a deeper entry changes nothing
      {7, ttsume_estimate(60), 7, ttsume_estimate(60)},        // a deeper one replaces it
      {2, ttsume_result::mate, 2, ttsume_result::mate},        // a mate replaces, the depth becomes smaller
      {1, ttsume_result::no_mate, 1, ttsume_result::no_mate},  // so does a no mate
  };
  for (const step& s : steps) {
    // The store returns the entry for the key even when it leaves it unchanged, as in the second
    // step, where depth 5 is read back after a store at depth 3.
    ttsume_entry* e = ttsume_hash_store(key, s.depth, 7, s.status);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->depth, s.kept_depth);
    EXPECT_EQ(ttsume_result_of(e->status), s.kept_status);
  }
  EXPECT_EQ(ttsume_hash_count(), 1);
}

namespace {

// The odd multiplier spreads the first word over the 32-bit range without collisions, and the
// second word is i itself, so each i has its own key.
tsume_key synthetic_key(int i) {
  return {static_cast<std::uint32_t>(i) * 2654435761u, static_cast<std::uint32_t>(i), 0x00800000u};
}

// Fills the table to its capacity, `kept` of the entries with statuses that
// garbage collection keeps, the rest with estimates and unresolved entries.
void fill(int kept) {
  const ttsume_result kept_statuses[] = {ttsume_result::mate, ttsume_result::pawn_drop_only, ttsume_result::distance,
                                         ttsume_result::no_mate};
  const ttsume_result dropped_statuses[] = {ttsume_result::estimate_min, ttsume_estimate(500),
                                            ttsume_result::estimate_max, ttsume_result::unresolved};
  int capacity = ttsume_hash_capacity();
  for (int i = 0; i < capacity; ++i) {
    // Even indices are kept first, then odd ones. With a capacity of 8 and kept 5, indices 0, 2, 4
    // and 6 pass, then 1, since 4 + 0 < 5, while 3 gives 5 and fails. At half the capacity, kept
    // and dropped entries therefore alternate, so the survivors lie scattered before compaction.
    bool keep = i % 2 == 0 ? i / 2 < kept : capacity / 2 + (i - 1) / 2 < kept;
    ttsume_result status = keep ? kept_statuses[i % 4] : dropped_statuses[i % 4];
    // The low 16 bits of i are stored as the value, so a later probe can tell whether an entry
    // still belongs to its key.
    ttsume_hash_store(synthetic_key(i), i % 200, static_cast<std::uint16_t>(i), status);
  }
}

}  // namespace

TEST_F(TtsumeTable, GarbageCollectionCompactsUpToHalfTheCapacityElseClears) {
  const int capacity = ttsume_hash_capacity();
  ASSERT_GT(capacity, 0);

  // One entry over half the capacity is the smallest number that makes the collection clear the
  // table; the second part uses exactly half, the largest that it compacts.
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
    std::optional<ttsume_result> status;
    // Probing at depth 0 means that no entry is too shallow, so a surviving estimate would show
    // its status and be counted as revived.
    int match = ttsume_hash_probe(synthetic_key(i), 0, &value, &status);
    // An empty optional compares below any value, so a match without a status counts as not kept.
    // The last comparison covers both distance and no_mate.
    bool kept =
        status == ttsume_result::mate || status == ttsume_result::pawn_drop_only || status >= ttsume_result::distance;
    if (match == TTSUME_MATCH_NONE) continue;
    if (!kept) ++revived;
    else if (value == static_cast<std::uint16_t>(i)) ++found;
    else ++lost;
  }
  // Keys that are not found at all raise no counter, so this total is what exposes a kept entry
  // that went missing.
  EXPECT_EQ(found, capacity / 2);
  EXPECT_EQ(lost, 0);
  EXPECT_EQ(revived, 0);
  // The depth came along with each entry: a stored depth of i % 200 answers an
  // estimate-free probe at that depth, and the next store of the key finds it.
  ttsume_entry* e = ttsume_hash_store(synthetic_key(202), 0, 0, ttsume_estimate(40));
  ASSERT_NE(e, nullptr);
  // Entry 202 was kept, being even, with depth 202 % 200 = 2. The estimate at depth 0 can't
  // replace a deeper entry, so the old depth shows through.
  EXPECT_EQ(e->depth, 2);
  // An unchanged count shows that the store found the moved entry by its key and added no second
  // one.
  EXPECT_EQ(ttsume_hash_count(), capacity / 2);
}

TEST_F(TtsumeTable, WithoutATableNothingIsStoredOrFound) {
  ttsume_hash_free();
  EXPECT_EQ(ttsume_hash_capacity(), 0);
  EXPECT_EQ(ttsume_hash_store(key_with("G"), 4, 1, ttsume_result::mate), nullptr);
  std::uint16_t value = 9;
  std::optional<ttsume_result> status;
  EXPECT_EQ(ttsume_hash_probe(key_with("G"), 4, &value, &status), TTSUME_MATCH_NONE);
  EXPECT_EQ(status, std::nullopt);
  // Collection must also cope with the missing table and leave the count at 0.
  ttsume_hash_gc();
  EXPECT_EQ(ttsume_hash_count(), 0);
}

TEST_F(TtsumeTable, KeyUpdateMatchesTheKeyFromScratchAndUndoes) {
  // Every move kind: drops and captures by both sides, promotions, with hands on both sides.
  const char* positions[] = {"4k4/9/3pG4/9/4r4/9/2B6/9/3K5 b RSNLP2gp 1", "4k4/9/3pG4/9/4r4/9/2B6/9/3K5 w RSNLP2gp 1"};
  for (const char* sfen : positions) {
    kyokumen k;
    ASSERT_TRUE(sfen_to_kyokumen(sfen, &k));
    // The key follows the attacker's hand only, so each move is tried with its mover as attacker
    // and as defender.
    for (int attacker : {SENTE, GOTE}) {
      tsume_attacker = attacker;
      tsume_key before;
      ttsume_key(&k, &before);
      te moves[TE_LIST_CAPACITY];
      int n = 0;
      for (te* t = gen_all_te(&k, &n, moves, TE_LIST_CAPACITY); t; t = t->next) {
        tsume_key key = before;
        ttsume_key_do(&key, t);
        // The move is played only so that the key can be computed from scratch. It must be taken
        // back before the next one, because the whole list was generated on the original position.
        do_te(&k, t, 0);
        tsume_key scratch;
        ttsume_key(&k, &scratch);
        undo_te(&k, t, 0);
        EXPECT_EQ(key, scratch) << sfen << " " << te_to_usi(*t);
        // The key is undone from the move record alone, after the board is already restored.
        ttsume_key_undo(&key, t);
        EXPECT_EQ(key, before) << sfen << " " << te_to_usi(*t);
      }
      // Makes sure that the list was long enough for the comparison to mean something.
      EXPECT_GT(n, 50);
    }
  }
}
