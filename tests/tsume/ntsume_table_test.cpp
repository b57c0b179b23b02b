// The quick mate search's table: hand dominance on probe and store, packing
// of the numbers, the best move and the mark, and refusal when full.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/kyokumen_sfen.h"
#include "tsume/ntsume/ntsume_table.h"
#include "tsume/tsume_run.h"

namespace {

// Stores results under keys made from short hand strings and checks what the probes, the best-move
// lookup and the mark return. The keys of key_with share one board and one side to move, so they
// differ in the hand alone, which is what lets one entry answer for another. The full-table test
// uses made-up keys instead. Table, attacker and tsume_entry_count are global, so each test that
// stores sets up the engine and clears the table first; otherwise entries of an earlier test would
// change both answers and counts.
constexpr std::uint32_t INF = NTSUME_INF;
constexpr std::uint32_t PAWN_MATE = NTSUME_PAWN_MATE;

// One board, the attacker (the first player) to move, with the given hand.
kyokumen position_with(const std::string& hand) {
  kyokumen k;
  // A bad hand string is recorded with EXPECT, because a gtest ASSERT can't be used in a function
  // that returns a value.
  EXPECT_TRUE(sfen_to_kyokumen("4k4/9/9/9/9/9/9/9/4K4 b " + hand + " 1", &k)) << hand;
  return k;
}

tsume_key key_with(const std::string& hand) {
  kyokumen k = position_with(hand);
  // Must precede ntsume_key, which takes the attacker from this global; the hand in the key is the
  // attacker's.
  tsume_attacker = SENTE;
  tsume_key key;
  ntsume_key(&k, &key);
  return key;
}

struct store_op {
  const char* hand;
  std::uint32_t pn;
  std::uint32_t dn;
};

// Stores run in order, then one probe. On PROBE_NONE the expected pn and dn are ignored. A value
// of entries below the number of stores means that a store rewrote an existing entry.
struct table_case {
  const char* what;
  std::vector<store_op> stores;
  const char* probe;
  int result;
  std::uint32_t pn;
  std::uint32_t dn;
  int entries;
};

}  // namespace

TEST(NtsumeTable, ProbeAfterStores) {
  ntsume_setup_engine(3);
  // A takeover changes the entry's hand as well as its numbers. After G (2, 2), storing 2G (INF,
  // 1) leaves one entry for 2G with the larger of each number, INF and 2, so the probe for G is
  // answered by dominance and no longer exactly.
  const table_case cases[] = {
      {"a mate with fewer pieces is a mate with more", {{"G", 1, INF}}, "GP", PROBE_DOMINANCE, 1, INF, 1},
      {"no mate with more pieces is no mate with fewer", {{"2G", INF, 1}}, "G", PROBE_DOMINANCE, INF, 1, 1},
      {"a proof says nothing of another kind", {{"G", 1, INF}}, "S", PROBE_NONE, 0, 0, 1},
      {"a disproof says nothing of another kind", {{"2G", INF, 1}}, "S", PROBE_NONE, 0, 0, 1},
      {"a proof says nothing of fewer pieces", {{"GP", 1, INF}}, "G", PROBE_NONE, 0, 0, 1},
      {"dn above 4 is kept as 4", {{"G", 5, 9}}, "G", PROBE_EXACT, 5, 4, 1},
      {"pn saturates at 8,190", {{"G", 9000, 2}}, "G", PROBE_EXACT, 8190, 2, 1},
      {"an open entry never answers zero", {{"G", 0, 0}}, "G", PROBE_EXACT, 1, 1, 1},
      {"updates keep the larger numbers", {{"G", 3, 3}, {"G", 2, 4}}, "G", PROBE_EXACT, 3, 4, 1},
      {"a settled entry is left as it is", {{"G", 1, INF}, {"G", INF, 1}}, "G", PROBE_EXACT, 1, INF, 1},
      {"a pawn-move mate is kept", {{"G", 1, PAWN_MATE}}, "GP", PROBE_DOMINANCE, 1, PAWN_MATE, 1},
      {"a disproof with more pieces takes over the open entry", {{"G", 2, 2}, {"2G", INF, 1}}, "G",
       PROBE_DOMINANCE, INF, 2, 1},
      {"a proof with fewer pieces takes over the open entry", {{"2G", 2, 2}, {"G", 1, INF}}, "2G",
       PROBE_DOMINANCE, 2, INF, 1},
      {"a proof is never turned into a disproof", {{"G", 1, INF}, {"2G", INF, 1}}, "2G", PROBE_EXACT, INF, 1, 2},
      {"a disproof is never turned into a proof", {{"2G", INF, 1}, {"G", 1, INF}}, "2G", PROBE_DOMINANCE, 1, INF, 2},
      {"entries of other hands stay apart", {{"G", 3, 3}, {"S", 2, 2}}, "S", PROBE_EXACT, 2, 2, 2},
  };
  for (const table_case& c : cases) {
    ntsume_hash_clear();
    for (const store_op& s : c.stores) ASSERT_EQ(ntsume_hash_store(key_with(s.hand), s.pn, s.dn, nullptr), 1) << c.what;
    std::uint32_t pn = 0, dn = 0;
    // Starts at -1 so that the later check for 0 shows that the probe writes the flag even when it
    // finds nothing.
    int flag = -1;
    // Where a proof and a disproof both fit the probed hand, the later store answers: the exact
    // entry in one row, the dominating one in the other.
    int result = ntsume_hash_probe(key_with(c.probe), &pn, &dn, &flag);
    EXPECT_EQ(result, c.result) << c.what;
    if (result != PROBE_NONE) {
      EXPECT_EQ(pn, c.pn) << c.what;
      EXPECT_EQ(dn, c.dn) << c.what;
    }
    EXPECT_EQ(flag, 0) << c.what;
    EXPECT_EQ(tsume_entry_count, c.entries) << c.what;
  }
}

TEST(NtsumeTable, PackingRoundTrips) {
  struct row {
    // Zeros survive packing, so the floor of 1 for open entries isn't applied here. INF and
    // PAWN_MATE in dn escape the cap of 4, which still catches 32765.
    std::uint32_t pn, dn, pn_back, dn_back;
  } rows[] = {
      {0, 0, 0, 0},      {8190, 4, 8190, 4},   {8191, 3, 8190, 3}, {INF, 1, INF, 1},
      {1, INF, 1, INF},  {1, PAWN_MATE, 1, PAWN_MATE}, {7, 5, 7, 4}, {7, 32765, 7, 4},
  };
  for (const row& r : rows) {
    std::uint32_t pn, dn;
    ntsume_unpack_numbers(ntsume_pack_numbers(r.pn, r.dn), &pn, &dn);
    EXPECT_EQ(pn, r.pn_back) << r.pn << "," << r.dn;
    EXPECT_EQ(dn, r.dn_back) << r.pn << "," << r.dn;
  }
}

TEST(NtsumeTable, AFullTableRefusesNewKeysButStillUpdates) {
  ntsume_setup_engine(3);
  ntsume_hash_clear();
  // Multiplying by an odd number is one-to-one modulo 2^32, so no two keys are equal and each
  // store needs an entry of its own.
  auto key = [](std::uint32_t i) { return tsume_key{i * 2654435761u, i, 0x10000000u}; };
  for (std::uint32_t i = 0; i < NTSUME_TABLE_SIZE; ++i) ASSERT_EQ(ntsume_hash_store(key(i), 2, 2, nullptr), 1);
  EXPECT_EQ(tsume_entry_count, NTSUME_TABLE_SIZE);
  EXPECT_EQ(ntsume_hash_store(key(NTSUME_TABLE_SIZE), 2, 2, nullptr), 0);
  // The refused store still raises the counter, so past this point it is one more than the entries
  // held.
  EXPECT_EQ(tsume_entry_count, NTSUME_TABLE_SIZE + 1);
  EXPECT_TRUE(ntsume_table_full());
  EXPECT_EQ(ntsume_hash_store(key(5), 1, INF, nullptr), 1);
  std::uint32_t pn, dn;
  int flag;
  EXPECT_EQ(ntsume_hash_probe(key(5), &pn, &dn, &flag), PROBE_EXACT);
  // Only dn is checked: the entry held (2, 2), and updates keep the larger pn.
  EXPECT_EQ(dn, INF);
  EXPECT_EQ(ntsume_hash_probe(key(NTSUME_TABLE_SIZE), &pn, &dn, &flag), PROBE_NONE);
}

TEST(NtsumeTable, BestMoveExactAndByDominance) {
  ntsume_setup_engine(3);
  ntsume_hash_clear();
  kyokumen with_gold = position_with("G");
  te drop;
  ASSERT_TRUE(usi_to_te(&with_gold, "G*5b", &drop));
  ASSERT_EQ(ntsume_hash_store(key_with("G"), 1, INF, &drop), 1);
  te out;
  ASSERT_EQ(ntsume_hash_best_te(&with_gold, key_with("G"), &out), PROBE_EXACT);
  EXPECT_EQ(te_to_usi(out), "G*5b");
  // The mating drop serves a larger hand, not a smaller one.
  kyokumen more = position_with("GP");
  ASSERT_EQ(ntsume_hash_best_te(&more, key_with("GP"), &out), PROBE_DOMINANCE);
  EXPECT_EQ(te_to_usi(out), "G*5b");
  // The stored gold isn't in this hand, so the proof can't be used, although the position passed
  // still holds one.
  EXPECT_EQ(ntsume_hash_best_te(&more, key_with("P"), &out), PROBE_NONE);
}

TEST(NtsumeTable, MarkReachesEveryHandOfTheBoard) {
  ntsume_setup_engine(3);
  ntsume_hash_clear();
  ASSERT_EQ(ntsume_hash_store(key_with("G"), 2, 2, nullptr), 1);
  ASSERT_EQ(ntsume_hash_store(key_with("S"), 2, 2, nullptr), 1);
  // No entry exists for the hand P; the mark still lands on the entries for G and S.
  ntsume_hash_mark(key_with("P"));
  std::uint32_t pn, dn;
  int flag = 0;
  EXPECT_EQ(ntsume_hash_probe(key_with("S"), &pn, &dn, &flag), PROBE_EXACT);
  EXPECT_EQ(flag, 1);
  EXPECT_EQ(ntsume_hash_probe(key_with("GS"), &pn, &dn, &flag), PROBE_NONE);
  EXPECT_EQ(flag, 1);  // met on the way along the chain
}
