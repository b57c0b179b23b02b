// The deep mate search's own memory: a chained hash table of positions reached
// by an attacking check (the defender to move). Each entry holds the search
// status found for the position, the remaining depth it was found at, and the
// mate's length and hand score or the defender's refuting evasion. Entries are
// found by exact key or, when only the attacker's hand differs, by hand
// dominance with piece substitution. The entry array is allocated per run
// (500,000 entries, 250,000 when that fails, none when both fail) under static
// bucket heads; a full array is collected (estimates dropped) or cleared.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/te.h"
#include "tsume/common/tsume_key.h"
#include "tsume/ttsume/ttsume_result.h"

inline constexpr int TTSUME_BUCKETS = 100000;
inline constexpr int TTSUME_CAPACITY_LARGE = 500000;
inline constexpr int TTSUME_CAPACITY_SMALL = 250000;
inline constexpr std::int32_t TTSUME_NO_ENTRY = -1;

struct ttsume_entry {
  std::uint32_t key0;
  std::uint32_t key1;
  std::uint32_t key2;
  std::int32_t next;    // index of the next (older) entry of the chain, or TTSUME_NO_ENTRY
  std::uint16_t value;  // mate: tekazu | remmochi << 8; otherwise the refuting evasion's code
  std::uint16_t status;  // ttsume_code_bits of the result
  std::uint16_t depth;
};

// Probe results (kinds of match).
inline constexpr int TTSUME_MATCH_NONE = 0;
inline constexpr int TTSUME_MATCH_MORE = 1;        // stored attacker held at least as much
inline constexpr int TTSUME_MATCH_FEWER = 2;       // stored attacker held at most as much
inline constexpr int TTSUME_MATCH_EXACT = 3;
inline constexpr int TTSUME_MATCH_MORE_SUBST = 5;  // the same with piece substitution
inline constexpr int TTSUME_MATCH_FEWER_SUBST = 6;

// The 16-bit code of a te kept in the table and compared by the move ordering.
std::uint16_t ttsume_te_code(const te& t);
// The destination part (10 x file + rank) of a te code.
inline int ttsume_te_code_destination(std::uint16_t code) { return (code >> 8) & 0x7f; }

// The key as the deep search builds it (the attacker is tsume_attacker), and its
// update for a te about to be made and the exact reverse of that update.
void ttsume_key(const kyokumen* k, tsume_key* key);
void ttsume_key_do(tsume_key* key, const te* t);
void ttsume_key_undo(tsume_key* key, const te* t);

void ttsume_hash_alloc();
void ttsume_hash_clear();
void ttsume_hash_init();
void ttsume_hash_free();
void ttsume_hash_open();
void ttsume_hash_close();

// Stores or updates the entry of key; returns it, or null without a table.
ttsume_entry* ttsume_hash_store(const tsume_key& key, int depth, std::uint16_t value, ttsume_result status);
// Finds a usable entry; *status must be empty on entry and stays empty unless one is found.
int ttsume_hash_probe(const tsume_key& key, int depth, std::uint16_t* value, std::optional<ttsume_result>* status);
// Stored entry against the current key: 0 incomparable, 3 equal, 1 / 2 stored
// hand at least / at most the current one, 5 / 6 the same with substitution.
int ttsume_hand_compare(const ttsume_entry& stored, const tsume_key& key);
// Drops the estimates of a full table, or clears it when too much would stay.
void ttsume_hash_gc();

// Table state, for the search and for tests.
int ttsume_hash_capacity();
int ttsume_hash_count();
inline bool ttsume_hash_full() { return ttsume_hash_capacity() > 0 && ttsume_hash_count() >= ttsume_hash_capacity(); }
