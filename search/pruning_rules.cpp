// The piece rules that call a move of the side to move pointless at a given
// remaining depth; judged from the attack tables without making the move.
#include <cstdlib>

#include "engine/eval/eval_material.h"
#include "engine/eval/eval_tables.h"
#include "engine/koma_tables.h"
#include "engine/te.h"
#include "search/pruning.h"

namespace {

// Judges by piece kind, squares and attack counts whether a move can be left out of a list at the
// given depth. prunable_te sends drops through a drop_view of the target square to a rule per
// piece, and board moves through a square-table test to the lance and ranging-piece rules.
// prune_te_chain and prune_list_entries unlink the condemned moves in place, so a caller whose
// first element may go must continue with the returned head.
struct drop_view {
  const kyokumen* k;
  int s, o, f;  // side to move, the other side, s's forward rank step
  int x, y;     // the square

  drop_view(const kyokumen* pos, int tx, int ty)
      : k(pos), s(pos->teban), o(1 - pos->teban), f(forward_dy[pos->teban]), x(tx), y(ty) {}

  const kiki_record& kiki() const { return kiki_at(k, x, y); }
  koma_code code(int cx, int cy) const { return k->koma[k->ban[cx][cy]].code; }
  bool pawn_of(int side, int cx, int cy) const {
    // A promoted pawn does not count: PIECE_MASK keeps the promotion, as the UM and RY tests below
    // need, so its code differs from FU.
    return on_board(cx, cy) && owned_by(code(cx, cy), side) && (code(cx, cy) & PIECE_MASK) == FU;
  }
  bool enemy_pawn_in_front() const { return pawn_of(o, x, y + f); }
  bool own_pawn_behind() const { return pawn_of(s, x, y - f); }
  // A drop vacates no square, so the side's attack count before the move is also the support the
  // piece has after it.
  bool unsupported() const { return kiki().total_count[s] == 0; }
  bool unsupported_and_attacked() const { return unsupported() && kiki().total_count[o] > 0; }
  bool in_enemy_camp() const { return s == SENTE ? y <= 3 : y >= 7; }
  // A square from which the piece would bear on something: an enemy piece or an attacked own piece.
  bool worth_attacking(int cx, int cy) const {
    if (!on_board(cx, cy)) return false;
    const koma_code c = code(cx, cy);
    if (owned_by(c, o)) return true;
    return owned_by(c, s) && kiki_at(k, cx, cy).total_count[o] > 0;
  }
  bool steps_attack_something(koma_code piece) const {
    const koma_move_entry& moves = koma_moves[piece];
    // The step table is written for SENTE; negating both offsets turns it round for the other
    // side, so (1, -1) becomes (-1, 1).
    const int sign = s == SENTE ? 1 : -1;
    for (int i = 0; i < moves.step_count; ++i)
      if (worth_attacking(x + sign * moves.steps[i].dx, y + sign * moves.steps[i].dy)) return true;
    return false;
  }
  bool some_diagonal_bears() const {
    for (int d = 4; d < 8; ++d) {
      int cx = x + dir_delta[d].dx, cy = y + dir_delta[d].dy;
      // The wall cells around the board are not empty and end the walk, so no bounds test is
      // needed; the check below keeps a wall from being looked up as a piece.
      while (k->ban[cx][cy] == KOMA_ID_EMPTY) {
        cx += dir_delta[d].dx;
        cy += dir_delta[d].dy;
      }
      if (k->ban[cx][cy] < KOMA_ID_WALL && worth_attacking(cx, cy)) return true;
    }
    return false;
  }
  // The drop's value on the square (king-relative from the middle game on) is
  // well below what the piece is worth in hand, and it attacks nothing.
  bool worth_less_than_in_hand(koma_code piece) const {
    const int v = piece_value(s, piece, x, y, king_squares_of(k));
    const int held = k->mochigoma[s][piece];
    const int in_hand = held > 0 ? mochigoma_value[piece][held - 1] : 0;
    // A square value of 500 against 560 in hand gives -60 and meets the first condition; 510 gives
    // exactly -50 and does not.
    return v - in_hand < -50 && !steps_attack_something(piece);
  }
};

bool prunable_rook_drop(const drop_view& v, int depth) {
  if (depth >= 3 && (v.unsupported_and_attacked() || v.enemy_pawn_in_front())) return true;
  // From depth 4 a SENTE rook drop on ranks 4 to 9 goes whatever it attacks; on ranks 1 to 3 just
  // the test above can remove it.
  return depth >= 4 && !v.in_enemy_camp();
}

bool prunable_bishop_drop(const drop_view& v, int depth) {
  if (depth < 3) return false;
  if (v.unsupported_and_attacked() || v.enemy_pawn_in_front()) return true;
  if (v.in_enemy_camp()) return false;
  return !v.some_diagonal_bears();
}

bool prunable_gold_drop(const drop_view& v, int depth) {
  if (depth >= 3 && v.unsupported() && v.enemy_pawn_in_front()) return true;
  if (depth < 4) return false;
  if (v.enemy_pawn_in_front()) return true;
  return v.worth_less_than_in_hand(KI);
}

bool prunable_silver_drop(const drop_view& v, int depth) {
  if (depth >= 3 && v.unsupported() && v.enemy_pawn_in_front()) return true;
  if (depth < 4) return false;
  // Inside the enemy camp with an own pawn behind it, the silver may face the enemy pawn, though
  // the value test below can still remove it.
  if (v.enemy_pawn_in_front() && (!v.own_pawn_behind() || !v.in_enemy_camp())) return true;
  return v.worth_less_than_in_hand(GI);
}

bool prunable_lance_drop(const drop_view& v, int depth) {
  const int second_rank = v.s == SENTE ? 2 : 8;
  // From this rank a lance reaches just the last rank, the one square a pawn would attack too, so
  // the cheaper pawn is preferred if the file has room for it; this applies at every depth.
  if (v.y == second_rank && v.k->mochigoma[v.s][FU] > 0 && v.k->fu_rank[v.s][v.x] == 0) return true;
  if (depth < 3) return false;
  const int by = v.y - v.f;
  // The file can be covered from one square farther back, where no enemy piece attacks directly,
  // so the nearer drop is given up.
  return v.k->ban[v.x][by] == KOMA_ID_EMPTY && kiki_at(v.k, v.x, by).direct_count[v.o] == 0;
}

bool prunable_drop(const kyokumen* k, const te* t, int depth) {
  const drop_view v(k, t->to_x, t->to_y);
  switch (t->my_koma & KIND_MASK) {
    case HI: return prunable_rook_drop(v, depth);
    case KA: return prunable_bishop_drop(v, depth);
    case KI: return prunable_gold_drop(v, depth);
    case GI: return prunable_silver_drop(v, depth);
    case KY: return prunable_lance_drop(v, depth);
    default: return false;
  }
}

// A ranging piece that moves quietly in front of an enemy pawn, unless another
// of its side's pieces already bears on that pawn from the side.
bool prunable_ranger_move(const kyokumen* k, const te* t, int depth) {
  if (depth < 4 || t->his_koma != 0) return false;
  const drop_view v(k, t->to_x, t->to_y);
  if (!v.enemy_pawn_in_front()) return false;
  const int px = t->to_x, py = t->to_y + v.f;
  const kiki_record& r = kiki_at(k, px, py);
  for (int i = 0; i < r.direct_count[v.s]; ++i) {
    const koma_record& a = k->koma[r.attackers[v.s][i]];
    const int piece = a.code & PIECE_MASK;
    // Both coordinates must differ, so that a promoted bishop bearing on the pawn by a straight
    // step does not count.
    if ((piece == KA || piece == UM) && a.x != px && a.y != py) return false;
    if ((piece == HI || piece == RY) && a.y == py) return false;
  }
  return true;
}

bool prunable_board_move(const kyokumen* k, const te* t, int depth) {
  const int s = k->teban;
  const int piece = t->my_koma & PIECE_MASK;
  if (piece_pst(s, piece, t->to_x, t->to_y) > piece_pst(s, piece, t->from_x, t->from_y)) return false;
  switch (piece) {
    case HI: case KA: case RY: case UM:
      return prunable_ranger_move(k, t, depth);
    case KY:
      // A lance that is not directly attacked has no need to run, so its quiet move without
      // promotion is dropped.
      return t->his_koma == 0 && !t->naru && kiki_at(k, t->from_x, t->from_y).direct_count[1 - s] == 0;
    default:
      return false;
  }
}

}  // namespace

int prunable_te(const kyokumen* k, const te* t, int depth) {
  if (!on_board(t->to_x, t->to_y)) return 0;
  if (t->from_x == TE_DROP_X) return prunable_drop(k, t, depth);
  if (!on_board(t->from_x, t->from_y)) return 0;
  return prunable_board_move(k, t, depth);
}

te* prune_te_chain(const kyokumen* k, te* chain, int* count, int depth) {
  te* head = chain;
  for (te* t = chain; t; t = t->next) {
    if (!prunable_te(k, t, depth)) continue;
    // The loop reads t->next after this call, so unlink_te must leave the removed move's own link
    // intact.
    head = unlink_te(t, head);
    --*count;
  }
  return head;
}

te_list_entry* prune_list_entries(const kyokumen* k, te_list_entry* list, int depth) {
  te_list_entry* head = list;
  for (te_list_entry* e = list; e; e = e->next)
    if (prunable_te(k, e->te, depth)) head = unlink_entry(e, head);
  return head;
}
