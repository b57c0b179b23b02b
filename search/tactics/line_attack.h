// Whether a piece bears on a square along one of its ranging lines (a rook,
// bishop or lance line, a dragon's file or rank, a horse's diagonal), and the
// direction of that line; used where an exchange looks past its square.
#pragma once

#include "engine/kyokumen.h"

// The direction from the piece id toward (x, y) when the piece ranges that
// way and stands in line with the square; -1 otherwise.
int line_attack_dir(const kyokumen* k, koma_id id, int x, int y);
