// The transposition table of the quick mate search: a fixed pool of 32,768
// entries in 1,024 chains, proof and disproof numbers packed into 16 bits, a
// best move per entry, hand dominance between entries of one board, and a
// mark flag that re-opens deferred non-promoting moves after a pawn-drop mate.
//
// Numbers: 0x7fff is infinite; a dn of 32766 means "mated by a pawn move
// without promotion" (whether it was an illegal pawn-drop mate is decided by
// the move that reached it). A dn of infinite or 32766 counts as proven, a pn
// of infinite as disproven.
#pragma once

#include <cstdint>

#include "engine/kyokumen.h"
#include "engine/pooled_table.h"
#include "engine/te.h"
#include "tsume/common/tsume_key.h"

inline constexpr std::uint32_t NTSUME_INF = 0x7fff;
inline constexpr std::uint32_t NTSUME_PAWN_MATE = 32766;
inline constexpr std::uint32_t NTSUME_SUM_CAP = 32764;
inline constexpr int NTSUME_TABLE_SIZE = 32768;
inline constexpr int NTSUME_TABLE_CHAINS = 1024;

inline bool ntsume_dn_settled(std::uint32_t dn) { return dn == NTSUME_INF || dn == NTSUME_PAWN_MATE; }
inline bool ntsume_pn_settled(std::uint32_t pn) { return pn == NTSUME_INF; }

struct ntsume_entry {
  std::uint32_t key0;
  std::uint32_t key1;
  std::uint32_t key2;
  ntsume_entry* next;
  std::uint16_t move;     // bits 0..13 the best move's code, bit 15 the mark flag
  std::uint16_t numbers;  // bits 3..15 pn (8,191 infinite), bits 0..2 the dn code
};

extern pooled_table<ntsume_entry, NTSUME_TABLE_SIZE, NTSUME_TABLE_CHAINS> ntsume_table;
// Handed-out entries, counted on by a store into the full table; the search
// treats a count of 32,768 or more as its limit.
inline int& tsume_entry_count = ntsume_table.count;

// Probe results.
inline constexpr int PROBE_NONE = 0;
inline constexpr int PROBE_EXACT = 3;
inline constexpr int PROBE_DOMINANCE = 4;

void ntsume_hash_clear();
// 0 not found, 3 the exact entry, 4 answered by hand dominance; flag receives the mark.
int ntsume_hash_probe(const tsume_key& key, std::uint32_t* pn, std::uint32_t* dn, int* flag);
// Stores or merges (pn, dn) and the move (null: none); false when the table is full.
bool ntsume_hash_store(const tsume_key& key, std::uint32_t pn, std::uint32_t dn, const te* move);
// The best move for the key rebuilt on the position: 3 exact, 4 by dominance, 0 none.
int ntsume_hash_best_te(const kyokumen* k, const tsume_key& key, te* out);
// Sets the mark flag of every entry of the same board (any hand).
void ntsume_hash_mark(const tsume_key& key);
inline bool ntsume_table_full() { return ntsume_table.full(); }

// Packing of the numbers word.
std::uint16_t ntsume_pack_numbers(std::uint32_t pn, std::uint32_t dn);
void ntsume_unpack_numbers(std::uint16_t numbers, std::uint32_t* pn, std::uint32_t* dn);
