// The special-pattern generator: the patterns of the opening and middle game,
// the duplicate removal and the linking. The opening-only patterns are in
// gen_special_opening.cpp.
#include "search/gen/gen_special.h"

#include "engine/eval/eval_progress.h"
#include "engine/te.h"
#include "search/packed_te.h"
#include "search/gen/gen_special_gen.h"

namespace special {

namespace {

// Pawn drops that wall off an enemy rook's file: on the empty cells toward the
// side, from the second cell in front of the rook, that the side attacks.
void pawn_walls(special_gen& g) {
  if (g.v.hand(g.v.s, FU) == 0) return;
  for (koma_id rook = KOMA_ID_ROOK; rook < KOMA_ID_ROOK + 2; ++rook) {
    const koma_record& r = g.v.k->koma[rook];
    if (r.x < 1 || r.code == KABE || !owned_by(r.code, g.v.o) || g.v.has_pawn_on_file(g.v.s, r.x)) continue;
    if (!g.v.empty(r.x, r.y - g.v.f) || !g.v.empty(r.x, r.y - 2 * g.v.f)) continue;
    for (int y = r.y - 2 * g.v.f; g.v.empty(r.x, y); y -= g.v.f)
      if (g.v.dir_s(r.x, y) > 0) g.pawn_drop(r.x, y);
  }
}

// A pawn dropped on the far side of an enemy rook that has just advanced toward the side.
void pawn_behind_rook(special_gen& g) {
  if (!g.last_moved(HI) || (g.last->to_y - g.last->from_y) * g.v.f >= 0) return;
  const int x = g.last->to_x, y = g.last->to_y + g.v.f;
  if (g.v.hand(g.v.s, FU) == 0 || g.v.has_pawn_on_file(g.v.s, x)) return;
  if (g.v.empty(x, y) && g.v.dir_s(x, y) > 0 && y != g.v.last_rank()) g.pawn_drop(x, y);
}

// A pawn beside an enemy silver that has come to the middle ranks steps up beside it.
void pawn_beside_silver(special_gen& g) {
  if (!g.last_moved(GI) || g.last->naru || g.last->to_y < 4 || g.last->to_y > 6) return;
  const int y = g.last->to_y;
  const int files[2] = {g.last->to_x - 1, g.last->to_x + 1};
  for (int x : files)
    if (g.v.empty(x, y) && g.v.holds(x, y - g.v.f, g.v.s, FU)) g.move({x, y - g.v.f}, {x, y});
}

// The side's ranging piece on c retreats along direction d to the first cell,
// counted back from the one just before the nearest piece, that the opponent
// does not attack. True when it found one.
bool retreat_along(special_gen& g, square c, int d) {
  const koma_record& n = g.v.nearest(c.x, c.y, d);
  const int dx = dir_delta[d].dx, dy = dir_delta[d].dy;
  for (int x = n.x - dx, y = n.y - dy; x != c.x || y != c.y; x -= dx, y -= dy) {
    if (g.v.dir_o(x, y) == 0) {
      g.move(c, {x, y});
      return true;
    }
  }
  return false;
}

// An enemy knight that lands in front of the side's rook or bishop: the piece
// retreats out of the fork's way.
void answer_to_knight(special_gen& g) {
  const te& t = *g.last;
  if (is_pass(t) || t.naru || !owned_by(t.my_koma, g.v.o) || (t.my_koma & PIECE_MASK) != KE) return;
  if (t.to_y != 5 && t.to_y != 5 + 2 * g.v.f) return;
  const square c{t.to_x, t.to_y - g.v.f};
  const int backward = g.v.s == SENTE ? 1 : 3;
  if (g.holds_side(c, HI)) {
    retreat_along(g, c, backward);
  } else if (g.holds_side(c, KA)) {
    const int diagonals[2][2] = {{4, 5}, {6, 7}};
    for (int d : diagonals[g.v.s])
      if (retreat_along(g, c, d)) return;
  }
}

}  // namespace

void opening_and_middle_patterns(special_gen& g) {
  pawn_walls(g);
  pawn_behind_rook(g);
  pawn_beside_silver(g);
  answer_to_knight(g);
}

}  // namespace special

namespace {

// Equal te have equal move words (passes included).
bool same_te(const te& a, const te& b) { return pack_te(&a) == pack_te(&b); }

// One byte of the te, equal for equal te: a cheap first test before the
// comparison with the kept te.
int te_hash(const te& t) {
  if (is_pass(t)) return 0;
  if (is_drop(t)) return (17 * t.my_koma - 125 * t.to_x + 33 * t.to_y) & 0xff;
  return (17 * t.from_x + 11 * t.from_y - 119 * t.to_x + 33 * t.to_y + t.my_koma + t.naru) & 0xff;
}

}  // namespace

int remove_duplicate_te(te* out, int count) {
  bool seen[256] = {};
  int kept = 0;
  for (int i = 0; i < count; ++i) {
    const int h = te_hash(out[i]);
    bool duplicate = false;
    if (seen[h])
      for (int j = 0; j < kept && !duplicate; ++j) duplicate = same_te(out[j], out[i]);
    if (duplicate) continue;
    seen[h] = true;
    out[kept++] = out[i];
  }
  return kept;
}

te* gen_special_te(const kyokumen* k, const te* own_prev, const te* last, int P, int* count_out, te* out,
                   int capacity) {
  special::special_gen g{gen_terms::side_view(k), gen_terms::te_out(out, capacity), own_prev, last, P};
  if (eval_stage <= 1) special::opening_and_middle_patterns(g);
  if (eval_stage == 0) special::opening_patterns(g);
  const int kept = remove_duplicate_te(out, g.w.count());
  *count_out = kept;
  return link_te_array(out, kept);
}
