// Discovered attacks along the side's bishop diagonals: the side's piece in
// front of a bishop or horse leaves the diagonal, by its kind, uncovering the
// attack on a qualifying enemy piece behind it.
#include "engine/kyokumen.h"
#include "search/gen/gen_discovered_gen.h"

namespace aki {

namespace {

// Direction lists that leave the diagonal d, by side and by d's line (0: d is
// 4 or 6, 1: d is 5 or 7).
struct dir_list {
  int count;
  int dirs[6];
};
constexpr dir_list gold_dirs[2][2] = {{{5, {0, 1, 2, 3, 7}}, {5, {0, 1, 2, 6, 3}}},
                                      {{5, {2, 3, 0, 1, 5}}, {5, {2, 3, 0, 4, 1}}}};
constexpr dir_list silver_dirs[2][2] = {{{3, {3, 5, 7}}, {3, {3, 4, 6}}}, {{3, {1, 7, 5}}, {3, {1, 6, 4}}}};
constexpr dir_list king_dirs[2] = {{6, {0, 1, 2, 3, 5, 7}}, {6, {0, 1, 2, 3, 4, 6}}};
constexpr dir_list dragon_dirs[2] = {{2, {5, 7}}, {2, {4, 6}}};

int line_of(int d) { return (d == 4 || d == 6) ? 0 : 1; }

// The enemy piece behind the side's piece on the bishop's diagonal qualifies:
// a major piece or the king always, a pawn only inside the side's zone, and
// anything but a major piece only when the side attacks it at least as often
// as the opponent defends it.
bool diagonal_target(const aki_gen& g, const koma_record& q) {
  if (!g.enemy(q)) return false;
  const int kind = aki_gen::kind(q);
  if (aki_gen::is_major_or_king(kind)) return true;
  if (kind == FU && !g.v.in_zone(q.y)) return false;
  return g.v.tot_s(q.x, q.y) >= g.v.tot_o(q.x, q.y);
}

struct mover {
  aki_gen& g;
  const koma_record& p;
  const koma_record& q;

  int to_x(int d) const { return p.x + dir_delta[d].dx; }
  int to_y(int d) const { return p.y + dir_delta[d].dy; }
  bool open(int x, int y) const { return !g.v.own(x, y); }

  void steps(const dir_list& list, bool king) {
    for (int i = 0; i < list.count; ++i) {
      const int x = to_x(list.dirs[i]), y = to_y(list.dirs[i]);
      if (open(x, y) && (!king || g.v.dir_o(x, y) == 0)) g.emit(p.x, p.y, x, y, 0, q);
    }
  }
  void silver_steps(const dir_list& list) {
    for (int i = 0; i < list.count; ++i) {
      const int x = to_x(list.dirs[i]), y = to_y(list.dirs[i]);
      if (!open(x, y)) continue;
      if (g.v.may_promote(p.y, y)) g.emit(p.x, p.y, x, y, 1, q);
      g.emit(p.x, p.y, x, y, 0, q);
    }
  }
  void knight_jumps() {
    const int y = p.y + 2 * g.v.f;
    const int files[2] = {p.x - 1, p.x + 1};
    for (int x : files) {
      if (!open(x, y)) continue;
      if (g.v.may_promote(p.y, y)) g.emit(p.x, p.y, x, y, 1, q);
      if (g.v.relative_rank(y) > 2) g.emit(p.x, p.y, x, y, 0, q);
    }
  }
  // The lance walks forward; on the zone's first rank, with the cell ahead
  // empty and the one after it occupied, it may also stay unpromoted.
  void lance_walk() {
    const int first_zone_rank = g.v.s == SENTE ? 3 : 7;
    for (int y = p.y + g.v.f; open(p.x, y); y += g.v.f) {
      const bool zone = g.v.in_zone(y);
      g.emit(p.x, p.y, p.x, y, zone ? 1 : 0, q);
      if (zone && y == first_zone_rank && g.v.empty(p.x, y + g.v.f) && !g.v.empty(p.x, y + 2 * g.v.f))
        g.emit(p.x, p.y, p.x, y, 0, q);
      if (!g.v.empty(p.x, y)) break;
    }
  }
  void pawn_step() {
    const int y = p.y + g.v.f;
    if (open(p.x, y)) g.emit(p.x, p.y, p.x, y, g.v.in_zone(y) ? 1 : 0, q);
  }

  // An empty destination of a rook or dragon walk is worth a move when the
  // piece threatens something from there.
  bool threatens_from(int x, int y, int walk, bool dragon) const {
    static constexpr int across[4][2] = {{1, 3}, {0, 2}, {1, 3}, {0, 2}};
    static constexpr int ahead[4][2] = {{4, 7}, {4, 5}, {5, 6}, {6, 7}};
    for (int d : across[walk]) {
      const koma_record& n = g.v.nearest(x, y, d);
      if (g.enemy(n)) {
        if (g.worth_threat(n)) return true;
      } else if (d == g.fwd_dir() && !dragon && g.v.in_zone(n.y - g.v.f)) {
        return true;  // the rook could go on along the file and promote
      }
    }
    if (dragon)
      for (int d : ahead[walk]) {
        const koma_record& n = g.v.k->koma[g.v.id(x + dir_delta[d].dx, y + dir_delta[d].dy)];
        if (g.worth_threat(n)) return true;
      }
    return false;
  }
  void rook_walks(bool dragon) {
    for (int walk = 0; walk < 4; ++walk) {
      for (int x = to_x(walk), y = to_y(walk); open(x, y); x += dir_delta[walk].dx, y += dir_delta[walk].dy) {
        const int naru = !dragon && g.v.may_promote(p.y, y) ? 1 : 0;
        if (g.v.enemy(x, y) || naru || threatens_from(x, y, walk, dragon)) g.emit(p.x, p.y, x, y, naru, q);
        if (!g.v.empty(x, y)) break;
      }
    }
  }

  void leave_diagonal(int d) {
    const int kind = aki_gen::kind(p), line = line_of(d);
    if (aki_gen::gold_like(kind)) {
      steps(gold_dirs[g.v.s][line], false);
    } else if (kind == GI) {
      silver_steps(silver_dirs[g.v.s][line]);
    } else if (kind == KE) {
      knight_jumps();
    } else if (kind == KY) {
      lance_walk();
    } else if (kind == FU) {
      pawn_step();
    } else if (kind == OU) {
      steps(king_dirs[line], true);
    } else if (kind == RY) {
      steps(dragon_dirs[line], false);
      rook_walks(true);
    } else if (kind == HI) {
      rook_walks(false);
    }
  }
};

}  // namespace

void bishop_lines(aki_gen& g) {
  for (koma_id bishop = KOMA_ID_BISHOP; bishop < KOMA_ID_BISHOP + 2; ++bishop) {
    const koma_record& b = g.v.k->koma[bishop];
    if (b.x < 1 || !g.side_piece(b)) continue;
    for (int d = 4; d < 8; ++d) {
      const koma_record& p = g.v.nearest(b.x, b.y, d);
      if (!g.side_piece(p)) continue;
      const koma_record& q = g.v.nearest(p.x, p.y, d);
      if (!diagonal_target(g, q)) continue;
      mover{g, p, q}.leave_diagonal(d);
    }
  }
}

}  // namespace aki
