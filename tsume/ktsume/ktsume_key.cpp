// ktsume's position keys: the mate solvers' key layout, with ktsume's own
// attacking side deciding whose hand is keyed and whose captures fill it.
#include "engine/hash_key.h"
#include "tsume/ktsume/ktsume_table.h"

int ktsume_attacker = SENTE;
int ktsume_defender = GOTE;

namespace {

void toggle_piece(tsume_key* key, int x, int y, koma_code code) {
  const hash_key_entry& e = hash_key_table[board_key_index(x, y, key_kind_index(code), side_of(code))];
  key->key0 ^= e.w0;
  key->key1 ^= e.w1;
  key->key2 ^= e.w2;  // random bits 23..31 only
}

void add_hand(tsume_key* key, int kind) { key->key2 += tsume_hand_unit(kind); }

}  // namespace

void ktsume_key(const kyokumen* k, tsume_key* key) {
  *key = {0, 0, 0};
  for (int id = 0; id < KOMA_ID_PIECES; ++id) {
    const koma_record& r = k->koma[id];
    if (on_board(r.x, r.y)) toggle_piece(key, r.x, r.y, r.code);
  }
  for (int kind = HI; kind <= FU; ++kind) key->key2 += k->mochigoma[ktsume_attacker][kind] * tsume_hand_unit(kind);
  if (k->teban) key->key2 += TSUME_KEY_TEBAN_BIT;
  if (ktsume_attacker) key->key2 += TSUME_KEY_ATTACKER_BIT;
}

void ktsume_key_unhand(tsume_key* key, int kind) { key->key2 -= tsume_hand_unit(kind); }

void ktsume_key_do(tsume_key* key, const te* t) {
  key->key2 ^= TSUME_KEY_TEBAN_BIT;
  if (is_pass(*t)) return;
  int mover = side_of(t->my_koma);
  if (is_drop(*t)) {
    if (mover == ktsume_attacker) ktsume_key_unhand(key, t->my_koma & KIND_MASK);
    toggle_piece(key, t->to_x, t->to_y, t->my_koma);
    return;
  }
  toggle_piece(key, t->from_x, t->from_y, t->my_koma);
  toggle_piece(key, t->to_x, t->to_y, static_cast<koma_code>(t->my_koma | (t->naru ? NARI : 0)));
  if (t->his_koma != KomaNASHI) {
    toggle_piece(key, t->to_x, t->to_y, t->his_koma);
    if (mover == ktsume_attacker) add_hand(key, t->his_koma & KIND_MASK);
  }
}

void ktsume_key_do_handback(tsume_key* key, const te* t) {
  ktsume_key_do(key, t);
  if (!is_drop(*t) && !is_pass(*t) && t->his_koma != KomaNASHI && side_of(t->his_koma) == ktsume_defender)
    ktsume_key_unhand(key, t->his_koma & KIND_MASK);
}

int ktsume_hand_compare(const tsume_key& a, const tsume_key& b) {
  if (a.key0 != b.key0 || a.key1 != b.key1) return HAND_OTHER;
  if (a.key2 == b.key2) return HAND_EQUAL;
  constexpr std::uint32_t side_bits = 0xffc00000u;  // attacker bit and random bits
  if ((a.key2 & side_bits) != (b.key2 & side_bits)) return HAND_OTHER;
  int direction = 0;
  for (int kind = FU; kind >= HI; --kind) {
    int na = tsume_hand_count(a, kind);
    int nb = tsume_hand_count(b, kind);
    if (na > nb) direction |= HAND_MORE;
    if (na < nb) direction |= HAND_FEWER;
  }
  return direction == (HAND_MORE | HAND_FEWER) ? HAND_OTHER : direction;
}
