// The transposition table: a static pool handed out in order, chained in buckets.
#include "search/search_tt.h"

tt_entry* tt_buckets[TT_BUCKET_COUNT];
tt_entry tt_pool[TT_POOL_SIZE];
std::int32_t tt_used;
std::int32_t tt_store_calls;

void tt_clear() {
  for (tt_entry*& head : tt_buckets) head = nullptr;
  tt_used = 0;
  tt_store_calls = 0;
}

tt_entry* tt_find(const kyokumen_key_t* key, int ply, int from_x) {
  for (tt_entry* e = tt_buckets[tt_bucket_of(key)]; e; e = e->next) {
    if (e->key0 == key->key0 && e->key1 == key->key1 && e->ply == ply && e->from_x == from_x) return e;
  }
  return nullptr;
}

tt_entry* tt_store(const kyokumen_key_t* key, int ply, int from_x, int value, int ext, packed_te best, int category) {
  ++tt_store_calls;
  tt_entry* e = tt_find(key, ply, from_x);
  if (e) {
    if (value != 0) e->value = static_cast<std::int16_t>(value);
    if (ext != 0) e->ext = static_cast<std::uint8_t>(ext);
    e->best = best;
    e->category = static_cast<std::uint8_t>(category);
    return e;
  }
  if (tt_used >= TT_POOL_SIZE) return nullptr;
  e = &tt_pool[tt_used++];
  e->key0 = key->key0;
  e->key1 = key->key1;
  e->ply = static_cast<std::int8_t>(ply);
  e->from_x = static_cast<std::int8_t>(from_x);
  e->value = static_cast<std::int16_t>(value);
  e->ext = static_cast<std::uint8_t>(ext);
  e->best = best;
  e->category = static_cast<std::uint8_t>(category);
  int bucket = tt_bucket_of(key);
  e->next = tt_buckets[bucket];
  tt_buckets[bucket] = e;
  return e;
}
