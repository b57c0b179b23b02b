// The deep mate search's hash table: allocation with its fallback, store,
// probe by exact key or hand dominance, and garbage collection.
#include "tsume/ttsume/ttsume_table.h"

#include <algorithm>
#include <iterator>
#include <new>

#include "tsume/ttsume/ttsume_result.h"

namespace {

std::int32_t bucket_heads[TTSUME_BUCKETS];
ttsume_entry* entries = nullptr;
int capacity = 0;
int count = 0;

int bucket_of(const tsume_key& key) { return static_cast<int>(key.key1 % TTSUME_BUCKETS); }

bool same_position(const ttsume_entry& e, const tsume_key& key) { return e.key0 == key.key0 && e.key1 == key.key1; }

ttsume_entry* try_allocate(int n) {
  ttsume_entry* block = new (std::nothrow) ttsume_entry[n];
  if (block) capacity = n;
  return block;
}

// Hand counts rook .. pawn (index by kind 1..7) of a key.
void unpack_hand(std::uint32_t key2, int out[8]) {
  tsume_key k{0, 0, key2};
  for (int kind = HI; kind <= FU; ++kind) out[kind] = tsume_hand_count(k, kind);
}

// The kind a surplus piece may stand in for further down the order: a rook
// serves as a lance, a gold, silver or lance as a pawn; bishop and knight only
// as themselves (0).
int substitute_kind(int kind) {
  switch (kind) {
    case HI: return KY;
    case KI: case GI: case KY: return FU;
    default: return 0;
  }
}

int substitution_direction(int stored[8], int current[8]) {
  int direction = 0;
  for (int kind = HI; kind <= FU; ++kind) {
    if (stored[kind] == current[kind]) continue;
    bool more = stored[kind] > current[kind];
    int d = more ? TTSUME_MATCH_MORE_SUBST : TTSUME_MATCH_FEWER_SUBST;
    if (direction && direction != d) return 0;
    direction = d;
    int sub = substitute_kind(kind);
    if (!sub) continue;
    if (more) stored[sub] += stored[kind] - current[kind];
    else current[sub] += current[kind] - stored[kind];
  }
  return direction;
}

bool kept_by_gc(const ttsume_entry& e) { return e.status <= TTSUME_PAWN_DROP_ONLY || e.status >= TTSUME_DISTANCE; }

// A hand-dominance match is usable when the stored status answers for the current hand.
bool dominance_usable(int match, const ttsume_entry& e, int depth) {
  if (match == TTSUME_MATCH_MORE || match == TTSUME_MATCH_MORE_SUBST)
    return e.status == TTSUME_DISTANCE || e.status == TTSUME_NO_MATE ||
           (e.status == TTSUME_UNRESOLVED && e.depth >= depth);
  if (match == TTSUME_MATCH_FEWER) return e.status == TTSUME_MATE;
  return false;
}

}  // namespace

std::uint16_t ttsume_te_code(const te& t) {
  int from_y = is_drop(t) ? (t.my_koma & KIND_MASK) : t.from_y;
  int code = t.from_x + 16 * from_y + 256 * (10 * t.to_x + t.to_y) + (t.naru ? 32768 : 0);
  return static_cast<std::uint16_t>(code);
}

void ttsume_key(const kyokumen* k, tsume_key* key) { ntsume_key(k, key); }

void ttsume_key_do(tsume_key* key, const te* t) { ntsume_key_do(key, t); }

// The piece words are exclusive ors and undo themselves; the hand fields
// take the reverse arithmetic. The piece words are toggled through the
// forward update of the same te with the hand fields set aside, so that no
// borrow from a hand field can reach the other bits.
void ttsume_key_undo(tsume_key* key, const te* t) {
  std::uint32_t hand = key->key2 & TSUME_KEY_HAND_MASK;
  tsume_key pieces{key->key0, key->key1, (key->key2 & ~TSUME_KEY_HAND_MASK) | TSUME_KEY_HAND_MASK / 2};
  ntsume_key_do(&pieces, t);
  if (!is_pass(*t) && side_of(t->my_koma) == tsume_attacker) {
    if (is_drop(*t)) hand += tsume_hand_unit(t->my_koma & KIND_MASK);
    else if (t->his_koma != KomaNASHI) hand -= tsume_hand_unit(t->his_koma & KIND_MASK);
  }
  *key = {pieces.key0, pieces.key1, (pieces.key2 & ~TSUME_KEY_HAND_MASK) | (hand & TSUME_KEY_HAND_MASK)};
}

void ttsume_hash_alloc() {
  if (entries) return;
  entries = try_allocate(TTSUME_CAPACITY_LARGE);
  if (!entries) entries = try_allocate(TTSUME_CAPACITY_SMALL);
  if (!entries) capacity = 0;
}

void ttsume_hash_clear() {
  std::fill(std::begin(bucket_heads), std::end(bucket_heads), TTSUME_NO_ENTRY);
  count = 0;
}

void ttsume_hash_init() {
  ttsume_hash_alloc();
  ttsume_hash_clear();
}

void ttsume_hash_free() {
  delete[] entries;
  entries = nullptr;
  capacity = 0;
  ttsume_hash_clear();
}

void ttsume_hash_open() { ttsume_hash_alloc(); }
void ttsume_hash_close() { ttsume_hash_free(); }

int ttsume_hash_capacity() { return capacity; }
int ttsume_hash_count() { return count; }

ttsume_entry* ttsume_hash_store(const tsume_key& key, int depth, std::uint16_t value, int status) {
  if (!entries) return nullptr;
  std::int32_t& head = bucket_heads[bucket_of(key)];
  for (std::int32_t i = head; i != TTSUME_NO_ENTRY; i = entries[i].next) {
    ttsume_entry& e = entries[i];
    if (!same_position(e, key) || e.key2 != key.key2) continue;
    if (depth > e.depth || status == TTSUME_MATE || status == TTSUME_NO_MATE) {
      e.value = value;
      e.status = static_cast<std::uint16_t>(status);
      e.depth = static_cast<std::uint16_t>(depth);
    }
    return &e;
  }
  // The search collects garbage before storing; refusing here keeps the array
  // within bounds should a caller forget.
  if (count >= capacity) return nullptr;
  ttsume_entry& e = entries[count];
  e = {key.key0, key.key1, key.key2, head, value, static_cast<std::uint16_t>(status), static_cast<std::uint16_t>(depth)};
  head = count++;
  return &e;
}

int ttsume_hash_probe(const tsume_key& key, int depth, std::uint16_t* value, int* status) {
  *value = 0;
  if (!entries) return TTSUME_MATCH_NONE;
  for (std::int32_t i = bucket_heads[bucket_of(key)]; i != TTSUME_NO_ENTRY; i = entries[i].next) {
    const ttsume_entry& e = entries[i];
    if (!same_position(e, key)) continue;
    if (e.key2 == key.key2) {
      *value = e.value;
      if (e.depth >= depth || e.status == TTSUME_MATE || e.status == TTSUME_NO_MATE) *status = e.status;
      return TTSUME_MATCH_EXACT;
    }
    if ((e.key2 & TSUME_KEY_BOARD_MASK) != (key.key2 & TSUME_KEY_BOARD_MASK)) continue;
    int match = ttsume_hand_compare(e, key);
    if (!dominance_usable(match, e, depth)) continue;
    *value = e.value;
    *status = e.status;
    return match;
  }
  return TTSUME_MATCH_NONE;
}

int ttsume_hand_compare(const ttsume_entry& stored, const tsume_key& key) {
  if (!same_position(stored, key)) return TTSUME_MATCH_NONE;
  if (stored.key2 == key.key2) return TTSUME_MATCH_EXACT;
  if ((stored.key2 & TSUME_KEY_BOARD_MASK) != (key.key2 & TSUME_KEY_BOARD_MASK)) return TTSUME_MATCH_NONE;
  // The plain comparison first, then with piece substitution.
  static_assert(TTSUME_MATCH_MORE == HAND_MORE && TTSUME_MATCH_FEWER == HAND_FEWER);
  if (int direction = tsume_hand_direction({stored.key0, stored.key1, stored.key2}, key)) return direction;
  int s[8], c[8];
  unpack_hand(stored.key2, s);
  unpack_hand(key.key2, c);
  return substitution_direction(s, c);
}

void ttsume_hash_gc() {
  if (!entries) return;
  int kept = 0;
  for (int i = 0; i < count; ++i) kept += kept_by_gc(entries[i]);
  if (kept > capacity / 2) {
    ttsume_hash_clear();
    return;
  }
  // New index of every entry (TTSUME_NO_ENTRY when dropped), then the move down.
  std::int32_t dropped = 0;
  std::int32_t* new_index = new (std::nothrow) std::int32_t[count];
  if (!new_index) {  // no room to compact: clearing is always correct
    ttsume_hash_clear();
    return;
  }
  for (int i = 0; i < count; ++i) {
    if (kept_by_gc(entries[i])) new_index[i] = i - dropped;
    else new_index[i] = TTSUME_NO_ENTRY, ++dropped;
  }
  auto follow = [&](std::int32_t link) {
    while (link != TTSUME_NO_ENTRY && new_index[link] == TTSUME_NO_ENTRY) link = entries[link].next;
    return link == TTSUME_NO_ENTRY ? TTSUME_NO_ENTRY : new_index[link];
  };
  // Relink first (follow reads only dropped entries, whose links stay as they
  // were), then move the kept entries down; chains keep their order.
  for (std::int32_t& head : bucket_heads) head = follow(head);
  for (int i = 0; i < count; ++i)
    if (new_index[i] != TTSUME_NO_ENTRY) entries[i].next = follow(entries[i].next);
  for (int i = 0; i < count; ++i)
    if (new_index[i] != TTSUME_NO_ENTRY) entries[new_index[i]] = entries[i];
  delete[] new_index;
  count -= dropped;
}
