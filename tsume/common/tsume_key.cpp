// The mate solvers' position key: board words from the engine's key table,
// the attacker's hand in bit fields, updated move by move.
#include "tsume/common/tsume_key.h"

#include "engine/hash_key.h"

tsume_side_state tsume_sides;

namespace {

// The table entry of a piece code standing on (x, y); the owner index is 0 for
// the first player's mask, 1 otherwise.
const hash_key_entry& piece_entry(int x, int y, koma_code code) {
  return hash_key_table[board_key_index(x, y, key_kind_index(code), side_of(code))];
}

void toggle_piece(tsume_key* key, int x, int y, koma_code code) {
  const hash_key_entry& e = piece_entry(x, y, code);
  key->key0 ^= e.w0;
  key->key1 ^= e.w1;
  key->key2 ^= e.w2;  // only bits 23..31 are random, the hand fields stay untouched
}

}  // namespace

void tsume_key_build(const kyokumen* k, int attacker, tsume_key* key) {
  *key = {0, 0, 0};
  for (int id = 0; id < KOMA_ID_PIECES; ++id) {
    const koma_record& r = k->koma[id];
    if (on_board(r.x, r.y)) toggle_piece(key, r.x, r.y, r.code);
  }
  std::uint32_t hand = 0;
  for (int kind = HI; kind <= FU; ++kind) hand += k->mochigoma[attacker][kind] * tsume_hand_unit(kind);
  key->key2 += hand;
  if (k->teban) key->key2 += TSUME_KEY_TEBAN_BIT;
  if (attacker) key->key2 += TSUME_KEY_ATTACKER_BIT;
}

void tsume_key_do(tsume_key* key, const te* t, int attacker) {
  key->key2 ^= TSUME_KEY_TEBAN_BIT;
  if (is_pass(*t)) return;
  int mover = side_of(t->my_koma);
  if (is_drop(*t)) {
    int kind = t->my_koma & KIND_MASK;
    if (mover == attacker) ntsume_key_unhand(key, kind);
    toggle_piece(key, t->to_x, t->to_y, t->my_koma);
    return;
  }
  koma_code arrived = static_cast<koma_code>(t->my_koma | (t->naru ? NARI : 0));
  toggle_piece(key, t->from_x, t->from_y, t->my_koma);
  toggle_piece(key, t->to_x, t->to_y, arrived);
  if (t->his_koma != KomaNASHI) {
    toggle_piece(key, t->to_x, t->to_y, t->his_koma);
    if (mover == attacker) ntsume_key_addhand(key, t->his_koma & KIND_MASK);
  }
}

int ntsume_hand_dominates(const tsume_key& a, const tsume_key& b) {
  if (a == b) return HAND_EQUAL;
  if (!tsume_same_board(a, b)) return HAND_OTHER;
  return tsume_hand_direction(a, b) == HAND_MORE ? HAND_MORE : HAND_OTHER;
}

int ntsume_hand_compare(const tsume_key& a, const tsume_key& b) {
  if (a == b) return HAND_EQUAL;
  if (!tsume_same_board(a, b)) return HAND_OTHER;
  return tsume_hand_direction(a, b);
}
