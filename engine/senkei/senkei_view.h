// The board as one side sees it: squares written as side 0 sees them, which
// side 1 reads on the board turned by 180 degrees (file f -> 10 - f, rank
// r -> 10 - r). The strategy rules of the choice, the piece-square
// adjustments and the silver tables are all written this way.
#pragma once

#include "engine/kyokumen.h"

struct side_view {
  const kyokumen* k;
  int side;

  int board_x(int f) const { return side == 0 ? f : 10 - f; }
  int board_y(int r) const { return side == 0 ? r : 10 - r; }
  koma_code at(int f, int r) const { return code_at(k, board_x(f), board_y(r)); }
  koma_id id(int f, int r) const { return id_at(k, board_x(f), board_y(r)); }
  // The side's piece of exactly this code (unpromoted unless the code says so) on the square.
  bool has(int f, int r, koma_code piece) const { return at(f, r) == (piece | side_mask(side)); }
  bool occupied(int f, int r) const { return at(f, r) != KomaNASHI; }
};
