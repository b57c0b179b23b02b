// ktsume's chained proof-number table: allocation per run, probe by exact key
// and by hand dominance, store with the rules that keep proofs and
// disproofs, reuse of weak entries when the pool is full, and the stored
// move of a proven position.
#include "tsume/ktsume/ktsume_table.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>

#include "tsume/ntsume/ntsume_te_code.h"

ktsume_table ktsume_hash;

namespace {

constexpr int ENTRIES_PER_BUCKET = 19;
constexpr int VICTIM_SCAN = 100;

int bucket_of(const tsume_key& key) {
  return static_cast<int>(key.key1 % static_cast<std::uint32_t>(ktsume_hash.bucket_count));
}
// The board list of a key: a mix of key0 and key1 (the random words' low
// bits are weak), so entries of one board always share a list.
std::uint32_t board_slot_of(std::uint32_t key0, std::uint32_t key1) {
  std::uint32_t h = (key0 * 0x9e3779b1u) ^ key1;
  h ^= h >> 15;
  h *= 0x85ebca6bu;
  h ^= h >> 13;
  return h & (ktsume_hash.board_slots - 1);
}
std::int32_t* board_head(const tsume_key& key) { return &ktsume_hash.board_heads[board_slot_of(key.key0, key.key1)]; }
bool same_words(const ktsume_entry& e, const tsume_key& key) {
  return e.key0 == key.key0 && e.key1 == key.key1 && e.key2 == key.key2;
}
tsume_key key_of(const ktsume_entry& e) { return {e.key0, e.key1, e.key2}; }
bool same_board(const ktsume_entry& e, const tsume_key& key) { return tsume_same_board(key_of(e), key); }
ktsume_entry* entry_at(std::int32_t link) { return link ? &ktsume_hash.pool[link - 1] : nullptr; }

std::uint16_t stored_code(const te* move, int mark) {
  int code = move ? ktsume_encode_te(move) & KTSUME_CODE_MASK : 0;
  return static_cast<std::uint16_t>(code | (mark ? KTSUME_MARK_BIT : 0));
}

ktsume_entry* find_exact(const tsume_key& key) {
  for (ktsume_entry* e = entry_at(*board_head(key)); e; e = entry_at(e->board_next))
    if (same_words(*e, key)) return e;
  return nullptr;
}

void mark_changed(int bucket) { ktsume_hash.summaries[bucket].fresh = 0; }

void fill_and_link(int index, const tsume_key& key, int pn, int dn, std::uint16_t code) {
  ktsume_entry& e = ktsume_hash.pool[index];
  int bucket = bucket_of(key);
  std::int32_t* board = board_head(key);
  e = {key.key0, key.key1, key.key2, ktsume_hash.heads[bucket], *board, code, static_cast<std::uint16_t>(pn),
       static_cast<std::uint16_t>(dn)};
  ktsume_hash.heads[bucket] = index + 1;
  *board = index + 1;
  mark_changed(bucket);
}

// The reuse value of an entry: max(pn, dn), or none when either is infinite.
bool reusable(const ktsume_entry& e, int* value) {
  if (e.pn >= KTSUME_INFINITE || e.dn >= KTSUME_INFINITE) return false;
  *value = std::max(e.pn, e.dn);
  return true;
}

void unlink_entry(int bucket, int index) {
  ktsume_entry& e = ktsume_hash.pool[index];
  mark_changed(bucket);
  std::int32_t* link = &ktsume_hash.heads[bucket];
  while (*link && *link != index + 1) link = &ktsume_hash.pool[*link - 1].next;
  if (*link) *link = e.next;
  link = &ktsume_hash.board_heads[board_slot_of(e.key0, e.key1)];
  while (*link && *link != index + 1) link = &ktsume_hash.pool[*link - 1].board_next;
  if (*link) *link = e.board_next;
}

// A free pool entry in the region of the bucket, or of the next bucket with
// room. Only called while the pool is not full, so some region has room.
int take_entry(int bucket) {
  int r = bucket;
  while (ktsume_hash.region_used[r] == ENTRIES_PER_BUCKET) r = r + 1 == ktsume_hash.bucket_count ? 0 : r + 1;
  return r * ENTRIES_PER_BUCKET + ktsume_hash.region_used[r]++;
}

// The chain's length and first weakest entry, from the summary while the chain is unchanged.
const ktsume_chain_summary& chain_summary(int bucket) {
  ktsume_chain_summary& s = ktsume_hash.summaries[bucket];
  if (s.fresh) return s;
  s = {0, -1, 0, 1};
  for (std::int32_t link = ktsume_hash.heads[bucket]; link; link = ktsume_hash.pool[link - 1].next) {
    ++s.length;
    int value = 0;
    if (reusable(ktsume_hash.pool[link - 1], &value) && (s.weakest < 0 || value < s.value)) {
      s.weakest = link - 1;
      s.value = static_cast<std::uint16_t>(value);
    }
  }
  return s;
}

template <typename T>
T* zeroed(std::size_t count) {
  static_assert(std::is_trivially_copyable_v<T>, "allocated as plain memory");
  return static_cast<T*>(std::calloc(count, sizeof(T)));
}

std::uint32_t board_slots_for(long long capacity) {
  std::uint32_t slots = 1;
  while (slots < capacity / 2) slots <<= 1;
  return slots;
}

}  // namespace

long long ktsume_bucket_count_for(long long size_kb) {
  if (size_kb <= 0) return 0;
  return ((size_kb * 1024) / 24) / 20;
}

bool ktsume_hash_allocate(long long size_kb) {
  ktsume_hash_release();
  long long n = ktsume_bucket_count_for(size_kb);
  // The pool index must fit the chain links.
  if (n <= 0 || n > 0x7fffffffLL / ENTRIES_PER_BUCKET - 1) return false;
  // The pool is left as the system gives it: an entry is only read once a
  // chain links it, after it was written, and its pages are only touched as
  // a run takes entries. The links and counts start zeroed: an empty table,
  // every chain summary still to be taken.
  std::size_t buckets = static_cast<std::size_t>(n);
  std::uint32_t slots = board_slots_for(n * ENTRIES_PER_BUCKET);
  ktsume_hash.heads = zeroed<std::int32_t>(buckets);
  ktsume_hash.pool = static_cast<ktsume_entry*>(std::malloc(buckets * ENTRIES_PER_BUCKET * sizeof(ktsume_entry)));
  ktsume_hash.board_heads = zeroed<std::int32_t>(slots);
  ktsume_hash.region_used = zeroed<std::uint8_t>(buckets);
  ktsume_hash.summaries = zeroed<ktsume_chain_summary>(buckets);
  if (!ktsume_hash.heads || !ktsume_hash.pool || !ktsume_hash.board_heads || !ktsume_hash.region_used ||
      !ktsume_hash.summaries) {
    ktsume_hash_release();
    return false;
  }
  ktsume_hash.bucket_count = static_cast<int>(n);
  ktsume_hash.capacity = static_cast<int>(n) * ENTRIES_PER_BUCKET;
  ktsume_hash.board_slots = slots;
  ktsume_hash.count = 0;
  return true;
}

void ktsume_hash_release() {
  std::free(ktsume_hash.heads);
  std::free(ktsume_hash.pool);
  std::free(ktsume_hash.board_heads);
  std::free(ktsume_hash.region_used);
  std::free(ktsume_hash.summaries);
  ktsume_hash = ktsume_table{};
}

void ktsume_hash_clear() {
  // Only the entries taken since the last clear, and the chain heads, board
  // lists and summaries they reached, need to be made empty again.
  for (int r = 0; r < ktsume_hash.bucket_count; ++r) {
    for (int i = 0; i < ktsume_hash.region_used[r]; ++i) {
      ktsume_entry& e = ktsume_hash.pool[r * ENTRIES_PER_BUCKET + i];
      int bucket = static_cast<int>(e.key1 % static_cast<std::uint32_t>(ktsume_hash.bucket_count));
      ktsume_hash.heads[bucket] = 0;
      ktsume_hash.summaries[bucket] = ktsume_chain_summary{};
      ktsume_hash.board_heads[board_slot_of(e.key0, e.key1)] = 0;
      e = ktsume_entry{};
    }
    ktsume_hash.region_used[r] = 0;
  }
  ktsume_hash.count = 0;
}

int ktsume_hash_probe(const tsume_key& key, ktsume_probe_result* out) {
  *out = ktsume_probe_result{};
  int result = KTSUME_PROBE_NONE;
  for (const ktsume_entry* e = entry_at(*board_head(key)); e; e = entry_at(e->board_next)) {
    if (e->key0 != key.key0 || e->key1 != key.key1) continue;
    if (e->key2 == key.key2) {
      result = KTSUME_PROBE_EXACT;
      if (out->pn != 0) out->pn = e->pn;
      if (out->dn != 0) out->dn = e->dn;
      if (out->pn == 0 && (e->code & KTSUME_CODE_MASK) == 0) out->proven_without_move = 1;
      if (e->code & KTSUME_MARK_BIT) out->mark = 1;
      if (out->pn == 0) {
        out->dn = KTSUME_INFINITE;
        return result;
      }
      if (out->dn == 0) {
        out->pn = KTSUME_INFINITE;
        return result;
      }
      continue;
    }
    // key0 and key1 agree and the words differ: the same board when the
    // third words differ in the hand fields only.
    if ((e->key2 ^ key.key2) & TSUME_KEY_BOARD_MASK) continue;
    int hands = ktsume_hand_order(key.key2, e->key2);
    if (hands == HAND_MORE && out->pn != 0) {
      if (result == KTSUME_PROBE_NONE) result = KTSUME_PROBE_HAND;
      if (e->pn == 0) {
        out->pn = 0;
        out->dn = KTSUME_INFINITE;
        if ((e->code & KTSUME_CODE_MASK) == 0) out->proven_without_move = 1;
      }
    } else if (hands == HAND_FEWER) {
      if (result == KTSUME_PROBE_NONE) result = KTSUME_PROBE_HAND;
      if (out->dn != 0 && e->dn == 0) {
        if (e->code & KTSUME_MARK_BIT) out->mark = 1;
        out->dn = 0;
        out->pn = KTSUME_INFINITE;
      }
    }
  }
  if (result == KTSUME_PROBE_EXACT) {
    if (out->pn == 0) out->dn = KTSUME_INFINITE;
    else if (out->dn == 0) out->pn = KTSUME_INFINITE;
  }
  return result;
}

void ktsume_hash_prefetch_list(const tsume_key& key) { __builtin_prefetch(board_head(key)); }

void ktsume_hash_prefetch_entry(const tsume_key& key) {
  if (std::int32_t link = *board_head(key)) __builtin_prefetch(&ktsume_hash.pool[link - 1]);
}

int ktsume_hash_store(const tsume_key& key, int pn, int dn, const te* move, int mark) {
  if (ktsume_entry* e = find_exact(key)) {
    if (e->pn == 0) return 1;
    mark_changed(bucket_of(key));
    if (pn != 0 && dn != 0) {
      if (e->pn < pn) e->pn = static_cast<std::uint16_t>(pn);
      if (mark) e->code |= KTSUME_MARK_BIT;
      e->dn = static_cast<std::uint16_t>(e->pn == KTSUME_INFINITE ? 0 : dn);
      return 1;
    }
    e->pn = static_cast<std::uint16_t>(pn);
    e->dn = static_cast<std::uint16_t>(dn);
    e->code = stored_code(move, mark);
    return 1;
  }
  int index;
  if (ktsume_hash.count < ktsume_hash.capacity) {
    ++ktsume_hash.count;
    index = take_entry(bucket_of(key));
  } else {
    index = ktsume_hash_victim(bucket_of(key));
    if (index < 0) return 0;
  }
  fill_and_link(index, key, pn, dn, stored_code(move, mark));
  return 1;
}

int ktsume_hash_victim(int bucket) {
  int best = -1;
  int best_bucket = 0;
  int best_value = 0;
  int looked = 0;
  for (int step = 0; step < ktsume_hash.bucket_count && looked < VICTIM_SCAN; ++step) {
    int b = (bucket + step) % ktsume_hash.bucket_count;
    const ktsume_chain_summary& s = chain_summary(b);
    looked += s.length;
    if (s.weakest >= 0 && (best < 0 || s.value < best_value)) {
      best = s.weakest;
      best_bucket = b;
      best_value = s.value;
    }
  }
  if (best >= 0) unlink_entry(best_bucket, best);
  return best;
}

int ktsume_hash_best_te(const kyokumen* k, const tsume_key& key, te* out) {
  int result = 0;
  for (const ktsume_entry* e = entry_at(*board_head(key)); e; e = entry_at(e->board_next)) {
    if (e->pn != 0) continue;
    if (same_words(*e, key)) {
      ktsume_decode_te(k, out, e->code & KTSUME_CODE_MASK);
      return KTSUME_PROBE_EXACT;
    }
    if (same_board(*e, key) && ktsume_hand_compare(key, key_of(*e)) == HAND_MORE) {
      ktsume_decode_te(k, out, e->code & KTSUME_CODE_MASK);
      result = KTSUME_PROBE_HAND;
    }
  }
  return result;
}

int ktsume_encode_te(const te* t) { return ntsume_encode_te(t); }

void ktsume_decode_te(const kyokumen* k, te* out, int code) { ntsume_decode_te(k, out, code); }
