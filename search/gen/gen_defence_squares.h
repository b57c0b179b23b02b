// Fixed squares of the defence patterns, given for sente and turned round for
// gote, and the one exception they make for a pawn drop: the pawn that would
// block the bishop's home square while the opponent waits with a bishop in
// hand and the guard cell is left bare.
#pragma once

#include "search/gen/gen_escape_terms.h"

namespace gen_defence_squares {

struct square {
  int x;
  int y;
};

// Sente's square turned round for side s (the point reflection through the centre).
inline square for_side(int s, square q) { return s == SENTE ? q : square{10 - q.x, 10 - q.y}; }

inline square bishop_square(int s) { return for_side(s, {8, 8}); }
inline square rook_cell(int s) { return for_side(s, {6, 8}); }
inline square guard_cell(int s) { return for_side(s, {7, 9}); }
inline bool is_corner_side_cell(int s, int x, int y) {
  square a = for_side(s, {1, 8}), b = for_side(s, {9, 8});
  return (x == a.x && y == a.y) || (x == b.x && y == b.y);
}

// True when a drop on (x, y) is refused for leaving the bishop's home square
// weak: it is the bishop square, the opponent holds a bishop, the rook cell
// holds an unpromoted rook of either side, the side covers the bishop square
// at most once, the guard cell has no direct defender and depth is at most 2.
inline bool bishop_square_drop_refused(const gen_terms::side_view& v, int x, int y, int depth) {
  square b = bishop_square(v.s), r = rook_cell(v.s), g = guard_cell(v.s);
  if (x != b.x || y != b.y) return false;
  return v.hand(v.o, KA) > 0 && (v.kind(r.x, r.y) == HI) && v.tot_s(b.x, b.y) <= 1 && v.dir_s(g.x, g.y) == 0 &&
         depth <= 2;
}

}  // namespace gen_defence_squares
