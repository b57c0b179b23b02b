// Escape generators of the game search: moves that take a threatened piece of
// the side to move out of harm's way (by kind-specific, ordered destination
// lists), a bishop's step onto its crossing diagonal, the moves of the pieces
// standing beside a threatened piece, and the EVADE stage that collects the
// escapes of every piece the opponent's last move put in danger.
//
// Every generator writes te records into the caller's array, never more than
// `capacity`, and returns how many it wrote; none makes a move.
#pragma once

#include "engine/kyokumen.h"
#include "engine/te.h"

// Escapes of the side to move's piece on (x, y); 0 when it holds no such piece.
// (excl_x, excl_y) is a destination the caller already covered ((0, 0) none);
// first_safe 1 asks for few escapes (the first fully safe one ends the search).
int gen_escape_te(const kyokumen* k, int x, int y, int depth, int first_safe, int excl_x, int excl_y, te* out,
                  int capacity);

// Moves of the bishop on (x, y), attacked along a diagonal from (ax, ay), onto
// the other diagonal through (x, y).
int gen_cross_diagonal_te(const kyokumen* k, int x, int y, int ax, int ay, te* out, int capacity);

// Every move of the side's pieces that stand in the lines of movement of the
// side's piece on (x, y).
int gen_counter_te(const kyokumen* k, int x, int y, te* out, int capacity);

// The EVADE stage: escapes (first_safe) of every threatened piece of the side
// other than an unpromoted pawn, linked in array order; null with *count_out 0
// when there is none.
te* gen_evade_te(const kyokumen* k, int* count_out, int depth, int excl_x, int excl_y, te* out, int capacity);
