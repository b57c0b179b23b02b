// Internal to the special-pattern generator: the state its pattern groups
// share (the side's view, the writer, the moves around the node) and the
// side-relative fixed squares of the opening patterns.
#pragma once

#include "engine/kyokumen.h"
#include "engine/te.h"
#include "search/gen/gen_escape_terms.h"

namespace special {

struct square {
  int x;
  int y;
};

struct special_gen {
  gen_terms::side_view v;
  gen_terms::te_out w;
  const te* own_prev;  // the side's move at ply P - 1
  const te* last;      // the opponent's move just made at ply P
  int ply;

  // A fixed square written for sente, turned for gote.
  square at(int x, int y) const { return v.s == SENTE ? square{x, y} : square{10 - x, 10 - y}; }
  bool holds_side(square q, koma_code piece) const { return v.holds(q.x, q.y, v.s, piece); }
  bool holds_enemy(square q, koma_code piece) const { return v.holds(q.x, q.y, v.o, piece); }
  bool empty(square q) const { return v.empty(q.x, q.y); }
  bool own(square q) const { return v.own(q.x, q.y); }
  void move(square from, square to) { w.move(v.k, from.x, from.y, to.x, to.y, 0); }
  void pawn_drop(int x, int y) { w.drop(v.k, v.s, FU, x, y); }
  // last is a board move of the opponent's piece (code before the move & 0x9f).
  bool last_moved(koma_code piece) const {
    return !is_pass(*last) && !is_drop(*last) && owned_by(last->my_koma, v.o) &&
           (last->my_koma & PIECE_MASK) == piece;
  }
};

// The patterns of the opening and middle game (pawn walls, answers to the
// opponent's rook, silver and knight), and those of the opening alone.
void opening_and_middle_patterns(special_gen& g);
void opening_patterns(special_gen& g);

}  // namespace special
