// The search-path table: positions on the current search path and the root's
// successors, in a fixed pool of 600 entries chained in 600 buckets, rolled
// back by count.
#pragma once

#include <cstdint>

#include "engine/hash_key.h"
#include "engine/pooled_table.h"

inline constexpr int PATH_TABLE_SIZE = 600;

struct path_entry {
  std::uint32_t key0;
  std::uint32_t key1;
  std::int32_t a;  // the caller's values (the search keeps a ply and a flag)
  std::int32_t b;
  path_entry* prev;
  path_entry* next;
};

extern pooled_table<path_entry, PATH_TABLE_SIZE, PATH_TABLE_SIZE> path_table;
// Entries in use.
inline std::int32_t& path_count = path_table.count;

void clear_path_table();
// Stores the entry; true (nothing stored) when the pool is full.
bool push_path_position(const kyokumen_key_t* key, int a, int b);
// The first entry of the key's bucket with both words equal; null when none.
path_entry* find_path_position(const kyokumen_key_t* key);
// Unlinks the entries mark .. path_count - 1 and sets path_count to mark when mark is below it.
void pop_path_positions(int mark);
