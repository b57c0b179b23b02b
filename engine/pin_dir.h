// Pin and discovery test along one line from a square (usually a king).
#pragma once

#include "engine/kyokumen.h"

// The direction d from (x, y) toward (px, py) when the nearest piece from (x, y)
// that way is id (standing on (px, py)) and the nearest piece beyond it belongs
// to side and ranges along d (rook or dragon orthogonally, bishop or horse
// diagonally, an unpromoted lance looking back at (x, y)); -1 otherwise, and -1
// when x is not positive or (px, py) is not on a line with (x, y).
// With (x, y) a king and side its opponent: is id pinned, and along which line.
// With (x, y) the enemy king and side the mover's: does moving id off the line
// uncover a check.
int pin_dir(const kyokumen* k, int side, int x, int y, int px, int py, int id);

// The line test of pin_dir for a known direction: the id of the nearest piece
// beyond piece `id` along d when it belongs to side and ranges along d, else
// -1. The check generator walks a king's eight lines with it to find the
// pieces whose move uncovers a check.
int ranger_behind(const kyokumen* k, int side, int id, int d);
