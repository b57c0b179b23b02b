// Ranging-line attacks of one piece on one square.
#include "search/tactics/line_attack.h"

#include <cstdlib>

#include "engine/koma_tables.h"

namespace {
int sign(int v) { return (v > 0) - (v < 0); }
}  // namespace

// Pure geometry: pieces standing between are not looked at, so a blocked line still gives its
// direction.
int line_attack_dir(const kyokumen* k, koma_id id, int x, int y) {
  const koma_record& p = k->koma[id];
  if (!on_board(p.x, p.y)) return -1;
  const int dx = x - p.x;
  const int dy = y - p.y;
  if ((dx == 0 && dy == 0) || (dx != 0 && dy != 0 && std::abs(dx) != std::abs(dy))) return -1;
  const int d = dir_of_sign(sign(dx), sign(dy));
  // xray_class is read as the first player's piece sees it, so the second player's direction is
  // turned round for the lookup, while the absolute d is what gets returned.
  const int relative = side_of(p.code) == SENTE ? d : opposite_dir(d);
  return xray_class[relative][p.code & PIECE_MASK] == 2 ? d : -1;
}
