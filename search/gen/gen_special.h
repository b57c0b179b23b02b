// The special-pattern generator of the staged search's SPECIAL stage, used at
// its first three plies: pawn walls against an enemy rook, answers to moves of
// the opponent's rook, silver and knight and, in the opening, development moves
// of silvers, king, golds, rook and bishop on fixed squares judged by the
// strategy piece-square table. Nothing is moved and nothing is allocated.
#pragma once

#include "engine/kyokumen.h"
#include "engine/te.h"

// The te of the patterns that apply, without duplicates, written into out (at
// most capacity te) and linked in order; *count_out receives their number.
// last is the opponent's move just made at ply P, own_prev the side's own move
// before it (ply P - 1). Returns the first te, or null when none.
te* gen_special_te(const kyokumen* k, const te* own_prev, const te* last, int P, int* count_out, te* out,
                   int capacity = 256);

// Removes every te equal to an earlier one (equal move words), moving the
// later ones up so that the array stays contiguous; returns the number kept.
int remove_duplicate_te(te* out, int count);
