// Pin and discovery test along one line from a square (usually a king), read
// from the nearest-piece table. Inline: the legality filters ask it for
// nearly every move.
#pragma once

#include <cstdint>

#include "engine/kyokumen.h"

// True when code ranges along absolute direction d toward the square it looks back at
// (rook or dragon orthogonally, bishop or horse diagonally, an unpromoted lance
// whose forward direction is d ^ 2).
inline bool ranger_along(koma_code code, int d) {
  int piece = code & PIECE_MASK;
  if (d < 4) return piece == HI || piece == RY || (piece == KY && d == ((code & SENTE_MASK) ? 1 : 3));
  return piece == KA || piece == UM;
}

// The direction of the line from a square to one (dx, dy) away, -1 when the
// two are the same square or not on one line.
inline constexpr int line_dir_of(int dx, int dy) {
  if ((dx == 0 && dy == 0) || (dx != 0 && dy != 0 && dx != dy && dx != -dy)) return -1;
  return dir_of_sign((dx > 0) - (dx < 0), (dy > 0) - (dy < 0));
}
// line_dir_of for the differences between two squares of the board (-8..8 each).
struct line_dir_table {
  std::int8_t dir[17][17] = {};
  constexpr line_dir_table() {
    for (int dx = -8; dx <= 8; ++dx)
      for (int dy = -8; dy <= 8; ++dy) dir[dx + 8][dy + 8] = static_cast<std::int8_t>(line_dir_of(dx, dy));
  }
};
inline constexpr line_dir_table line_dirs;
inline int line_dir_between(int dx, int dy) {
  if (static_cast<unsigned>(dx + 8) <= 16 && static_cast<unsigned>(dy + 8) <= 16) return line_dirs.dir[dx + 8][dy + 8];
  return line_dir_of(dx, dy);
}

// The line test of pin_dir for a known direction: the id of the nearest piece
// beyond piece `id` along d when it belongs to side and ranges along d, else
// -1. The check generator walks a king's eight lines with it to find the
// pieces whose move uncovers a check.
inline int ranger_behind(const kyokumen* k, int side, int id, int d) {
  const koma_record& piece = k->koma[id];
  const int beyond = k->ray_table[cell_index(piece.x, piece.y)][d];
  const koma_code code = k->koma[beyond].code;
  if (!owned_by(code, side) || !ranger_along(code, d)) return -1;
  return beyond;
}

// The direction d from (x, y) toward (px, py) when the nearest piece from (x, y)
// that way is id (standing on (px, py)) and the nearest piece beyond it belongs
// to side and ranges along d (rook or dragon orthogonally, bishop or horse
// diagonally, an unpromoted lance looking back at (x, y)); -1 otherwise, and -1
// when x is not positive or (px, py) is not on a line with (x, y).
// With (x, y) a king and side its opponent: is id pinned, and along which line.
// With (x, y) the enemy king and side the mover's: does moving id off the line
// uncover a check.
[[gnu::always_inline]] inline int pin_dir(const kyokumen* k, int side, int x, int y, int px, int py, int id) {
  if (x <= 0) return -1;
  const int d = line_dir_between(px - x, py - y);
  if (d < 0 || k->ray_table[cell_index(x, y)][d] != id) return -1;
  return ranger_behind(k, side, id, d) >= 0 ? d : -1;
}
