// The search-path table: a fixed pool chained in buckets, rolled back by count.
#include "engine/path_table.h"

path_entry* path_buckets[PATH_TABLE_SIZE];
path_entry path_pool[PATH_TABLE_SIZE];
std::int32_t path_count;

namespace {
inline int bucket_of(std::uint32_t key0, std::uint32_t key1) { return static_cast<int>((key0 + key1) % PATH_TABLE_SIZE); }
}  // namespace

void clear_path_table() {
  for (path_entry*& head : path_buckets) head = nullptr;
  path_count = 0;
}

int push_path_position(const kyokumen_key_t* key, int a, int b) {
  if (path_count >= PATH_TABLE_SIZE) return 1;
  path_entry* e = &path_pool[path_count++];
  path_entry*& head = path_buckets[bucket_of(key->key0, key->key1)];
  *e = {key->key0, key->key1, a, b, nullptr, head};
  if (head) head->prev = e;
  head = e;
  return 0;
}

path_entry* find_path_position(const kyokumen_key_t* key) {
  for (path_entry* e = path_buckets[bucket_of(key->key0, key->key1)]; e; e = e->next)
    if (e->key0 == key->key0 && e->key1 == key->key1) return e;
  return nullptr;
}

void pop_path_positions(int mark) {
  if (mark < 0 || mark >= path_count) return;  // nothing above the mark
  for (int i = mark; i < path_count; ++i) {
    path_entry* e = &path_pool[i];
    if (e->prev)
      e->prev->next = e->next;
    else
      path_buckets[bucket_of(e->key0, e->key1)] = e->next;
    if (e->next) e->next->prev = e->prev;
  }
  path_count = mark;
}
