// The game-history table: how often each position of the game so far has
// occurred (with its side to move), in a fixed pool of 1,500 entries chained in
// 1,500 buckets.
#pragma once

#include <cstdint>

#include "engine/hash_key.h"
#include "engine/kyokumen.h"
#include "engine/pooled_table.h"

inline constexpr int HISTORY_TABLE_SIZE = 1500;

struct history_entry {
  std::uint32_t key0;  // key word 0 XOR side to move
  std::uint32_t key1;
  std::int32_t count;
  history_entry* next;
};

extern pooled_table<history_entry, HISTORY_TABLE_SIZE, HISTORY_TABLE_SIZE> history_table;
// Entries in use.
inline std::int32_t& history_count = history_table.count;

void clear_history_table();
// Counts the position once more; a new position is stored only while the pool has room.
void add_history_position(const kyokumen* k);
// The entry of key with side to move; null when none.
history_entry* find_history_position(const kyokumen_key_t* key, int side);
