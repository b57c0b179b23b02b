#include "tsume/common/tsume_path_prune.h"

#include "engine/kyokumen.h"

namespace {

bool board_move(const te* t) { return !is_drop(*t) && !is_pass(*t); }
bool captures(const te* t) { return t->his_koma != KomaNASHI; }
bool lands_on(const te* t, int x, int y) { return t->to_x == x && t->to_y == y; }
bool leaves(const te* t, int x, int y) { return board_move(t) && t->from_x == x && t->from_y == y; }

}  // namespace

bool tsume_can_return(const te* d) {
  if (!board_move(d)) return false;
  int piece = (d->my_koma | (d->naru ? NARI : 0)) & PIECE_MASK;
  bool straight = d->from_x == d->to_x || d->from_y == d->to_y;
  switch (piece) {
    case HI: case KA: case OU: case RY: case UM: return true;
    case KI: case NG: case NK: case NY: case TO: return straight;
    case GI: return d->from_x != d->to_x;
    default: return false;
  }
}

bool tsume_pruned_by_path(const te* a, const te* d, const te* c) {
  if (!tsume_can_return(d)) return false;
  if (is_drop(*a)) {
    // A drop, the defender steps aside, the dropped piece moves into its place;
    // or the defender takes the dropped piece and it is dropped where he was.
    if (!captures(d) && leaves(c, a->to_x, a->to_y) && lands_on(c, d->from_x, d->from_y)) return true;
    return lands_on(d, a->to_x, a->to_y) && is_drop(*c) && lands_on(c, d->from_x, d->from_y);
  }
  if (!board_move(a) || captures(a)) return false;
  // The defender takes the piece that moved and it is dropped back where it came from.
  if (lands_on(d, a->to_x, a->to_y) && is_drop(*c) && c->my_koma == a->my_koma && lands_on(c, a->from_x, a->from_y))
    return true;
  // The piece that moved steps back, nothing taken or promoted on the way.
  return !captures(d) && !a->naru && !d->naru && leaves(c, a->to_x, a->to_y) && lands_on(c, a->from_x, a->from_y) &&
         !captures(c) && !c->naru;
}
