// Discovered attacks: the generator's driver with its exchange filter, the
// rook-line and lance-file sections, and the changed-square test. The bishop
// lines are in gen_discovered_bishop.cpp.
#include "search/gen/gen_discovered.h"

#include "engine/eval/eval_progress.h"
#include "engine/kiki_change.h"
#include "engine/reaches_marked_square.h"
#include "engine/te.h"
#include "search/gen/gen_discovered_gen.h"

namespace aki {

bool aki_gen::passes_exchange_filter(int fx, int fy, int tx, int ty, int naru, const koma_record& q) const {
  if (exchange_target == 0) return true;
  return reaches_marked_square(v.k, v.k->ban[fx][fy], naru, 0, tx, ty, depth) == 1 ||
         is_marked_square(q.x, q.y) == 1;
}

void aki_gen::emit(int fx, int fy, int tx, int ty, int naru, const koma_record& q) {
  if (passes_exchange_filter(fx, fy, tx, ty, naru, q)) w.move(v.k, fx, fy, tx, ty, naru);
}

namespace {

// A second target of a bishop or horse that leaves a rook's line: an enemy
// unpromoted rook, the enemy king, or an undefended enemy piece that is not an
// unpromoted pawn.
bool second_target(const aki_gen& g, const koma_record& n) {
  if (!g.enemy(n)) return false;
  const int kind = aki_gen::kind(n);
  if (kind == HI || kind == OU) return true;
  return kind != FU && g.v.tot_o(n.x, n.y) == 0;
}

bool attacks_second_target(const aki_gen& g, int x, int y, bool horse) {
  for (int d = 4; d < 8; ++d)
    if (second_target(g, g.v.nearest(x, y, d))) return true;
  if (horse)
    for (int d = 0; d < 4; ++d) {
      koma_id id = g.v.id(x + dir_delta[d].dx, y + dir_delta[d].dy);
      if (second_target(g, g.v.k->koma[id])) return true;
    }
  return false;
}

// Q, the piece behind a bishop or horse on a rook's line, is the king or an
// undefended rook, bishop, gold, silver, dragon, horse or promoted silver.
bool rook_line_target(const aki_gen& g, const koma_record& q) {
  if (!g.enemy(q)) return false;
  const int kind = aki_gen::kind(q);
  if (kind == OU) return true;
  const bool valuable = kind == HI || kind == KA || kind == KI || kind == GI || kind == RY || kind == UM || kind == NG;
  return valuable && g.v.tot_o(q.x, q.y) == 0;
}

// The bishop or horse p leaves the rook's line along its diagonals.
void bishop_off_rook_line(aki_gen& g, const koma_record& p, const koma_record& q) {
  const bool horse = aki_gen::kind(p) == UM;
  for (int d = 4; d < 8; ++d) {
    int x = p.x + dir_delta[d].dx, y = p.y + dir_delta[d].dy;
    for (; !g.v.own(x, y); x += dir_delta[d].dx, y += dir_delta[d].dy) {
      const int naru = !horse && g.v.may_promote(p.y, y) ? 1 : 0;
      if (g.v.enemy(x, y) || naru || attacks_second_target(g, x, y, horse)) g.emit(p.x, p.y, x, y, naru, q);
      if (!g.v.empty(x, y)) break;
    }
  }
}

// The lance p beside the rook on its rank captures the first piece ahead on its file.
void lance_off_rook_rank(aki_gen& g, const koma_record& p, const koma_record& q) {
  if (!g.enemy(q) || (q.code & KIND_MASK) == FU) return;
  const koma_record& t = g.v.nearest(p.x, p.y, g.fwd_dir());
  if (g.enemy(t)) g.emit(p.x, p.y, t.x, t.y, g.v.in_zone(t.y) ? 1 : 0, q);
}

// The moves off a lance's file of the side's piece p standing in front of it.
void off_lance_file(aki_gen& g, const koma_record& p, const koma_record& q) {
  static constexpr int gold_dirs[2][4] = {{0, 2, 6, 7}, {0, 2, 4, 5}};
  static constexpr int silver_dirs[4] = {4, 5, 6, 7};
  static constexpr int king_dirs[6] = {0, 2, 4, 5, 6, 7};
  auto step = [&](int d, bool king) {
    const int x = p.x + dir_delta[d].dx, y = p.y + dir_delta[d].dy;
    if (g.v.own(x, y) || (king && g.v.dir_o(x, y) != 0)) return;
    g.emit(p.x, p.y, x, y, 0, q);
  };
  auto bishop_walks = [&](bool promoting) {
    for (int d = 4; d < 8; ++d) {
      for (int x = p.x + dir_delta[d].dx, y = p.y + dir_delta[d].dy; !g.v.own(x, y);
           x += dir_delta[d].dx, y += dir_delta[d].dy) {
        g.emit(p.x, p.y, x, y, promoting && g.v.may_promote(p.y, y) ? 1 : 0, q);
        if (!g.v.empty(x, y)) break;
      }
    }
  };
  const int kind = aki_gen::kind(p);
  if (aki_gen::gold_like(kind)) {
    for (int d : gold_dirs[g.v.s]) step(d, false);
  } else if (kind == GI) {
    for (int d : silver_dirs) step(d, false);
  } else if (kind == OU) {
    for (int d : king_dirs) step(d, true);
  } else if (kind == UM) {
    step(0, false);
    step(2, false);
    bishop_walks(false);
  } else if (kind == KA) {
    bishop_walks(true);
  }
}

// An enemy piece beyond the side's piece in front of a lance qualifies as the
// lance's target: never a lance; a pawn only when the side attacks it at least
// as often as it is defended, and in the endgame only from a lance in the zone.
bool lance_file_target(const aki_gen& g, const koma_record& lance, const koma_record& q) {
  if (!g.enemy(q)) return false;
  const int kind = aki_gen::kind(q);
  if (kind == KY) return false;
  if (kind != FU) return true;
  if (g.v.tot_s(q.x, q.y) < g.v.tot_o(q.x, q.y)) return false;
  return eval_stage != 2 || g.v.in_zone(lance.y);
}

}  // namespace

void rook_lines(aki_gen& g) {
  for (koma_id rook = KOMA_ID_ROOK; rook < KOMA_ID_ROOK + 2; ++rook) {
    const koma_record& r = g.v.k->koma[rook];
    if (r.x < 1 || !g.side_piece(r)) continue;
    for (int d = 0; d < 4; ++d) {
      const koma_record& p = g.v.nearest(r.x, r.y, d);
      if (!g.side_piece(p)) continue;
      const koma_record& q = g.v.nearest(p.x, p.y, d);
      const int kind = aki_gen::kind(p);
      if ((kind == KA || kind == UM) && rook_line_target(g, q)) {
        bishop_off_rook_line(g, p, q);
      } else if (kind == KY && (d == 0 || d == 2)) {
        lance_off_rook_rank(g, p, q);
      }
    }
  }
}

void lance_files(aki_gen& g) {
  const koma_code lance_code = static_cast<koma_code>(KY | side_mask(g.v.s));
  for (koma_id lance = KOMA_ID_LANCE; lance < KOMA_ID_LANCE + 4; ++lance) {
    const koma_record& l = g.v.k->koma[lance];
    if (l.x < 1 || l.code != lance_code) continue;
    const koma_record& p = g.v.nearest(l.x, l.y, g.fwd_dir());
    if (!g.side_piece(p) || aki_gen::kind(p) == FU) continue;
    const koma_record& q = g.v.nearest(p.x, p.y, g.fwd_dir());
    if (lance_file_target(g, l, q)) off_lance_file(g, p, q);
  }
}

}  // namespace aki

te* gen_aki_te(const kyokumen* k, int* count_out, int R, te* out, int capacity) {
  aki::aki_gen g{gen_terms::side_view(k), gen_terms::te_out(out, capacity), R};
  aki::rook_lines(g);
  aki::bishop_lines(g);
  aki::lance_files(g);
  *count_out = g.w.count();
  return link_te_array(out, g.w.count());
}

int is_marked_square(int x, int y) {
  const int ply = search_ply - 1;
  if (ply < 0 || ply >= KIKI_CHANGE_PLIES) return 0;
  for (const kiki_change* c = kiki_change_head[ply]; c; c = c->next)
    if (c->x == x && c->y == y) return 1;
  return 0;
}
