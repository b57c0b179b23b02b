// The game search's transposition table: for a position reached at a given
// ply by a move from a given origin file, the best reply found there with its
// category, the forced-mate mark, the root's mate-threat code and the horizon
// extension seeded by the tactical patterns. A fixed pool in chained buckets
// without replacement, emptied once per think.
#pragma once

#include <cstdint>

#include "engine/hash_key.h"
#include "engine/pooled_table.h"
#include "search/packed_te.h"
#include "search/gen/te_category.h"

inline constexpr int TT_BUCKET_COUNT = 50001;
inline constexpr int TT_POOL_SIZE = 160000;

// value: the side to move here has a forced mate.
inline constexpr std::int16_t TT_MATE = 0x7FFF;
// The threat code meaning the opponent's natural reply is a pass.
inline constexpr std::uint16_t TT_THREAT_PASS = 0xFFFF;

struct tt_entry {
  std::uint32_t key0;
  std::uint32_t key1;
  tt_entry* next;
  std::int16_t value;   // 0 none; TT_MATE; bit 15 set: a threat code
  std::int8_t ply;      // ply of the move that led here
  std::int8_t from_x;   // that move's origin file (0 drop, -2 pass)
  std::uint8_t ext;     // extension in plies for lines through here
  std::uint8_t category;
  packed_te best;       // 0 when none
};

extern pooled_table<tt_entry, TT_POOL_SIZE, TT_BUCKET_COUNT> tt_table;
// Entries handed out since tt_clear.
inline std::int32_t& tt_used = tt_table.count;
extern std::int32_t tt_store_calls;  // tt_store calls since tt_clear

void tt_clear();
tt_entry* tt_find(const kyokumen_key_t* key, int ply, int from_x);
// Updates the matching entry (value and ext only when not 0; best and
// category always) or takes a new one; null when the pool is full.
tt_entry* tt_store(const kyokumen_key_t* key, int ply, int from_x, int value, int ext, packed_te best, int category);

// The bucket of a key: (key0 + key1) mod TT_BUCKET_COUNT, the sum wrapping at 32 bits.
inline int tt_bucket_of(const kyokumen_key_t* key) {
  return static_cast<int>(static_cast<std::uint32_t>(key->key0 + key->key1) % TT_BUCKET_COUNT);
}

// Threat code of the opponent's natural reply from (fx, fy) to (tx, ty).
inline std::uint16_t tt_threat_code(int fx, int fy, int tx, int ty) {
  return static_cast<std::uint16_t>(0x8000 | ((10 * fx + fy) << 8) | (10 * tx + ty));
}
inline bool tt_is_threat(std::int16_t value) { return value != TT_MATE && (value & 0x8000) != 0; }
