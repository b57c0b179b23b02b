// The game-history table: occurrence counts of the game's positions.
#include "engine/history_table.h"

pooled_table<history_entry, HISTORY_TABLE_SIZE, HISTORY_TABLE_SIZE> history_table;

namespace {
inline int bucket_of(std::uint32_t key0, std::uint32_t key1) { return static_cast<int>((key0 + key1) % HISTORY_TABLE_SIZE); }
}  // namespace

void clear_history_table() { history_table.clear(); }

history_entry* find_history_position(const kyokumen_key_t* key, int side) {
  std::uint32_t key0 = key->key0 ^ static_cast<std::uint32_t>(side);
  return history_table.find(bucket_of(key0, key->key1),
                            [&](const history_entry& e) { return e.key0 == key0 && e.key1 == key->key1; });
}

void add_history_position(const kyokumen* k) {
  kyokumen_key_t key;
  kyokumen_key(k, &key);
  // A position already held is counted even when the pool is full; only new
  // positions need a free entry.
  if (history_entry* found = find_history_position(&key, k->teban)) {
    ++found->count;
    return;
  }
  if (history_table.full()) return;
  std::uint32_t key0 = key.key0 ^ k->teban;
  history_table.push(bucket_of(key0, key.key1), {key0, key.key1, 1, nullptr});
}
