// The EVADE stage's fallback: the side's last-moved pawn pushes on and
// captures the enemy piece in front of it.
#include "search/gen/gen_special_push.h"

#include "search/gen/gen_escape_terms.h"

int pawn_push_te(const kyokumen* k, const te* own_prev, te* out) {
  if (is_pass(*own_prev) || own_prev->from_x < 0) return 0;
  gen_terms::side_view v(k);
  const koma_record& pawn = k->koma[own_prev->my_number];
  const int x = own_prev->to_x, y = own_prev->to_y;
  if (pawn.x != x || pawn.y != y) return 0;
  const koma_code after = static_cast<koma_code>(own_prev->my_koma | (own_prev->naru ? NARI : 0));
  if ((after & PIECE_MASK) != FU || !owned_by(after, v.s)) return 0;
  if (!v.enemy(x, y + v.f)) return 0;
  gen_terms::te_out w(out, 1);
  te* t = w.move(k, x, y, x, y + v.f, v.in_zone(y + v.f) ? 1 : 0);
  t->next = nullptr;
  t->prev = nullptr;
  return 1;
}
