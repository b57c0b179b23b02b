// The proof-number solver's keys and table: incremental keys equal keys from
// scratch for either attacking side, the hand-back key keeps the attacker's
// hand, hand comparison, the table's size rule, the store and probe rules
// (proofs kept, pn only rising, hand dominance), reuse of weak entries in a
// full pool, the stored best move, and the whole table against its rules
// written out plainly over thousands of random stores and probes.
#include <gtest/gtest.h>

#include <algorithm>
#include <list>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "engine/do_te.h"
#include "engine/kyokumen_sfen.h"
#include "tests/support/engine_playout.h"
#include "tsume/ktsume/ktsume_table.h"
#include "tsume/tsume_run.h"

namespace {

constexpr int INF = KTSUME_INFINITE;

tsume_key scratch_key(const kyokumen& k, int attacker) {
  ktsume_state.ktsume_attacker = attacker;
  ktsume_state.ktsume_defender = 1 - attacker;
  tsume_key key;
  ktsume_key(&k, &key);
  return key;
}

// One board, the first player attacking and to move, with the given hand.
tsume_key key_with(const std::string& hand) {
  kyokumen k;
  EXPECT_TRUE(sfen_to_kyokumen("4k4/9/9/9/9/9/9/9/4K4 b " + hand + " 1", &k)) << hand;
  return scratch_key(k, SENTE);
}

te move_on(const kyokumen& k, const char* usi) {
  te t{};
  EXPECT_TRUE(usi_to_te(&k, usi, &t)) << usi;
  return t;
}

// A table of the given size for one test.
class KtsumeTable : public ::testing::Test {
 protected:
  void SetUp() override {
    ntsume_setup_engine(5);
    ASSERT_TRUE(ktsume_hash_allocate(100));
    ktsume_hash_clear();
  }
  void TearDown() override { ktsume_hash_release(); }
};

}  // namespace

TEST(KtsumeKey, IncrementalKeysMatchScratchAlongPlayouts) {
  ntsume_setup_engine(9);
  const std::vector<std::string> starts = {
      SFEN_HIRATE, "l6nl/5+P1gk/2np1S3/p1p4Pp/3P2Sp1/1PPb2P1P/P5GS1/R8/LN4bKL w RGgsn5p 1"};
  tsume_key expected[2];
  long moves = 0;
  playout_hooks hooks;
  hooks.before_move = [&](kyokumen& k, const te& t) {
    for (int attacker = 0; attacker < 2; ++attacker) {
      expected[attacker] = scratch_key(k, attacker);
      ktsume_key_do(&expected[attacker], &t);
    }
  };
  hooks.after_move = [&](kyokumen& k, const te& t) {
    for (int attacker = 0; attacker < 2; ++attacker)
      ASSERT_EQ(scratch_key(k, attacker), expected[attacker]) << te_to_usi(t) << " attacker " << attacker;
    ++moves;
  };
  random_playouts(21, 5000, starts, 160, hooks);
  EXPECT_EQ(moves, 5000);
}

TEST(KtsumeKey, HandBackKeepsTheAttackersHandOnCapturesOfTheDefender) {
  ntsume_setup_engine(9);
  struct row {
    const char* sfen;
    const char* usi;
    int attacker;
    bool hand_kept;      // the hand field after the hand-back equals the one before the move
    bool same_as_plain;  // the hand-back key equals the plain key
  } rows[] = {
      {"4k4/9/4g4/4R4/9/9/9/9/4K4 b - 1", "5d5c", SENTE, true, false},  // the attacker takes a gold
      {"4k4/9/9/4s4/4R4/9/9/9/4K4 w - 1", "5d5e", SENTE, true, true},   // the defender takes a rook
      {"4k4/9/9/4s4/4R4/9/9/9/4K4 w - 1", "5d5e", GOTE, true, false},   // the second player attacks
      {"4k4/9/9/9/4R4/9/9/9/4K4 b G 1", "G*5b", SENTE, false, true},    // a drop lowers the hand
  };
  for (const row& r : rows) {
    kyokumen k;
    ASSERT_TRUE(sfen_to_kyokumen(r.sfen, &k));
    tsume_key before = scratch_key(k, r.attacker);
    te t = move_on(k, r.usi);
    tsume_key plain = before;
    ktsume_key_do(&plain, &t);
    tsume_key handed = before;
    ktsume_key_do_handback(&handed, &t);
    std::string what = std::string(r.usi) + " attacker " + std::to_string(r.attacker);
    EXPECT_EQ((handed.key2 & TSUME_KEY_HAND_MASK) == (before.key2 & TSUME_KEY_HAND_MASK), r.hand_kept) << what;
    EXPECT_EQ(handed == plain, r.same_as_plain) << what;
    EXPECT_TRUE(tsume_same_board(handed, plain)) << what;
  }
}

TEST(KtsumeKey, HandComparison) {
  ntsume_setup_engine(9);
  struct row {
    const char* a;
    const char* b;
    int expected;
  } rows[] = {
      {"G", "G", HAND_EQUAL},      {"GP", "G", HAND_MORE},    {"G", "2GP", HAND_FEWER},
      {"G", "S", HAND_OTHER},      {"R2P", "B", HAND_OTHER},  {"-", "P", HAND_FEWER},
      {"RB2G2S2N2L9P", "-", HAND_MORE},
  };
  for (const row& r : rows) EXPECT_EQ(ktsume_hand_compare(key_with(r.a), key_with(r.b)), r.expected) << r.a << " " << r.b;
  tsume_key other_board = key_with("G");
  other_board.key1 ^= 1;
  EXPECT_EQ(ktsume_hand_compare(other_board, key_with("G")), HAND_OTHER);
}

// Every field value (also past the counts a game can hold) compared as the
// field-by-field reading does, one kind differing or several.
TEST(KtsumeKey, HandComparisonAgreesWithTheFieldByFieldReading) {
  std::mt19937 random(7);
  tsume_key base = key_with("-");
  auto with_fields = [&](const int* counts) {
    tsume_key key = base;
    key.key2 &= ~TSUME_KEY_HAND_MASK;
    for (int kind = HI; kind <= FU; ++kind) key.key2 |= static_cast<std::uint32_t>(counts[kind]) << tsume_hand_fields[kind].shift;
    return key;
  };
  for (int round = 0; round < 200000; ++round) {
    int a[8] = {}, b[8] = {};
    for (int kind = HI; kind <= FU; ++kind) {
      int top = static_cast<int>(tsume_hand_fields[kind].mask);
      a[kind] = static_cast<int>(random() % (top + 1));
      // Mostly near a's count, so that dominance in one direction is common.
      b[kind] = random() % 4 ? std::clamp(a[kind] + static_cast<int>(random() % 3) - 1, 0, top) : static_cast<int>(random() % (top + 1));
    }
    tsume_key ka = with_fields(a), kb = with_fields(b);
    int expected = ka == kb ? HAND_EQUAL : tsume_hand_direction(ka, kb);
    ASSERT_EQ(ktsume_hand_compare(ka, kb), expected) << std::hex << ka.key2 << " " << kb.key2;
    kb.key2 ^= TSUME_KEY_TEBAN_BIT;  // the same hands with the other side to move
    ASSERT_EQ(ktsume_hand_compare(ka, kb), tsume_hand_direction(ka, kb)) << std::hex << ka.key2 << " " << kb.key2;
  }
}

TEST(KtsumeTableSize, BucketsAndEntriesFollowTheSizeInKilobytes) {
  struct row {
    long long kb;
    long long buckets;
  } rows[] = {{100, 213}, {1, 2}, {16384, 34952}, {0, 0}, {-5, 0}};
  for (const row& r : rows) EXPECT_EQ(ktsume_bucket_count_for(r.kb), r.buckets) << r.kb;
  ASSERT_TRUE(ktsume_hash_allocate(100));
  EXPECT_EQ(ktsume_hash.bucket_count, 213);
  EXPECT_EQ(ktsume_hash.capacity, 4047);
  EXPECT_EQ(sizeof(ktsume_entry), 28u);  // with the link of its board list
  ktsume_hash_release();
  // No bucket, or more entries than the chain links can name: nothing is held.
  for (long long kb : {0LL, -1LL, 1LL << 40}) {
    EXPECT_FALSE(ktsume_hash_allocate(kb)) << kb;
    EXPECT_EQ(ktsume_hash.pool, nullptr);
    EXPECT_EQ(ktsume_hash.heads, nullptr);
  }
}

TEST_F(KtsumeTable, StoreAndProbeRules) {
  struct store_op {
    const char* hand;
    int pn;
    int dn;
  };
  struct row {
    const char* what;
    std::vector<store_op> stores;
    const char* probe;
    int result;
    int pn;
    int dn;
  } rows[] = {
      {"nothing stored", {}, "G", KTSUME_PROBE_NONE, 1, 1},
      {"a proof replaces numbers", {{"G", 4, 3}, {"G", 0, INF}}, "G", KTSUME_PROBE_EXACT, 0, INF},
      {"numbers over a proof change nothing", {{"G", 0, INF}, {"G", 9, 2}}, "G", KTSUME_PROBE_EXACT, 0, INF},
      {"pn only rises, dn is taken", {{"G", 8, 3}, {"G", 5, 6}}, "G", KTSUME_PROBE_EXACT, 8, 6},
      {"a disproof stays a disproof", {{"G", INF, 0}, {"G", 3, 3}}, "G", KTSUME_PROBE_EXACT, INF, 0},
      {"a proof with fewer pieces proves", {{"G", 0, INF}}, "G2P", KTSUME_PROBE_HAND, 0, INF},
      {"a disproof with more pieces disproves", {{"R", INF, 0}}, "-", KTSUME_PROBE_HAND, INF, 0},
      {"a proof with more pieces says nothing", {{"GP", 0, INF}}, "G", KTSUME_PROBE_HAND, 1, 1},
      {"a disproof with fewer pieces says nothing", {{"-", INF, 0}}, "R", KTSUME_PROBE_HAND, 1, 1},
      {"another kind says nothing", {{"S", 0, INF}}, "G", KTSUME_PROBE_NONE, 1, 1},
      {"the exact entry and a dominated proof", {{"G", 5, 2}, {"-", 0, INF}}, "G", KTSUME_PROBE_EXACT, 0, INF},
  };
  for (const row& r : rows) {
    ktsume_hash_clear();
    for (const store_op& s : r.stores) EXPECT_EQ(ktsume_hash_store(key_with(s.hand), s.pn, s.dn, nullptr, 0), 1);
    ktsume_probe_result p;
    EXPECT_EQ(ktsume_hash_probe(key_with(r.probe), &p), r.result) << r.what;
    EXPECT_EQ(p.pn, r.pn) << r.what;
    EXPECT_EQ(p.dn, r.dn) << r.what;
  }
}

TEST_F(KtsumeTable, MarksAndMovesOfProofs) {
  kyokumen k;
  ASSERT_TRUE(sfen_to_kyokumen("4k4/9/9/9/9/9/9/9/4K4 b GP 1", &k));
  tsume_key key = scratch_key(k, SENTE);
  te gold = move_on(k, "G*5b");
  // Proven by a move: the move comes back and the position was not mated outright.
  ktsume_hash_store(key, 0, INF, &gold, 0);
  ktsume_probe_result p;
  ktsume_hash_probe(key, &p);
  EXPECT_EQ(p.proven_without_move, 0);
  te back{};
  EXPECT_EQ(ktsume_hash_best_te(&k, key, &back), KTSUME_PROBE_EXACT);
  EXPECT_EQ(te_to_usi(back), "G*5b");
  // More pieces in hand: the stored move still serves.
  ASSERT_TRUE(sfen_to_kyokumen("4k4/9/9/9/9/9/9/9/4K4 b G2P 1", &k));
  EXPECT_EQ(ktsume_hash_best_te(&k, scratch_key(k, SENTE), &back), KTSUME_PROBE_HAND);
  EXPECT_EQ(te_to_usi(back), "G*5b");
  ASSERT_TRUE(sfen_to_kyokumen("4k4/9/9/9/9/9/9/9/4K4 b P 1", &k));
  EXPECT_EQ(ktsume_hash_best_te(&k, scratch_key(k, SENTE), &back), 0);
  // A mate without a move (the defender is mated) and the pawn-drop mark.
  tsume_key mated = key_with("S");
  ktsume_hash_store(mated, 0, INF, nullptr, 1);
  ktsume_hash_probe(mated, &p);
  EXPECT_EQ(p.proven_without_move, 1);
  EXPECT_EQ(p.mark, 1);
  // A mark stored with numbers is or-ed into the entry.
  tsume_key open = key_with("N");
  ktsume_hash_store(open, 3, 3, nullptr, 0);
  ktsume_hash_store(open, 4, 3, nullptr, 1);
  ktsume_hash_probe(open, &p);
  EXPECT_EQ(p.mark, 1);
  EXPECT_EQ(p.pn, 4);
}

TEST(KtsumeTableFull, TheWeakestOpenEntryIsReusedAndSettledOnesAreKept) {
  ntsume_setup_engine(5);
  ASSERT_TRUE(ktsume_hash_allocate(1));  // 2 buckets, 38 entries
  ktsume_hash_clear();
  auto key_number = [](int i) { return tsume_key{static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(i), 0}; };
  int capacity = ktsume_hash.capacity;
  // Entry 5 is the weakest (max(pn, dn) = 3); proofs and disproofs are never taken.
  for (int i = 0; i < capacity; ++i) {
    int pn = i == 5 ? 3 : i < 3 ? 0 : 20 + i;
    ASSERT_EQ(ktsume_hash_store(key_number(i), pn, pn ? 3 : INF, nullptr, 0), 1);
  }
  EXPECT_EQ(ktsume_hash_store(key_number(1000), 5, 5, nullptr, 0), 1);
  ktsume_probe_result p;
  EXPECT_EQ(ktsume_hash_probe(key_number(5), &p), KTSUME_PROBE_NONE);
  for (int i : {0, 1, 2, 4, 6}) EXPECT_EQ(ktsume_hash_probe(key_number(i), &p), KTSUME_PROBE_EXACT) << i;
  EXPECT_EQ(ktsume_hash_probe(key_number(1000), &p), KTSUME_PROBE_EXACT);
  EXPECT_EQ(ktsume_hash.count, capacity);
  // Settle every entry: a new one finds no room, and no proof is lost.
  ktsume_hash_clear();
  for (int i = 0; i < capacity; ++i) ktsume_hash_store(key_number(i), i % 2 ? 0 : INF, i % 2 ? INF : 0, nullptr, 0);
  EXPECT_EQ(ktsume_hash_store(key_number(2000), 5, 5, nullptr, 0), 0);
  for (int i = 0; i < capacity; ++i) {
    ASSERT_EQ(ktsume_hash_probe(key_number(i), &p), KTSUME_PROBE_EXACT) << i;
    EXPECT_EQ(p.pn, i % 2 ? 0 : INF) << i;
  }
  ktsume_hash_release();
}

namespace {

// The table's rules written out plainly on chains of entries, newest first:
// the fast table must answer every store and probe exactly as this does,
// wherever it keeps its entries and however it finds them.
class reference_table {
 public:
  reference_table(int buckets, int capacity) : chains_(buckets), capacity_(capacity) {}

  int probe(const tsume_key& key, ktsume_probe_result* out) const {
    *out = ktsume_probe_result{};
    int result = KTSUME_PROBE_NONE;
    for (const entry& e : chain(key)) {
      if (e.key.key0 != key.key0 || e.key.key1 != key.key1) continue;
      if (e.key.key2 == key.key2) {
        result = KTSUME_PROBE_EXACT;
        if (out->pn != 0) out->pn = e.pn;
        if (out->dn != 0) out->dn = e.dn;
        if (out->pn == 0 && (e.code & KTSUME_CODE_MASK) == 0) out->proven_without_move = 1;
        if (e.code & KTSUME_MARK_BIT) out->mark = 1;
        if (out->pn == 0) return out->dn = INF, result;
        if (out->dn == 0) return out->pn = INF, result;
        continue;
      }
      if (((e.key.key2 ^ key.key2) & 0xffe00000u) != 0) continue;
      int hands = ktsume_hand_compare(key, e.key);
      if (hands == HAND_MORE && out->pn != 0) {
        if (result == KTSUME_PROBE_NONE) result = KTSUME_PROBE_HAND;
        if (e.pn == 0) {
          out->pn = 0;
          out->dn = INF;
          if ((e.code & KTSUME_CODE_MASK) == 0) out->proven_without_move = 1;
        }
      } else if (hands == HAND_FEWER) {
        if (result == KTSUME_PROBE_NONE) result = KTSUME_PROBE_HAND;
        if (out->dn != 0 && e.dn == 0) {
          if (e.code & KTSUME_MARK_BIT) out->mark = 1;
          out->dn = 0;
          out->pn = INF;
        }
      }
    }
    if (result == KTSUME_PROBE_EXACT) {
      if (out->pn == 0) out->dn = INF;
      else if (out->dn == 0) out->pn = INF;
    }
    return result;
  }

  int store(const tsume_key& key, int pn, int dn, int mark) {
    std::uint16_t code = mark ? KTSUME_MARK_BIT : 0;
    for (entry& e : chain(key)) {
      if (!(e.key == key)) continue;
      if (e.pn == 0) return 1;
      if (pn != 0 && dn != 0) {
        e.pn = std::max(e.pn, pn);
        if (mark) e.code |= KTSUME_MARK_BIT;
        e.dn = e.pn == INF ? 0 : dn;
      } else {
        e.pn = pn;
        e.dn = dn;
        e.code = code;
      }
      return 1;
    }
    if (count_ < capacity_) {
      ++count_;
    } else if (!drop_weakest(bucket(key))) {
      return 0;
    }
    chain(key).push_front({key, code, pn, dn});
    return 1;
  }

 private:
  struct entry {
    tsume_key key;
    std::uint16_t code;
    int pn;
    int dn;
  };
  std::size_t bucket(const tsume_key& key) const { return key.key1 % chains_.size(); }
  std::list<entry>& chain(const tsume_key& key) { return chains_[bucket(key)]; }
  const std::list<entry>& chain(const tsume_key& key) const { return chains_[bucket(key)]; }

  // The first entry of the smallest max(pn, dn) among unsettled ones, over
  // whole chains from the bucket on until a hundred entries were seen.
  bool drop_weakest(std::size_t from) {
    std::list<entry>* best_chain = nullptr;
    std::list<entry>::iterator best;
    int best_value = 0;
    int looked = 0;
    for (std::size_t step = 0; step < chains_.size() && looked < 100; ++step) {
      std::list<entry>& c = chains_[(from + step) % chains_.size()];
      for (auto it = c.begin(); it != c.end(); ++it) {
        ++looked;
        if (it->pn >= INF || it->dn >= INF) continue;
        int value = std::max(it->pn, it->dn);
        if (!best_chain || value < best_value) {
          best_chain = &c;
          best = it;
          best_value = value;
        }
      }
    }
    if (best_chain) best_chain->erase(best);
    return best_chain != nullptr;
  }

  std::vector<std::list<entry>> chains_;
  int capacity_;
  int count_ = 0;
};

}  // namespace

TEST(KtsumeTableModel, AnswersAsThePlainChainsDoThroughFillingAndReuse) {
  ntsume_setup_engine(5);
  ASSERT_TRUE(ktsume_hash_allocate(8));  // 17 buckets, 323 entries
  ktsume_hash_clear();
  reference_table plain(ktsume_hash.bucket_count, ktsume_hash.capacity);
  std::mt19937 random(11);
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  // Sixty boards (a few sharing a chain, two sides to move), small hands, so
  // that hand dominance, exact entries, a full pool and its reuse all occur.
  auto some_key = [&] {
    std::uint32_t board = static_cast<std::uint32_t>(pick(60));
    tsume_key key{board * 2654435761u, board * 40503u + 7, (board % 4) << 23};
    if (pick(2)) key.key2 |= TSUME_KEY_TEBAN_BIT;
    for (int kind : {HI, KI, GI, FU}) key.key2 += static_cast<std::uint32_t>(pick(3)) * tsume_hand_unit(kind);
    return key;
  };
  auto some_numbers = [&](int* pn, int* dn) {
    switch (pick(8)) {
      case 0: *pn = 0, *dn = INF; break;
      case 1: *pn = INF, *dn = 0; break;
      default: *pn = 1 + pick(40), *dn = 1 + pick(40); break;
    }
  };
  int reused = 0;
  for (int op = 0; op < 40000; ++op) {
    tsume_key key = some_key();
    if (pick(3)) {
      int pn = 0, dn = 0, mark = pick(5) == 0;
      some_numbers(&pn, &dn);
      bool full = ktsume_hash.count == ktsume_hash.capacity;
      int stored = ktsume_hash_store(key, pn, dn, nullptr, mark);
      ASSERT_EQ(stored, plain.store(key, pn, dn, mark)) << "store " << op;
      reused += full && stored;
    } else {
      ktsume_probe_result fast, slow;
      ASSERT_EQ(ktsume_hash_probe(key, &fast), plain.probe(key, &slow)) << "probe " << op;
      ASSERT_EQ(std::tie(fast.pn, fast.dn, fast.proven_without_move, fast.mark),
                std::tie(slow.pn, slow.dn, slow.proven_without_move, slow.mark))
          << "probe " << op;
    }
  }
  EXPECT_GT(reused, 1000);  // the pool was full and reused for most of the run
  ktsume_hash_release();
}
