// The opening-only special patterns: silver advances, the king's step beside
// an opposing rook, the silver against the rook's advance, follow-ups of the
// side's previous move judged by the strategy piece-square table, the rook to
// the seventh file and the bishop's retreat.
#include <initializer_list>

#include "engine/senkei/senkei.h"
#include "search/gen/gen_special_gen.h"

namespace special {

namespace {

int pst(int side, int kind, int x, int y) { return senkei_pst[side][kind][x - 1][y - 1]; }

// A silver may go to an empty cell without an enemy pawn in front of it.
bool silver_target(const special_gen& g, int x, int y) { return g.v.empty(x, y) && !g.v.enemy_pawn_in_front(x, y); }

void silver_advances(special_gen& g) {
  for (koma_id id = KOMA_ID_SILVER; id < KOMA_ID_SILVER + 4; ++id) {
    const koma_record& p = g.v.k->koma[id];
    if (p.x < 1 || p.code == KABE || !owned_by(p.code, g.v.s)) continue;
    if (p.y != 5 && p.y != 5 - g.v.f) continue;
    for (int dx = -1; dx <= 1; ++dx)
      if (silver_target(g, p.x + dx, p.y + g.v.f)) g.move({p.x, p.y}, {p.x + dx, p.y + g.v.f});
  }
}

void king_step_from_rook(special_gen& g) {
  const square from = g.at(6, 8), to = g.at(7, 8);
  if (g.ply > 2 || !g.holds_side(from, OU) || !g.holds_enemy(g.at(2, 2), HI)) return;
  if (!g.own(to) && g.v.dir_o(to.x, to.y) == 0) g.move(from, to);
}

void silver_against_rook(special_gen& g) {
  if (g.ply != 1 || !g.last_moved(HI)) return;
  const square rook_to = g.at(8, 4), silver = g.at(7, 9);
  if (g.last->to_x != rook_to.x || g.last->to_y != rook_to.y || !g.holds_side(silver, GI)) return;
  for (square to : {g.at(7, 8), g.at(6, 8)}) {
    if (!g.own(to)) {
      g.move(silver, to);
      return;
    }
  }
}

// Gold follow-up steps by the step the gold made; dx in files on the board,
// dy counted toward the opponent.
struct step {
  int dx;
  int dy;
};
struct gold_follow_up {
  step made;
  int count;
  step next[4];
};
constexpr gold_follow_up gold_follow_ups[] = {
    {{-1, 0}, 3, {{-1, 0}, {0, -1}, {-1, 1}}},
    {{0, -1}, 3, {{-1, 0}, {0, -1}, {1, 0}}},
    {{1, 0}, 3, {{0, -1}, {1, 0}, {1, 1}}},
    {{0, 1}, 3, {{0, 1}, {1, 1}, {-1, 1}}},
    {{1, 1}, 4, {{1, 0}, {0, 1}, {1, 1}, {-1, 1}}},
    {{-1, 1}, 4, {{-1, 0}, {0, 1}, {1, 1}, {-1, 1}}},
};

void gold_follow_up_steps(special_gen& g, square at, square from) {
  const step made{at.x - from.x, (at.y - from.y) * g.v.f};
  for (const gold_follow_up& row : gold_follow_ups) {
    if (row.made.dx != made.dx || row.made.dy != made.dy) continue;
    for (int i = 0; i < row.count; ++i) {
      const square to{at.x + row.next[i].dx, at.y + row.next[i].dy * g.v.f};
      if (!g.empty(to) || g.v.enemy_pawn_in_front(to.x, to.y)) continue;
      if (pst(g.v.s, PST_KI, to.x, to.y) > pst(g.v.s, PST_KI, at.x, at.y)) g.move(at, to);
    }
  }
}

void silver_follow_up_steps(special_gen& g, square at, square from) {
  for (int dx = -1; dx <= 1; ++dx) {
    const square to{at.x + dx, at.y + g.v.f};
    if ((to.x != from.x || to.y != from.y) && silver_target(g, to.x, to.y)) g.move(at, to);
  }
}

void king_follow_up_steps(special_gen& g, square at, square from) {
  for (int d = 0; d < DIR_COUNT; ++d) {
    const square to{at.x + dir_delta[d].dx, at.y + dir_delta[d].dy};
    if ((to.x == from.x && to.y == from.y) || !g.empty(to) || g.v.dir_o(to.x, to.y) != 0) continue;
    if (pst(g.v.s, PST_OU, to.x, to.y) > pst(g.v.s, PST_OU, at.x, at.y) + 3) g.move(at, to);
  }
}

// The side's gold, unpromoted silver or king (the king only while the
// opponent does not attack the square) fills the square the previous move
// left, when its strategy value is higher there.
void fill_vacated_square(special_gen& g, square vacated, koma_id mover) {
  if (!g.empty(vacated)) return;
  const kiki_record& r = g.v.kiki(vacated.x, vacated.y);
  for (int i = 0; i < r.direct_count[g.v.s]; ++i) {
    const koma_id id = r.attackers[g.v.s][i];
    if (id == mover) continue;
    const koma_record& a = g.v.k->koma[id];
    const int piece = a.code & PIECE_MASK;
    int table = -1;
    if (piece == KI) table = PST_KI;
    if (piece == GI) table = PST_GI;
    if (piece == OU && g.v.dir_o(vacated.x, vacated.y) == 0) table = PST_OU;
    if (table < 0) continue;
    if (pst(g.v.s, table, vacated.x, vacated.y) > pst(g.v.s, table, a.x, a.y)) g.move({a.x, a.y}, vacated);
  }
}

void follow_ups(special_gen& g) {
  const te& t = *g.own_prev;
  if (g.ply != 2 || is_pass(t) || is_drop(t) || t.from_x < 1) return;
  const square from{t.from_x, t.from_y}, at{t.to_x, t.to_y};
  if (g.holds_side(at, KI)) gold_follow_up_steps(g, at, from);
  if (g.holds_side(at, GI)) silver_follow_up_steps(g, at, from);
  if (g.holds_side(at, OU)) king_follow_up_steps(g, at, from);
  const bool silver_on_edge_rank = (g.v.kind(at.x, at.y) == GI) && (at.y == 1 || at.y == 9);
  if (!silver_on_edge_rank) fill_vacated_square(g, from, g.v.id(at.x, at.y));
}

// The side's unpromoted rook on the given rank comes to the seventh file.
bool rook_to_seventh_on(special_gen& g, int rank) {
  const square to = g.at(7, rank);
  if (!g.empty(to)) return false;
  const square eighth = g.at(8, rank), fifth = g.at(5, rank), sixth = g.at(6, rank);
  for (square from : {eighth, fifth, sixth}) {
    if (!g.holds_side(from, HI)) continue;
    if (from.x == fifth.x && !g.empty(sixth)) continue;
    g.move(from, to);
    return true;
  }
  return false;
}

void rook_to_seventh(special_gen& g) {
  if (!rook_to_seventh_on(g, 8)) rook_to_seventh_on(g, 9);
}

void bishop_retreat(special_gen& g) {
  const square bishop = g.at(7, 7);
  if (!g.holds_side(bishop, KA)) return;
  const bool rook_behind =
      (g.empty(g.at(7, 8)) && g.holds_side(g.at(7, 9), HI)) || g.holds_side(g.at(7, 8), HI);
  if (!rook_behind) return;
  for (square to : {g.at(8, 8), g.at(6, 8)})
    if (g.empty(to)) g.move(bishop, to);
}

}  // namespace

void opening_patterns(special_gen& g) {
  silver_advances(g);
  king_step_from_rook(g);
  silver_against_rook(g);
  follow_ups(g);
  rook_to_seventh(g);
  bishop_retreat(g);
}

}  // namespace special
