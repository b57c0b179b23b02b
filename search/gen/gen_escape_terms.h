// The side-relative vocabulary the reply generators share: the side whose
// replies are made and its opponent, forward, the promotion zone and the own
// camp, ownership with walls counting as the side's own, the attack counts of
// a square, the safety tests of a destination, and the nearest piece along a
// direction. Cells off the board (even beyond the frame) read as walls.
#pragma once

#include <cstdlib>

#include "engine/kyokumen.h"
#include "engine/te.h"
#include "engine/te_writer.h"

namespace gen_terms {

struct side_view {
  const kyokumen* k;
  int s;  // the side whose replies are generated
  int o;  // its opponent
  int f;  // forward rank step of s

  explicit side_view(const kyokumen* pos) : k(pos), s(pos->teban), o(pos->teban ^ 1), f(forward_dy[pos->teban]) {}

  // --- places -------------------------------------------------------------
  bool in_zone(int y) const { return s == SENTE ? (y >= 1 && y <= 3) : (y >= 7 && y <= 9); }
  bool in_own_camp(int y) const { return s == SENTE ? (y >= 7 && y <= 9) : (y >= 1 && y <= 3); }
  bool may_promote(int fy, int ty) const { return in_zone(fy) || in_zone(ty); }
  // The side's last rank (1 for sente, 9 for gote).
  int last_rank() const { return s == SENTE ? 1 : 9; }
  // The rank as seen from the side: 1 nearest the opponent, 9 its own back rank.
  int relative_rank(int y) const { return s == SENTE ? y : 10 - y; }

  // --- what stands where ----------------------------------------------------
  koma_id id(int x, int y) const {
    if (x < 0 || x > 10 || y < 0 || y > 10) return KOMA_ID_WALL;
    return k->ban[x][y];
  }
  koma_code code(int x, int y) const { return k->koma[id(x, y)].code; }
  bool empty(int x, int y) const { return id(x, y) == KOMA_ID_EMPTY; }
  bool wall(int x, int y) const { return code(x, y) == KABE; }
  // A piece of the side, or a wall.
  bool own(int x, int y) const { return owned_by(code(x, y), s); }
  // A real piece of the opponent (never a wall).
  bool enemy(int x, int y) const {
    koma_code c = code(x, y);
    return c != KABE && owned_by(c, o);
  }
  bool own_piece(int x, int y) const { return own(x, y) && !wall(x, y); }
  // code & 0x9f of what stands on the cell (0 for empty).
  int kind(int x, int y) const { return code(x, y) & PIECE_MASK; }
  bool holds(int x, int y, int side, koma_code piece) const {
    koma_code c = code(x, y);
    return c != KABE && owned_by(c, side) && (c & PIECE_MASK) == piece;
  }
  bool enemy_pawn_in_front(int x, int y) const { return holds(x, y + f, o, FU); }
  int hand(int side, int kind_) const { return k->mochigoma[side][kind_]; }
  bool has_pawn_on_file(int side, int x) const { return k->fu_rank[side][x] != 0; }

  // --- attack counts (on board squares only) ---------------------------------
  const kiki_record& kiki(int x, int y) const { return kiki_at(k, x, y); }
  int tot(int side, int x, int y) const { return on_board(x, y) ? kiki(x, y).total_count[side] : 0; }
  int dir(int side, int x, int y) const { return on_board(x, y) ? kiki(x, y).direct_count[side] : 0; }
  int tot_s(int x, int y) const { return tot(s, x, y); }
  int tot_o(int x, int y) const { return tot(o, x, y); }
  int dir_s(int x, int y) const { return dir(s, x, y); }
  int dir_o(int x, int y) const { return dir(o, x, y); }
  bool not_over_defended(int x, int y) const { return tot_o(x, y) <= tot_s(x, y); }
  bool fully_safe(int x, int y) const { return dir_o(x, y) == 0; }
  // Fully safe, or covered by at least one more attacker of the side besides the mover.
  bool acceptable(int x, int y) const { return fully_safe(x, y) || tot_s(x, y) >= 2; }

  // --- lines ----------------------------------------------------------------
  // The nearest occupied cell (piece or wall) from board square (x, y) in direction d.
  const koma_record& nearest(int x, int y, int d) const { return k->koma[ray_at(k, x, y, d)]; }
  // The board direction of an absolute step whose rank part is given forward-relative.
  int rel_dir(int dx, int dy_forward) const { return dir_of_sign(dx, dy_forward * f); }
};

// Writes te records for the reply generators: te_writer with no flags.
struct te_out {
  te_writer w;
  te_out(te* array, int capacity) : w{array, capacity} {}
  int count() const { return w.count; }
  bool full() const { return w.full(); }
  te* move(const kyokumen* k, int fx, int fy, int tx, int ty, int naru) {
    return w.move(k, fx, fy, tx, ty, k->ban[fx][fy], naru, 0);
  }
  te* drop(const kyokumen* k, int side, int kind, int tx, int ty) { return w.drop(k, side, kind, tx, ty, 0); }
  // Where another generator may append, how much room it has, and taking its count.
  te* tail() { return w.array + w.count; }
  int room() const { return w.capacity - w.count; }
  void advance(int n) { w.count += n; }
};

}  // namespace gen_terms
