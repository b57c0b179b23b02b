// Whether a side's king stands in check, read from the attack tables.
#pragma once

#include "engine/kyokumen.h"

// True when side's king is on the board and the other side attacks it directly.
inline bool side_in_check(const kyokumen* k, int side) {
  const koma_record& king = k->koma[side];
  return on_board(king.x, king.y) && kiki_at(k, king.x, king.y).direct_count[1 - side] > 0;
}
