// ktsume's own side of the mate solvers' keys: its attacking side, the
// hand-back update, and a hand comparison that leaves the side to move to the
// caller.
#include "tsume/ktsume/ktsume_table.h"

int ktsume_attacker = SENTE;
int ktsume_defender = GOTE;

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
  return tsume_hand_direction(a, b);
}
