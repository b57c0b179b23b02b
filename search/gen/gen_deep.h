// The reply generators of the deep search: winning captures, quiet rook
// promotions and promoting pawn pushes outside exchange mode (gen_advance_te),
// and moves onto the squares the last tracked move changed in exchange mode
// (gen_marked_square_te). Both judge captures by one static exchange each
// against a gain threshold that grows with the stage and with the plies the
// deep search has gone beyond its horizon. Neither links its te: the deep
// search builds its list from the array and the count.
#pragma once

#include "engine/kyokumen.h"
#include "engine/te.h"

// The gain a capture must exceed, by eval_stage and plies a beyond the horizon.
int deep_gain_threshold(int stage, int a);

// Writes the moves into out (at most capacity te), *count_out their number;
// returns out. a is the current ply minus the node's horizon.
te* gen_advance_te(const kyokumen* k, int* count_out, int a, te* out, int capacity = 128);
te* gen_marked_square_te(const kyokumen* k, int* count_out, int a, te* out, int capacity = 128);
