// Pins and discoveries along one line, read from the nearest-piece table.
#include "engine/pin_dir.h"

#include "engine/check_rules.h"

namespace {

int sign(int v) { return (v > 0) - (v < 0); }

}  // namespace

int pin_dir(const kyokumen* k, int side, int x, int y, int px, int py, int id) {
  if (x <= 0) return -1;
  int dx = px - x, dy = py - y;
  // Drops the same square and offsets off the eight lines: (3, -3) passes as a diagonal, (2, 1)
  // does not.
  if ((dx == 0 && dy == 0) || (dx != 0 && dy != 0 && dx != dy && dx != -dy)) return -1;
  int d = dir_of_sign(sign(dx), sign(dy));
  // A piece standing nearer than id would be the one in the table, which ends the test.
  if (k->ray_table[cell_index(x, y)][d] != id) return -1;
  return ranger_behind(k, side, id, d) >= 0 ? d : -1;
}

int ranger_behind(const kyokumen* k, int side, int id, int d) {
  const koma_record& piece = k->koma[id];
  // The lookup starts from the square of id itself, so it finds the next piece behind it.
  const int beyond = k->ray_table[cell_index(piece.x, piece.y)][d];
  const koma_code code = k->koma[beyond].code;
  if (!owned_by(code, side) || !ranger_along(code, d)) return -1;
  return beyond;
}
