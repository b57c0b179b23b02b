// The recapture generator of the staged search's TAKEBACK stage (side to move
// not in check): captures of the piece on one square, cheapest capturer first,
// until the exchange turns clearly bad.
#pragma once

#include "engine/koma_tables.h"
#include "engine/kyokumen.h"
#include "engine/te.h"

// The promotion choice of the capturing and advancing moves of the deep-search
// and recapture generators: promote whenever the piece (code before the move)
// may promote and the move touches the side's zone.
inline int capture_naru(koma_code code, int side, int from_y, int to_y) {
  return can_promote(code) && zone_move(side, from_y, to_y) ? 1 : 0;
}

// The side to move's direct captures on (x, y) in attacker-list order, written
// into out (at most capacity te) and linked; while the opponent defends the
// square the walk stops at the first capturer whose exchange value is below
// -400. *count_out receives the number; returns the first te or null.
te* gen_recapture_te(const kyokumen* k, int* count_out, int x, int y, te* out, int capacity = 256);
