// gen_offense_te: drops then board moves, or the depth-0 mode, all through
// one exchange-mode filter; linked at the end.
#include "search/gen/gen_offence.h"

#include "engine/eval/eval_king_setup.h"
#include "engine/eval/eval_progress.h"
#include "engine/eval/eval_tables.h"
#include "engine/reaches_marked_square.h"
#include "engine/see_exchange.h"
#include "engine/te.h"
#include "search/gen/gen_offence_terms.h"
#include "search/tactics/tactics.h"

namespace gen_offence {

// Clamps eval_stage to 0..2 because the stage indexes the per-stage threshold tables, and leaves
// kx and ky at 0 when the opponent's king is off the board, which depth 0 tests before looking for
// checks.
context::context(const kyokumen* pos, const te* last_move, int depth, te* array, int capacity)
    : v(pos), out(array, capacity), last(last_move), d(depth), stage(eval_stage < 0 ? 0 : eval_stage > 2 ? 2 : eval_stage),
      kx(0), ky(0), exchange(exchange_target != 0) {
  const koma_record& king = pos->koma[v.o];
  if (on_board(king.x, king.y)) {
    kx = king.x;
    ky = king.y;
  }
}

namespace {

// In exchange mode a lance follows no other file's lance: a lance move is left
// out when the opponent's last move was a lance from this lance's file that
// stopped on another rank.
bool lance_rule_rejects(const context& c, int fx, int fy, int ty) {
  if (!c.exchange || !c.last || c.last->from_x <= 0) return false;
  if ((c.v.code(fx, fy) & PIECE_MASK) != KY || (c.last->my_koma & PIECE_MASK) != KY) return false;
  return c.last->from_x == fx && c.last->to_y != ty;
}

}  // namespace

te* context::move(int fx, int fy, int tx, int ty, int naru) {
  if (exchange) {
    if (!reaches_marked_square(v.k, v.k->ban[fx][fy], naru, 0, tx, ty, d)) return nullptr;
    if (lance_rule_rejects(*this, fx, fy, ty)) return nullptr;
  }
  return out.move(v.k, fx, fy, tx, ty, naru);
}

te* context::drop(int kind, int tx, int ty) {
  if (exchange && !reaches_marked_square(v.k, hand_top_id(v.k, kind), 0, 1, tx, ty, d)) return nullptr;
  return out.drop(v.k, v.s, kind, tx, ty);
}

// The depth-0 counterpart of move(): the exchange filter is asked with the piece code instead of
// the koma id and takes no remaining depth.
te* context::move0(int fx, int fy, int tx, int ty, int naru) {
  if (exchange) {
    if (!code_reaches_marked_square(v.k, v.code(fx, fy), naru, 0, tx, ty)) return nullptr;
    if (lance_rule_rejects(*this, fx, fy, ty)) return nullptr;
  }
  return out.move(v.k, fx, fy, tx, ty, naru);
}

te* context::drop0(int kind, int tx, int ty) {
  if (exchange && !code_reaches_marked_square(v.k, static_cast<koma_code>(kind | side_mask(v.s)), 0, 1, tx, ty))
    return nullptr;
  return out.drop(v.k, v.s, kind, tx, ty);
}

// A linear scan over the te of this call. Promotion is part of the match, so both forms of one
// move can stand side by side, and a drop matches whatever its from_y holds.
bool context::written(int fx, int fy, int tx, int ty, koma_code code, int naru) const {
  for (int i = 0; i < out.count(); ++i) {
    const te& t = out.w.array[i];
    if (t.to_x != tx || t.to_y != ty || t.my_koma != code || t.naru != naru || t.from_x != fx) continue;
    if (fx == TE_DROP_X || t.from_y == fy) return true;
  }
  return false;
}

// The result is the index see_value takes for the first capturer; -1 means the piece does not
// attack the cell directly.
int context::attacker_index(int side, int x, int y, koma_id id) const {
  if (!on_board(x, y)) return -1;
  const kiki_record& kr = v.kiki(x, y);
  for (int i = 0; i < kr.direct_count[side]; ++i)
    if (kr.attackers[side][i] == id) return i;
  return -1;
}

// On false, *value and *gain are left untouched, so a caller must test the result before using
// them.
bool context::see_move(int fx, int fy, int tx, int ty, int* value, int* gain) const {
  int index = attacker_index(v.s, tx, ty, v.k->ban[fx][fy]);
  if (index < 0) return false;
  int g = 0;
  *value = see_value(v.k, v.s, v.kind(tx, ty), tx, ty, index, &g);
  if (gain) *gain = g;
  return true;
}

bool context::king_table_value_above(int x, int y, int limit) const {
  int kind = king_table_kind[v.kind(x, y)];
  if (kind == KING_TABLE_NONE) return false;
  const koma_record& own_king = v.k->koma[v.o];
  const koma_record& side_king = v.k->koma[v.s];
  // The +8 shifts a rank difference of -8..8 to an index of 0..16: with y = 2 and this king on
  // rank 7 the row is 3. The second table takes the difference the other way round.
  if (on_board(own_king.x, own_king.y) &&
      own_king_table[v.o][kind][y - own_king.y + 8][std::abs(x - own_king.x)] > limit)
    return true;
  return on_board(side_king.x, side_king.y) &&
         enemy_king_table[v.o][kind][side_king.y - y + 8][std::abs(x - side_king.x)] > limit;
}

bool context::line_has_escape(int x, int y, int dir) const {
  int dx = dir_delta[dir].dx, dy = dir_delta[dir].dy;
  for (int cx = x + dx, cy = y + dy;; cx += dx, cy += dy) {
    // The order of the tests matters: a wall or enemy piece ends the line first, then a cell the
    // side does not attack counts even when its own piece stands there, and only then does an own
    // piece block.
    if (v.wall(cx, cy) || v.enemy(cx, cy)) return false;
    if (v.tot_s(cx, cy) == 0) return true;
    if (!v.empty(cx, cy)) return false;
  }
}

}  // namespace gen_offence

te* gen_offense_te(const kyokumen* k, const te* last, int* count_out, int d, te* out, int capacity) {
  gen_offence::context c(k, last, d, out, capacity);
  // Drops are generated first, so the board moves get only the capacity that the drops leave.
  if (d != 0) {
    gen_offence::offence_drops(c);
    gen_offence::offence_board_moves(c);
  } else {
    gen_offence::offence_depth0(c);
  }
  *count_out = c.out.count();
  return link_te_array(out, c.out.count());
}
