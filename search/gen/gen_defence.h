// Defence generators of the game search: moves and drops that add defenders
// to an attacked square of the side to move (fixed shogi patterns for pawns,
// stepping pieces, rooks, bishops, knights, the king and every kind of drop),
// ranging pieces that back up a defender from behind, and the SDEFENSE stage
// that defends every threatened square and blocks the ranging attackers.
//
// Every generator writes te records into the caller's array, never more than
// `capacity`, and returns how many it wrote; none makes a move.
#pragma once

#include "engine/kyokumen.h"
#include "engine/te.h"

// Moves and drops of the side to move that cover (x, y) (empty or holding any
// piece); first_safe 1 stops at the first fully safe board move and at the
// first pawn, lance, knight, gold or silver drop.
int gen_defend_te(const kyokumen* k, int x, int y, int depth, int first_safe, te* out, int capacity);

// Ranging pieces that move onto the line behind one of the side's direct
// defenders of (x, y).
int gen_line_support_te(const kyokumen* k, int x, int y, te* out, int capacity);

// The SDEFENSE stage: defences and interpositions for every threatened square,
// later duplicates left out, linked in array order; null with *count_out 0
// when there is none.
te* gen_sdefense_te(const kyokumen* k, int* count_out, int depth, te* out, int capacity);
