// The legality filter over the engine's pseudo-legal generator, for perft
// (engine/perft.h), the benchmarks and the tests.
//
// Legal moves are gen_all_te's moves plus the non-promotions it leaves out
// (rook, bishop and pawn moves that may promote), without the moves that leave
// the mover's king attacked and without pawn-drop mates.
#pragma once

#include "engine/kyokumen.h"
#include "engine/te.h"

// Room for every pseudo-legal move and added non-promotion of any position.
inline constexpr int PERFT_TE_CAPACITY = 1024;

// The pseudo-legal moves plus the missing non-promotions, unfiltered.
int candidate_te(const kyokumen* k, te* out, int capacity);
// True when t (a candidate of the side to move) does not leave the mover's king
// attacked; the position is left as it was.
bool leaves_king_safe(kyokumen* k, const te* t);
// True when t (a candidate of the side to move) is legal; the position is left as it was.
bool is_legal_te(kyokumen* k, const te* t);
// The legal moves, in candidate order, each tested by making it; returns their number.
int legal_te(kyokumen* k, te* out, int capacity);
// The same moves, with legality read from the pins and the checkers (only a
// pawn drop in front of the enemy king is made, for the pawn-drop-mate test).
int legal_te_quick(kyokumen* k, te* out, int capacity);
// The number of those moves, without listing them.
int count_legal_te_quick(kyokumen* k);
// True when the side to move has at least one legal move.
bool has_legal_te(kyokumen* k);
