// The random key table and the game-search key, from scratch and per move.
#include "engine/hash_key.h"

#include "engine/engine_random.h"

hash_key_entry hash_key_table[HASH_KEY_COUNT];

namespace {

inline void toggle(kyokumen_key_t* key, int index) {
  key->key0 ^= hash_key_table[index].w0;
  key->key1 ^= hash_key_table[index].w1;
}

inline void toggle_piece(kyokumen_key_t* key, int x, int y, koma_code code) {
  toggle(key, board_key_index(x, y, key_kind_index(code), (code & SENTE_MASK) ? 0 : 1));
}

// The key change of one hand going from n to n2 pieces of kind.
inline void toggle_hand(kyokumen_key_t* key, int kind, int n, int n2, int side) {
  toggle(key, hand_key_index(kind, n, side));
  toggle(key, hand_key_index(kind, n2, side));
}

// The key change of a te; hand_before is the mover's count, before the move, of
// the kind the te takes from or adds to its hand.
void apply_te(kyokumen_key_t* key, const te* t, int hand_before) {
  int s = (t->my_koma & SENTE_MASK) ? 0 : 1;
  if (t->from_x == TE_DROP_X) {
    int kind = t->my_koma & KIND_MASK;
    toggle_hand(key, kind, hand_before, hand_before - 1, s);
    toggle_piece(key, t->to_x, t->to_y, t->my_koma);
    return;
  }
  toggle_piece(key, t->from_x, t->from_y, t->my_koma);
  if (t->his_koma != KomaNASHI) {
    toggle_piece(key, t->to_x, t->to_y, t->his_koma);
    toggle_hand(key, t->his_koma & KIND_MASK, hand_before, hand_before + 1, s);
  }
  toggle_piece(key, t->to_x, t->to_y, static_cast<koma_code>(t->my_koma | (t->naru ? NARI : 0)));
}

// The kind whose hand count a te changes (its drop kind or its capture's kind); 0 for none.
int hand_kind(const te* t) {
  if (t->from_x == TE_DROP_X) return t->my_koma & KIND_MASK;
  return t->his_koma != KomaNASHI ? t->his_koma & KIND_MASK : 0;
}

}  // namespace

void init_hash_keys() {
  for (hash_key_entry& e : hash_key_table) {
    e.w0 = lcg_next();
    e.w1 = lcg_next();
    e.w2 = lcg_next() & 0xff800000u;
  }
}

void kyokumen_key(const kyokumen* k, kyokumen_key_t* key) {
  *key = {0, 0};
  for (int id = 0; id < KOMA_ID_PIECES; ++id) {
    const koma_record& r = k->koma[id];
    if (on_board(r.x, r.y)) toggle_piece(key, r.x, r.y, r.code);
  }
  for (int side = 0; side < 2; ++side)
    for (int kind = HI; kind <= FU; ++kind) toggle(key, hand_key_index(kind, k->mochigoma[side][kind], side));
}

void update_key_after_te(const kyokumen* k, const kyokumen_key_t* old_key, const te* t, kyokumen_key_t* new_key) {
  *new_key = *old_key;
  if (t->from_x == TE_PASS_X) return;
  int kind = hand_kind(t);
  if (kind == 0) {
    apply_te(new_key, t, 0);
    return;
  }
  int s = (t->my_koma & SENTE_MASK) ? 0 : 1;
  int after = k->mochigoma[s][kind];
  apply_te(new_key, t, t->from_x == TE_DROP_X ? after + 1 : after - 1);
}

void update_key_before_te(const kyokumen* k, const kyokumen_key_t* old_key, const te* t, kyokumen_key_t* new_key) {
  *new_key = *old_key;
  if (t->from_x == TE_PASS_X) return;
  int kind = hand_kind(t);
  int s = (t->my_koma & SENTE_MASK) ? 0 : 1;
  apply_te(new_key, t, kind ? k->mochigoma[s][kind] : 0);
}
