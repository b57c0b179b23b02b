// The game-history table: occurrence counts of the game's positions.
#include "engine/history_table.h"

history_entry* history_buckets[HISTORY_TABLE_SIZE];
history_entry history_pool[HISTORY_TABLE_SIZE];
std::int32_t history_count;

namespace {
inline int bucket_of(std::uint32_t key0, std::uint32_t key1) { return static_cast<int>((key0 + key1) % HISTORY_TABLE_SIZE); }
}  // namespace

void clear_history_table() {
  for (history_entry*& head : history_buckets) head = nullptr;
  history_count = 0;
}

history_entry* find_history_position(const kyokumen_key_t* key, int side) {
  std::uint32_t key0 = key->key0 ^ static_cast<std::uint32_t>(side);
  for (history_entry* e = history_buckets[bucket_of(key0, key->key1)]; e; e = e->next)
    if (e->key0 == key0 && e->key1 == key->key1) return e;
  return nullptr;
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
  if (history_count >= HISTORY_TABLE_SIZE) return;
  std::uint32_t key0 = key.key0 ^ k->teban;
  history_entry*& head = history_buckets[bucket_of(key0, key.key1)];
  history_pool[history_count] = {key0, key.key1, 1, head};
  head = &history_pool[history_count++];
}
