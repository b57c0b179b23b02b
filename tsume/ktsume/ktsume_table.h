// The proof-number table of the mate solver `ktsume`: its key functions
// (the mate solvers' `tsume_key` with ktsume's own attacking side), a
// chained hash table of proof and disproof numbers sized by the caller in
// kilobytes, found by exact key or by hand dominance (more pieces in hand
// than a proven position is proven, fewer than a disproven one disproven),
// and the 16-bit move codes of its entries (bit 15 the pawn-drop mark).
//
// The table lives only inside one ktsume run: allocated, cleared, used and
// freed there. When the entry pool is full the weakest of about a hundred
// neighbouring entries is reused; settled entries are never given up.
//
// Besides its bucket chain (which decides where a full pool looks for an
// entry to reuse) every entry is linked into a much finer list of the
// entries of its board (key0 and key1), newest first as in the chain, so
// that a look-up reads only the few entries it can use instead of a whole
// chain of about twenty scattered ones. New entries are placed in the pool
// near their chain (each chain has a region of 19 entries of its own, and
// the next region with room takes the overflow), so that walking a chain,
// or the neighbouring chains when an entry is to be reused, reads memory in
// order instead of at random. Where an entry lies changes nothing the table
// answers. Each chain keeps a summary for the search of an entry to reuse,
// taken again only after the chain has changed. The pool is not zeroed in
// advance (an entry is written before any chain links it) and a clear undoes
// only what a run touched, so a short run costs little however large the
// table.
#pragma once

#include <cstdint>

#include "engine/kyokumen.h"
#include "engine/te.h"
#include "tsume/common/tsume_key.h"
#include "tsume/ktsume/ktsume_state.h"

// Proof and disproof numbers: 0 settles, 0x7fff is infinite.
inline constexpr int KTSUME_INFINITE = 0x7fff;
// Bit 15 of a stored move code: a mate by a pawn drop was met below.
inline constexpr std::uint16_t KTSUME_MARK_BIT = 0x8000;
inline constexpr std::uint16_t KTSUME_CODE_MASK = 0x3fff;

// Probe results.
inline constexpr int KTSUME_PROBE_NONE = 0;   // nothing comparable stored
inline constexpr int KTSUME_PROBE_EXACT = 3;  // the exact entry
inline constexpr int KTSUME_PROBE_HAND = 4;   // only entries of the same board with another hand

struct ktsume_entry {
  std::uint32_t key0;
  std::uint32_t key1;
  std::uint32_t key2;
  std::int32_t next;        // pool index + 1 of the next entry in the bucket chain, 0 at its end
  std::int32_t board_next;  // pool index + 1 of the next entry of the same board list, 0 at its end
  std::uint16_t code;
  std::uint16_t pn;
  std::uint16_t dn;
};

// What the search for an entry to reuse needs of one chain: its length and
// its first entry of the smallest reuse value, kept until the chain changes.
struct ktsume_chain_summary {
  std::int32_t length;
  std::int32_t weakest;     // pool index, -1 when every entry is settled
  std::uint16_t value;      // the weakest entry's max(pn, dn)
  std::uint16_t fresh;      // 0 when the chain changed since the summary was taken
};

struct ktsume_table {
  int bucket_count = 0;      // n
  int capacity = 0;          // 19 n entries
  int count = 0;             // entries taken from the pool
  std::int32_t* heads = nullptr;  // pool index + 1 of each chain's first entry, 0 when empty
  ktsume_entry* pool = nullptr;
  std::uint8_t* region_used = nullptr;
  ktsume_chain_summary* summaries = nullptr;  // one per chain  // entries taken from each chain's region of the pool
  std::uint32_t board_slots = 0;        // a power of two, at least half the capacity
  std::int32_t* board_heads = nullptr;  // pool index + 1 of each board list's first entry
};
extern ktsume_table ktsume_hash;

// Buckets for a table of size_kb kilobytes: ((size_kb * 1024) / 24) / 20.
long long ktsume_bucket_count_for(long long size_kb);
// Allocates the table for size_kb kilobytes; false (nothing held) when the
// size gives no bucket or memory is short.
bool ktsume_hash_allocate(long long size_kb);
void ktsume_hash_release();
// Every chain empty, the pool zeroed, no entry taken.
void ktsume_hash_clear();

// Keys with ktsume's attacker.
inline void ktsume_key(const kyokumen* k, tsume_key* key) { tsume_key_build(k, ktsume_state.ktsume_attacker, key); }
// Updates the key for a move about to be made.
inline void ktsume_key_do(tsume_key* key, const te* t) { tsume_key_do(key, t, ktsume_state.ktsume_attacker); }
// One unit of kind less in the attacker's hand field.
inline void ktsume_key_unhand(tsume_key* key, int kind) { ntsume_key_unhand(key, kind); }
// ktsume_key_do, keeping the attacker's hand as it was when the move captures
// a defender's piece (the piece counts as handed back to the defender).
void ktsume_key_do_handback(tsume_key* key, const te* t);
// True when a's attacker hand holds at least b's pieces of every kind: the
// subtraction a - b borrows out of no kind's field (a borrow from the lowest
// field that holds fewer is the first, so it shows at that field's top bit).
inline bool ktsume_hand_holds_all(std::uint32_t a, std::uint32_t b) {
  constexpr std::uint32_t field_tops = (1u << 4) | (1u << 7) | (1u << 10) | (1u << 13) | (1u << 16) | (1u << 18) |
                                       (1u << 20);
  std::uint32_t borrows = (~a & b) | (~(a ^ b) & (a - b));
  return (borrows & field_tops) == 0;
}
// The hands of two third key words: HAND_MORE, HAND_FEWER, or HAND_OTHER when
// neither holds all of the other's pieces or the hands are equal.
inline int ktsume_hand_order(std::uint32_t a, std::uint32_t b) {
  bool more = ktsume_hand_holds_all(a, b);
  bool fewer = ktsume_hand_holds_all(b, a);
  if (more == fewer) return HAND_OTHER;
  return more ? HAND_MORE : HAND_FEWER;
}
// HAND_OTHER, HAND_MORE (a holds at least b's pieces), HAND_FEWER, HAND_EQUAL;
// equal hands of keys that differ (only in the side to move) are HAND_OTHER,
// as tsume_hand_direction has them.
inline int ktsume_hand_compare(const tsume_key& a, const tsume_key& b) {
  if (a.key0 != b.key0 || a.key1 != b.key1) return HAND_OTHER;
  if (a.key2 == b.key2) return HAND_EQUAL;
  constexpr std::uint32_t side_bits = 0xffc00000u;  // attacker bit and random bits
  if ((a.key2 & side_bits) != (b.key2 & side_bits)) return HAND_OTHER;
  return ktsume_hand_order(a.key2, b.key2);
}

struct ktsume_probe_result {
  int pn = 1;
  int dn = 1;
  int proven_without_move = 0;  // proven, and the entry holds no move: mated outright
  int mark = 0;
};
// Looks the key up; returns a probe result code and fills *out.
int ktsume_hash_probe(const tsume_key& key, ktsume_probe_result* out);
// Asks the memory for the key's board list, then for its first entry, ahead
// of a probe (a node's children are all probed in turn); changes nothing.
void ktsume_hash_prefetch_list(const tsume_key& key);
void ktsume_hash_prefetch_entry(const tsume_key& key);
// Stores numbers for the key; move may be null. 1, or 0 when no entry could be had.
int ktsume_hash_store(const tsume_key& key, int pn, int dn, const te* move, int mark);
// Unlinks the weakest unsettled entry found from bucket on; -1 when none.
int ktsume_hash_victim(int bucket);
// The stored move of a proven position: KTSUME_PROBE_EXACT, KTSUME_PROBE_HAND
// (from an entry with fewer pieces in hand) or 0 when none.
int ktsume_hash_best_te(const kyokumen* k, const tsume_key& key, te* out);

// The 14-bit move code (the mate solvers' shared code) and its inverse on
// the position whose side to move makes the move.
int ktsume_encode_te(const te* t);
void ktsume_decode_te(const kyokumen* k, te* out, int code);
