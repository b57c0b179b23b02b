// The quick mate search's transposition table: chains, packing, dominance
// merging on store and dominance answers on probe.
#include "tsume/ntsume/ntsume_table.h"

#include <algorithm>
#include <climits>
#include <iterator>

#include "tsume/ntsume/ntsume_te_code.h"

// Stores proof and disproof numbers by position and lets entries of one board with different hands
// answer for each other. A key picks a chain, and probe, store and best-move lookup walk it,
// comparing the hands wherever the board matches. A store never changes the numbers of a settled
// entry, while open ones are merged or settled in place. Packing is lossy, so numbers read back
// can be smaller than those stored.
pooled_table<ntsume_entry, NTSUME_TABLE_SIZE, NTSUME_TABLE_CHAINS> ntsume_table;

namespace {

constexpr std::uint16_t MARK_FLAG = 0x8000;
constexpr std::uint32_t PN_FIELD_INF = 8191;
constexpr std::uint32_t PN_FIELD_MAX = 8190;
constexpr std::uint16_t DN_CODE_INF = 7;
constexpr std::uint16_t DN_CODE_PAWN_MATE = 5;

// The mask works as a remainder because the chain count is a power of two: a key1 of 1025 gives
// chain 1.
int chain_index(const tsume_key& key) { return static_cast<int>(key.key1 & (NTSUME_TABLE_CHAINS - 1)); }
ntsume_entry* chain_of(const tsume_key& key) { return ntsume_table.heads[chain_index(key)]; }

bool same_key(const ntsume_entry& e, const tsume_key& key) {
  return e.key0 == key.key0 && e.key1 == key.key1 && e.key2 == key.key2;
}
tsume_key key_of(const ntsume_entry& e) { return {e.key0, e.key1, e.key2}; }

struct numbers {
  std::uint32_t pn;
  std::uint32_t dn;
  bool settled() const { return ntsume_pn_settled(pn) || ntsume_dn_settled(dn); }
};

numbers read(const ntsume_entry& e) {
  numbers n;
  ntsume_unpack_numbers(e.numbers, &n.pn, &n.dn);
  return n;
}
void write(ntsume_entry& e, const numbers& n) { e.numbers = ntsume_pack_numbers(n.pn, n.dn); }

void set_move(ntsume_entry& e, const te* move) {
  // The mark bit survives a change of move, and a null move keeps the one already stored.
  if (move) e.move = static_cast<std::uint16_t>((e.move & MARK_FLAG) | (ntsume_encode_te(move) & TE_CODE_MASK));
}
int move_code(const ntsume_entry& e) { return e.move & TE_CODE_MASK; }

}  // namespace

std::uint16_t ntsume_pack_numbers(std::uint32_t pn, std::uint32_t dn) {
  // Infinity is tested before the clamp, so a large finite pn such as 20000 becomes 8190 and never
  // reads back as a disproof.
  std::uint32_t pn_field = pn == NTSUME_INF ? PN_FIELD_INF : std::min(pn, PN_FIELD_MAX);
  std::uint16_t dn_code;
  if (dn == NTSUME_INF) dn_code = DN_CODE_INF;
  else if (dn == NTSUME_PAWN_MATE) dn_code = DN_CODE_PAWN_MATE;
  else dn_code = static_cast<std::uint16_t>(std::min<std::uint32_t>(dn, 4));
  // For example, pn 3 and dn 2 pack to 3 * 8 + 2 = 26; a dn of 9 is cut to 4 first.
  return static_cast<std::uint16_t>((pn_field << 3) | dn_code);
}

void ntsume_unpack_numbers(std::uint16_t word, std::uint32_t* pn, std::uint32_t* dn) {
  std::uint32_t pn_field = word >> 3;
  *pn = pn_field == PN_FIELD_INF ? NTSUME_INF : pn_field;
  std::uint16_t dn_code = word & 7;
  if (dn_code == DN_CODE_INF) *dn = NTSUME_INF;
  else if (dn_code == DN_CODE_PAWN_MATE) *dn = NTSUME_PAWN_MATE;
  else *dn = dn_code;
}

void ntsume_hash_clear() {
  ntsume_table.clear();
  std::fill(std::begin(ntsume_table.pool), std::end(ntsume_table.pool), ntsume_entry{});
}

// The first usable entry in the chain answers, so a dominating one can come before the exact one.
// The flag gathers marks from same-board entries passed on the way, but an exact entry replaces it
// with its own. On a miss pn and dn are left unwritten.
int ntsume_hash_probe(const tsume_key& key, std::uint32_t* pn, std::uint32_t* dn, int* flag) {
  *flag = 0;
  for (ntsume_entry* e = chain_of(key); e; e = e->next) {
    if (e->key0 != key.key0 || e->key1 != key.key1) continue;
    numbers n = read(*e);
    if (same_key(*e, key)) {
      *flag = (e->move & MARK_FLAG) ? 1 : 0;
      if (!n.settled()) {
        // An open node is never answered with a zero number.
        if (n.pn == 0) n.pn = 1;
        if (n.dn == 0) n.dn = 1;
        write(*e, n);
      }
      *pn = n.pn;
      *dn = n.dn;
      return PROBE_EXACT;
    }
    if (!tsume_same_board(key_of(*e), key)) continue;
    if (e->move & MARK_FLAG) *flag = 1;
    // HAND_MORE means that the probed key has the larger hand, HAND_FEWER that the entry has.
    int cmp = ntsume_hand_compare(key, key_of(*e));
    // A mate with fewer pieces in hand is a mate with more; no mate with more
    // pieces is no mate with fewer.
    if ((cmp == HAND_MORE && ntsume_dn_settled(n.dn)) || (cmp == HAND_FEWER && ntsume_pn_settled(n.pn))) {
      *pn = n.pn;
      *dn = n.dn;
      return PROBE_DOMINANCE;
    }
  }
  return PROBE_NONE;
}

// The walk goes on after a match, because one result can settle several entries of the same board.
// A new entry is added only if none of them took the result in.
bool ntsume_hash_store(const tsume_key& key, std::uint32_t pn, std::uint32_t dn, const te* move) {
  bool handled = false;
  for (ntsume_entry* e = chain_of(key); e; e = e->next) {
    if (e->key0 != key.key0 || e->key1 != key.key1) continue;
    numbers n = read(*e);
    if (same_key(*e, key)) {
      if (!n.settled()) {
        // Taking the larger of each number lets a settled value win and keeps progress: storing 1,
        // 1 over an open 3, 2 leaves 3, 2.
        write(*e, {std::max(n.pn, pn), std::max(n.dn, dn)});
        set_move(*e, move);
      }
      handled = true;
      continue;
    }
    if (!tsume_same_board(key_of(*e), key)) continue;
    int cmp = ntsume_hand_compare(key, key_of(*e));
    if (cmp == HAND_MORE) {
      // The entry's hand is smaller. A disproof with the larger hand covers it;
      // a proven entry is never turned into a disproof.
      if (ntsume_pn_settled(pn) && !n.settled()) {
        write(*e, {NTSUME_INF, n.dn});
        set_move(*e, move);
        // The entry takes over the larger hand, since a disproof there also covers the smaller
        // hand it had.
        e->key2 = key.key2;
        handled = true;
      } else if (!ntsume_pn_settled(pn) && !n.settled()) {
        // Here the entry keeps its own key and handled is not set, so the new position can still
        // get its own entry.
        write(*e, {pn, n.dn});
      }
    } else if (cmp == HAND_FEWER) {
      // The entry's hand is larger. A proof with the smaller hand covers it;
      // a disproven entry is never turned into a proof.
      if (ntsume_dn_settled(dn) && !n.settled()) {
        write(*e, {n.pn, dn});
        set_move(*e, move);
        // The entry moves to the smaller hand, where the proof covers more positions.
        e->key2 = key.key2;
        handled = true;
      } else if (!ntsume_dn_settled(dn) && !n.settled()) {
        if (dn >= n.dn) write(*e, {n.pn, dn});
        // The smaller hand is taken to need at least the pn of the larger. Storing 4, 3 against an
        // entry of 6, 2 makes the entry 6, 3 and raises the new pn to 6 for the rest of the walk.
        if (n.pn >= pn) pn = n.pn;
      }
    }
  }
  if (handled) return true;
  if (ntsume_table.full()) {
    // The guard keeps the count of refused stores from overflowing.
    if (ntsume_table.count < INT_MAX) ++ntsume_table.count;
    return false;
  }
  const ntsume_entry fresh{key.key0, key.key1, key.key2, nullptr, 0, ntsume_pack_numbers(pn, dn)};
  ntsume_entry* e = ntsume_table.push(chain_index(key), fresh);
  set_move(*e, move);
  return true;
}

int ntsume_hash_best_te(const kyokumen* k, const tsume_key& key, te* out) {
  bool attacker_to_move = ntsume_key_teban(key) == tsume_attacker;
  for (ntsume_entry* e = chain_of(key); e; e = e->next) {
    if (e->key0 != key.key0 || e->key1 != key.key1) continue;
    if (same_key(*e, key)) {
      // An exact entry without a move does not end the walk, as a dominating entry may still
      // supply one.
      if (move_code(*e) == TE_CODE_NONE) continue;
      ntsume_decode_te(k, out, move_code(*e));
      return PROBE_EXACT;
    }
    if (!tsume_same_board(key_of(*e), key) || move_code(*e) == TE_CODE_NONE) continue;
    numbers n = read(*e);
    tsume_key entry_key = key_of(*e);
    // The attacker can borrow a move from a proof with a smaller hand, the defender from a
    // disproof with a larger one.
    bool covers = attacker_to_move
                      ? ntsume_dn_settled(n.dn) && ntsume_hand_dominates(key, entry_key) == HAND_MORE
                      : ntsume_pn_settled(n.pn) && ntsume_hand_dominates(entry_key, key) == HAND_MORE;
    if (covers) {
      ntsume_decode_te(k, out, move_code(*e));
      return PROBE_DOMINANCE;
    }
  }
  return PROBE_NONE;
}

void ntsume_hash_mark(const tsume_key& key) {
  // Entries added after this walk start without the mark.
  for (ntsume_entry* e = chain_of(key); e; e = e->next)
    if (tsume_same_board(key_of(*e), key)) e->move |= MARK_FLAG;
}
