// The search-path table: a fixed pool chained in buckets, doubly linked so
// that it can be rolled back by count.
#include "engine/path_table.h"

pooled_table<path_entry, PATH_TABLE_SIZE, PATH_TABLE_SIZE> path_table;

namespace {
inline int bucket_of(std::uint32_t key0, std::uint32_t key1) { return static_cast<int>((key0 + key1) % PATH_TABLE_SIZE); }
}  // namespace

void clear_path_table() { path_table.clear(); }

bool push_path_position(const kyokumen_key_t* key, int a, int b) {
  if (path_table.full()) return true;
  path_entry* e = path_table.push(bucket_of(key->key0, key->key1), {key->key0, key->key1, a, b, nullptr, nullptr});
  if (e->next) e->next->prev = e;
  return false;
}

path_entry* find_path_position(const kyokumen_key_t* key) {
  return path_table.find(bucket_of(key->key0, key->key1),
                         [&](const path_entry& e) { return e.key0 == key->key0 && e.key1 == key->key1; });
}

void pop_path_positions(int mark) {
  if (mark < 0 || mark >= path_table.count) return;  // nothing above the mark
  for (int i = mark; i < path_table.count; ++i) {
    path_entry* e = &path_table.pool[i];
    if (e->prev)
      e->prev->next = e->next;
    else
      path_table.heads[bucket_of(e->key0, e->key1)] = e->next;
    if (e->next) e->next->prev = e->prev;
  }
  path_table.count = mark;
}
