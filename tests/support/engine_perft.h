// Test support: the legality filter over the engine's pseudo-legal generator,
// and perft (leaf counts of the legal move tree) built on it.
//
// Legal moves are gen_all_te's moves plus the non-promotions it leaves out
// (rook, bishop and pawn moves that may promote), without the moves that leave
// the mover's king attacked and without pawn-drop mates.
#pragma once

#include <cstdint>

#include "engine/kyokumen.h"
#include "engine/te.h"
#include "tests/support/perft_cases.h"

// Room for every pseudo-legal move and added non-promotion of any position.
inline constexpr int PERFT_TE_CAPACITY = 1024;

// 1 when side's king stands on the board and the other side attacks it directly.
bool king_attacked(const kyokumen* k, int side);
// The pseudo-legal moves plus the missing non-promotions, unfiltered.
int candidate_te(const kyokumen* k, te* out, int capacity);
// True when t (a candidate of the side to move) does not leave the mover's king
// attacked; the position is left as it was.
bool leaves_king_safe(kyokumen* k, const te* t);
// True when t (a candidate of the side to move) is legal; the position is left as it was.
bool is_legal_te(kyokumen* k, const te* t);
// The legal moves, in candidate order, each tested by making it; returns their number.
int legal_te(kyokumen* k, te* out, int capacity);
// The same moves, with legality read from the tables where that is sure (out of
// check: the pin test for board moves, no test for the generator's king steps).
int legal_te_quick(kyokumen* k, te* out, int capacity);
// True when the side to move has at least one legal move.
bool has_legal_te(kyokumen* k);

// Leaf count of the legal move tree to depth. Without bulk every move is tested
// and counted by making it; with bulk legality is read from the tables where
// that is sure and the last ply is counted without making its moves.
std::uint64_t perft(kyokumen* k, int depth, bool bulk = false);


