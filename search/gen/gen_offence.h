// The offence generator of the game search (the OFFENSE stage): drops and board
// moves of the side to move that attack something worth it, judged per piece
// from the attack counts, the defence of the targets, the enemy king's
// neighbourhood and promotion, with thresholds that loosen with depth; at
// depth 0 only promotions that hold, winning captures and checks.
#pragma once

#include "engine/kyokumen.h"
#include "engine/te.h"

// The attacking replies with d plies remaining; `last` is the opponent's move
// just made (read only in exchange mode, may be null). At most `capacity` te
// are written; they are linked in array order and the first is returned, or
// null with *count_out 0.
te* gen_offense_te(const kyokumen* k, const te* last, int* count_out, int d, te* out, int capacity);
