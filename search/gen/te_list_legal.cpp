// Whether a remembered move (table move, killer, stored line) can still be
// played, and the quiet-kind test of the pass rules.
#include "search/gen/te_list_search.h"

namespace {

// The rank rules of drops: pieces that could never move again are not dropped.
bool drop_rank_allowed(int kind, int side, int y) {
  const int rank = side == SENTE ? y : 10 - y;  // ranks counted from the mover's far side
  if (kind == FU || kind == KY) return rank >= 2;
  if (kind == KE) return rank >= 3;
  return true;
}

bool drop_playable(const kyokumen* k, const te* t) {
  const int side = k->teban;
  const int kind = t->my_koma & KIND_MASK;
  if (kind < HI || kind > FU || (t->my_koma & NARI)) return false;
  if (!owned_by(t->my_koma, side) || owned_by(t->my_koma, 1 - side)) return false;
  if (!on_board(t->to_x, t->to_y) || k->mochigoma[side][kind] == 0) return false;
  if (id_at(k, t->to_x, t->to_y) != KOMA_ID_EMPTY) return false;
  if (kind == FU && k->fu_rank[side][t->to_x] != 0) return false;
  return drop_rank_allowed(kind, side, t->to_y);
}

bool board_move_playable(const kyokumen* k, const te* t) {
  const int side = k->teban;
  if (!on_board(t->from_x, t->from_y) || !on_board(t->to_x, t->to_y)) return false;
  if (code_at(k, t->to_x, t->to_y) != t->his_koma) return false;
  if (t->his_koma != 0 && owned_by(t->his_koma, side)) return false;
  const kiki_record& r = kiki_at(k, t->to_x, t->to_y);
  for (int i = 0; i < r.direct_count[side]; ++i) {
    const koma_record& p = k->koma[r.attackers[side][i]];
    if (p.x == t->from_x && p.y == t->from_y && p.code == t->my_koma) return true;
  }
  return false;
}

}  // namespace

int te_still_legal(const kyokumen* k, const te* t) {
  if (t->from_x == TE_PASS_X) return !king_attacked(k, k->teban);
  if (t->from_x == TE_DROP_X) return drop_playable(k, t);
  return board_move_playable(k, t);
}

int is_quiet_kind(const te* t) {
  if (t->his_koma != 0 || t->naru != 0) return 0;
  switch (t->my_koma & PIECE_MASK) {
    case HI: case KI: case GI: case OU: case RY:
      return 1;
    default:
      return 0;
  }
}
