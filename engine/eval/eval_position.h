// The positional evaluation added at the search's nodes: rooks on open files
// and attacking along ranks, bishops' diagonals, pawn structure, the
// attacking silver, knights beside pawns, pawns in hand, control of the
// squares around each king and, in the endgame, own pieces that hem a king in
// its corner. Computed from scratch at a node, never incrementally.
#pragma once

#include "engine/kyokumen.h"

// S(0) - S(1) in points; reads eval_stage, Gsenkei and the silver tables.
int evaluate_position(const kyokumen* k);
