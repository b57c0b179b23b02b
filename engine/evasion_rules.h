// Internal rules shared by the evasion generators and tests: the check being
// answered, pins of the defending side, and the drop rules of an interposition.
#pragma once

#include "engine/koma_tables.h"
#include "engine/kyokumen.h"
#include "engine/pin_dir.h"

struct check_situation {
  bool checked;   // false when the side to move's king is absent or not attacked
  int side;       // the side to move, in check
  int kx, ky;     // its king
  int cx, cy;     // the first checker
  koma_code checker;
  bool double_check;
  int sx, sy;     // sign step from the king toward the checker
  int between;    // squares between king and checker along a ranging check (0 otherwise)
};

inline bool is_ranging_checker(koma_code code) {
  int piece = code & PIECE_MASK;
  return piece == HI || piece == RY || piece == KA || piece == UM || piece == KY;
}

inline check_situation read_check(const kyokumen* k) {
  check_situation c{};
  c.side = k->teban;
  c.kx = k->koma[c.side].x;
  c.ky = k->koma[c.side].y;
  int o = c.side ^ 1;
  c.checked = on_board(c.kx, c.ky) && kiki_at(k, c.kx, c.ky).direct_count[o] > 0;
  if (!c.checked) return c;
  const kiki_record& r = kiki_at(k, c.kx, c.ky);
  c.double_check = r.direct_count[o] >= 2;
  const koma_record& checker = k->koma[r.attackers[o][0]];
  c.cx = checker.x;
  c.cy = checker.y;
  c.checker = checker.code;
  c.sx = (c.cx > c.kx) - (c.cx < c.kx);
  c.sy = (c.cy > c.ky) - (c.cy < c.ky);
  if (is_ranging_checker(c.checker)) {
    int dx = c.cx - c.kx, dy = c.cy - c.ky;
    int dist = dx > 0 ? dx : -dx;
    if ((dy > 0 ? dy : -dy) > dist) dist = dy > 0 ? dy : -dy;
    c.between = dist - 1;
  }
  return c;
}

// A piece of the side to move on (x, y) is pinned against its own king.
inline bool is_pinned(const kyokumen* k, const check_situation& c, int id) {
  const koma_record& p = k->koma[id];
  return pin_dir(k, c.side ^ 1, c.kx, c.ky, p.x, p.y, id) >= 0;
}

// Drop kinds of an evasion, in their order.
inline constexpr int evasion_drop_order[7] = {FU, KY, KE, GI, KI, KA, HI};

// True when side may drop kind on (x, y) (an empty square) by the drop rules.
inline bool drop_allowed(const kyokumen* k, int side, int kind, int x, int y) {
  if (k->mochigoma[side][kind] == 0) return false;
  if (kind == FU && k->fu_rank[side][x] != 0) return false;
  return !dead_square(side, kind, y);
}

// True when side's king may step onto (x, y): not own and not attacked at all.
inline bool king_may_step(const kyokumen* k, int side, int x, int y) {
  koma_code code = code_at(k, x, y);
  if (owned_by(code, side)) return false;
  return kiki_at(k, x, y).total_count[side ^ 1] == 0;
}
