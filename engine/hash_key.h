// Position keys: the table of 2,754 random 96-bit keys drawn from the engine's
// generator, the 64-bit game-search key kyokumen_key (board pieces and hand
// counts, without the side to move) and its incremental update per move. The
// mate solvers build their own keys from the same table, all three words.
#pragma once

#include <cstdint>

#include "engine/kyokumen.h"
#include "engine/te.h"

struct hash_key_entry {
  std::uint32_t w0;
  std::uint32_t w1;
  std::uint32_t w2;  // only the top 9 bits are kept
};

inline constexpr int HASH_KEY_COUNT = 2754;
extern hash_key_entry hash_key_table[HASH_KEY_COUNT];

// Kind index of a code: the unpromoted kind 1..8, or that kind + 8 when promoted.
inline constexpr int key_kind_index(koma_code code) {
  return (code & KIND_MASK) + ((code & NARI) ? 8 : 0);
}
// Entry of a piece on (x, y) with kind index and side index (0 sente mask, 1 otherwise).
inline constexpr int board_key_index(int x, int y, int kind_index, int side) {
  return ((9 * (x - 1) + (y - 1)) * 17 + kind_index) * 2 + side;
}
// Entry of side's hand holding n pieces of kind 1..7.
inline constexpr int hand_key_index(int kind, int n, int side) { return (153 * kind + n) * 2 + side; }

// The game-search key (two words).
struct kyokumen_key_t {
  std::uint32_t key0;
  std::uint32_t key1;
  friend bool operator==(const kyokumen_key_t&, const kyokumen_key_t&) = default;
};

// Fills hash_key_table in entry order with three draws each (w2 masked 0xff800000).
void init_hash_keys();
// The key of the position from scratch.
void kyokumen_key(const kyokumen* k, kyokumen_key_t* key);
// The key after te from the key before it, for a position on which te has
// already been made (hand counts read after the move).
void update_key_after_te(const kyokumen* k, const kyokumen_key_t* old_key, const te* t, kyokumen_key_t* new_key);
// The same for a te not yet made (hand counts read before the move).
void update_key_before_te(const kyokumen* k, const kyokumen_key_t* old_key, const te* t, kyokumen_key_t* new_key);
