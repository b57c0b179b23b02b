#include "engine/eval/eval_material.h"

#include <cstdlib>

#include "engine/eval/eval_king_setup.h"
#include "engine/eval/eval_progress.h"
#include "engine/eval/eval_tables.h"
#include "engine/senkei/senkei.h"

namespace {

constexpr int SILVER_REVALUE_THRESHOLD = 470;
constexpr int KNIGHT_REVALUE_THRESHOLD = 100;

bool gold_like(int code) { return code == KI || (code >= NG && code <= TO); }

int own_entry(int side, int kind, int x, int y, const king_squares& kings) {
  if (kings.x[side] <= 0) return -1;
  return own_king_table[side][kind][y - kings.y[side] + 8][std::abs(x - kings.x[side])];
}

int enemy_entry(int side, int kind, int x, int y, const king_squares& kings) {
  int other = side ^ 1;
  if (kings.x[other] <= 0) return -1;
  return enemy_king_table[side][kind][kings.y[other] - y + 8][std::abs(x - kings.x[other])];
}

// What a move changes in S(m) and S(o), with the counts of m's hand before it.
struct move_change {
  int mover = 0;
  int other = 0;
};

// Board pieces whose value follows a king that moved: every gold-like piece,
// and in the endgame the other side's silvers and knights close enough to
// the moving king for it to matter (judged with the king on its origin).
void revalue_after_king_move(const kyokumen* k, int m, int captured_id, const king_squares& before,
                             const king_squares& after, move_change& change) {
  const int o = m ^ 1;
  for (int id = KOMA_ID_GOLD; id < KOMA_ID_PIECES; ++id) {
    if (id == captured_id) continue;
    const koma_record& p = k->koma[id];
    if (p.x <= 0) continue;
    int code = p.code & PIECE_MASK;
    int owner = side_of(p.code);
    bool revalue = gold_like(code);
    if (!revalue && eval_stage == 2 && owner == o && (code == GI || code == KE) && before.x[m] > 0) {
      int entry = enemy_king_table[m][king_table_kind[code]][before.y[m] - p.y + 8][std::abs(p.x - before.x[m])];
      revalue = entry >= (code == GI ? SILVER_REVALUE_THRESHOLD : KNIGHT_REVALUE_THRESHOLD);
    }
    if (!revalue) continue;
    int delta = piece_value(owner, code, p.x, p.y, after) - piece_value(owner, code, p.x, p.y, before);
    (owner == m ? change.mover : change.other) += delta;
  }
}

// The change of a te made by m. `hand` and `nonfu` are m's counts before the
// move; `captured_id` the id of the captured piece (40 none); the kings
// before and after the move; `k` either the position before or after it (only
// pieces the move leaves in place are read from it).
move_change te_change(const kyokumen* k, const te* t, int m, int hand_of_kind, int nonfu, const king_squares& before,
                      const king_squares& after) {
  move_change change;
  const int mc = t->my_koma & PIECE_MASK;
  if (t->from_x == TE_DROP_X) {
    change.mover += piece_value(m, mc, t->to_x, t->to_y, before) + piece_pst(m, mc, t->to_x, t->to_y) -
                    mochigoma_value[mc][hand_of_kind - 1];
    if (mc != FU) change.mover += hand_excess_penalty[nonfu - 1];
    return change;
  }
  const int nc = t->naru ? mc | NARI : mc;
  change.mover += piece_pst(m, nc, t->to_x, t->to_y) - piece_pst(m, mc, t->from_x, t->from_y) +
                  piece_value(m, nc, t->to_x, t->to_y, after) - piece_value(m, mc, t->from_x, t->from_y, before);
  if (t->his_koma != KomaNASHI) {
    const int cc = t->his_koma & PIECE_MASK;
    const int hk = cc & ~NARI;
    change.other -= piece_pst(m ^ 1, cc, t->to_x, t->to_y) + piece_value(m ^ 1, cc, t->to_x, t->to_y, before);
    change.mover += mochigoma_value[hk][hand_of_kind];
    if (hk != FU) change.mover -= hand_excess_penalty[nonfu];
  }
  if (nc == OU && eval_stage != 0) revalue_after_king_move(k, m, t->his_Number, before, after, change);
  return change;
}

int apply(int current, int m, const move_change& change) {
  int delta = change.mover - change.other;
  return m == SENTE ? current + delta : current - delta;
}

// The hand kind whose count a move changes: the dropped kind, or the captured piece's kind.
int hand_kind_of(const te* t) {
  if (t->from_x == TE_DROP_X) return t->my_koma & KIND_MASK;
  return t->his_koma != KomaNASHI ? t->his_koma & KIND_MASK : 0;
}

}  // namespace

king_squares king_squares_of(const kyokumen* k) {
  king_squares ks;
  for (int side = 0; side < 2; ++side) {
    ks.x[side] = k->koma[side].x;
    ks.y[side] = k->koma[side].y;
  }
  return ks;
}

int piece_value(int side, int code, int x, int y, const king_squares& kings) {
  int kind = king_table_kind[code];
  if (eval_stage == 0 || kind == KING_TABLE_NONE) return koma_value[code];
  int own = own_entry(side, kind, x, y, kings);
  int enemy = enemy_entry(side, kind, x, y, kings);
  if (own < 0) own = koma_value[code];
  if (enemy < 0) enemy = koma_value[code];
  return own > enemy ? own : enemy;
}

int piece_pst(int side, int code, int x, int y) { return senkei_pst[side][pst_kind[code]][x - 1][y - 1]; }

int hand_worth(const kyokumen* k, int side) {
  int worth = 0;
  for (int kind = HI; kind <= FU; ++kind)
    for (int n = 0; n < k->mochigoma[side][kind] && n < MOCHIGOMA_MAX; ++n) worth += mochigoma_value[kind][n];
  for (int n = 0; n < k->mochigoma_nonfu[side] && n < HAND_EXCESS_ENTRIES; ++n) worth -= hand_excess_penalty[n];
  return worth;
}

int evaluate_static(const kyokumen* k) {
  const king_squares kings = king_squares_of(k);
  int total[2] = {hand_worth(k, 0), hand_worth(k, 1)};
  for (int id = 0; id < KOMA_ID_PIECES; ++id) {
    const koma_record& p = k->koma[id];
    if (p.x <= 0) continue;
    int side = side_of(p.code), code = p.code & PIECE_MASK;
    total[side] += piece_value(side, code, p.x, p.y, kings) + piece_pst(side, code, p.x, p.y);
  }
  return total[0] - total[1];
}

int eval_te_before(const kyokumen* k, const te* t, int current) {
  if (t->from_x == TE_PASS_X) return current;
  const int m = k->teban;
  const int kind = hand_kind_of(t);
  king_squares before = king_squares_of(k), after = before;
  if ((t->my_koma & PIECE_MASK) == OU) {
    after.x[m] = t->to_x;
    after.y[m] = t->to_y;
  }
  return apply(current, m, te_change(k, t, m, kind ? k->mochigoma[m][kind] : 0, k->mochigoma_nonfu[m], before, after));
}

int eval_te_after(const te* t, const kyokumen* k, int current) {
  if (t->from_x == TE_PASS_X) return current;
  const int m = k->teban ^ 1;
  const int kind = hand_kind_of(t);
  // Counts before the move: a drop took one from the hand, a capture added one.
  int hand = kind ? k->mochigoma[m][kind] : 0;
  int nonfu = k->mochigoma_nonfu[m];
  if (t->from_x == TE_DROP_X) {
    ++hand;
    if (kind != FU) ++nonfu;
  } else if (kind) {
    --hand;
    if (kind != FU) --nonfu;
  }
  king_squares after = king_squares_of(k), before = after;
  if ((t->my_koma & PIECE_MASK) == OU) {
    before.x[m] = t->from_x;
    before.y[m] = t->from_y;
  }
  return apply(current, m, te_change(k, t, m, hand, nonfu, before, after));
}
