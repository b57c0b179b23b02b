// The transposition table: a static pool handed out in order, chained in buckets.
#include "search/search_tt.h"

// Keeps one remembered reply per position key, ply and origin file. tt_store refreshes the entry
// that tt_find matches or pushes a new one; once the pool is full, new positions are refused until
// tt_clear, while existing entries can still be updated.
pooled_table<tt_entry, TT_POOL_SIZE, TT_BUCKET_COUNT> tt_table;
std::int32_t tt_store_calls;

void tt_clear() {
  tt_table.clear();
  tt_store_calls = 0;
}

tt_entry* tt_find(const kyokumen_key_t* key, int ply, int from_x) {
  return tt_table.find(tt_bucket_of(key), [&](const tt_entry& e) {
    return e.key0 == key->key0 && e.key1 == key->key1 && e.ply == ply && e.from_x == from_x;
  });
}

tt_entry* tt_store(const kyokumen_key_t* key, int ply, int from_x, int value, int ext, packed_te best, int category) {
  ++tt_store_calls;
  if (tt_entry* e = tt_find(key, ply, from_x)) {
    // A mate mark or threat code thus outlives later stores: TT_MATE followed by a store with
    // value 0 still reads TT_MATE.
    if (value != 0) e->value = static_cast<std::int16_t>(value);
    if (ext != 0) e->ext = static_cast<std::uint8_t>(ext);
    e->best = best;
    e->category = static_cast<std::uint8_t>(category);
    return e;
  }
  if (tt_table.full()) return nullptr;
  const tt_entry fresh{key->key0, key->key1, nullptr, static_cast<std::int16_t>(value), static_cast<std::int8_t>(ply),
                       static_cast<std::int8_t>(from_x), static_cast<std::uint8_t>(ext),
                       static_cast<std::uint8_t>(category), best};
  return tt_table.push(tt_bucket_of(key), fresh);
}
