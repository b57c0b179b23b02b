// The per-side silver tables of the current think, read by the positional
// evaluation's attacking-silver term: the value of the attacking silver's
// square (by stage, then adjusted to the side's strategy) and the penalty for
// a silver standing in front of its own pawn.
#pragma once

#include "engine/kyokumen.h"

// [stage 0-1][file - 1][own-rank]: own-rank 0 is the owner's back rank, 8 the enemy's.
extern const int silver_square_stage_table[2][9][9];
// By own-rank.
extern const int silver_pawn_stage_table[9];

// [side][file][rank], files and ranks 1..9 used.
extern int silver_square_table[2][10][10];
extern int silver_pawn_penalty[2][10];

// Fills both sides' silver tables for the stage and adjusts each to senkei[side].
void setup_silver_tables(const kyokumen* k, int stage, const int senkei[2]);
