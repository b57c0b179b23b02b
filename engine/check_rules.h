// Internal rules shared by the check generator, the check classifier and the
// check existence test: the attacking side, the enemy king, and the pin rule.
#pragma once

#include "engine/koma_tables.h"
#include "engine/kyokumen.h"
#include "engine/pin_dir.h"

struct check_context {
  const kyokumen* k;
  int side;    // the attacking side (to move)
  int sign;    // +1 for sente, -1 for gote: turns sente offsets into absolute ones
  int kx, ky;  // the enemy king
  int mx, my;  // the own king (x <= 0 when absent)

  explicit check_context(const kyokumen* position)
      : k(position),
        side(position->teban),
        sign(position->teban == SENTE ? 1 : -1),
        kx(position->koma[position->teban ^ 1].x),
        ky(position->koma[position->teban ^ 1].y),
        mx(position->koma[position->teban].x),
        my(position->koma[position->teban].y) {}

  bool enemy_king_on_board() const { return on_board(kx, ky); }
  // The absolute square at a sente offset from the enemy king.
  int ox(dir_step d) const { return kx + sign * d.dx; }
  int oy(dir_step d) const { return ky + sign * d.dy; }
  bool own(int x, int y) const { return owned_by(code_at(k, x, y), side); }
  bool empty(int x, int y) const { return id_at(k, x, y) == KOMA_ID_EMPTY; }
  bool zone(int from_y, int to_y) const { return zone_move(side, from_y, to_y); }
  // The absolute direction from the enemy king along which a ranging direction
  // rd (relative to sente) of an attacking piece looks back at the king.
  int line_from_king(int rd) const { return side == SENTE ? rd ^ 2 : rd; }

  // A piece may make the move unless it is pinned to its own king and leaves the
  // pin line (a pinned knight can never stay on it).
  bool pin_allows(int id, int fx, int fy, int tx, int ty) const {
    int p = pin_dir(k, side ^ 1, mx, my, fx, fy, id);
    if (p < 0) return true;
    if ((k->koma[id].code & PIECE_MASK) == KE) return false;
    int dx = (tx > fx) - (tx < fx), dy = (ty > fy) - (ty < fy);
    return same_line(dir_of_sign(dx, dy), p);
  }
};

// The distance in cells between two squares (the larger coordinate difference).
inline int cell_distance(int x1, int y1, int x2, int y2) {
  int dx = x1 > x2 ? x1 - x2 : x2 - x1, dy = y1 > y2 ? y1 - y2 : y2 - y1;
  return dx > dy ? dx : dy;
}

