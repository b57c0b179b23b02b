// The king-relative working tables of the current think: the stage's tables
// for both sides (side 1's rows turned round), the side to move's own table
// scaled down when its king is well sheltered, and in the endgame a cap on how
// much that king gains by advancing in senkei_pst.
#pragma once

#include "engine/eval/eval_king_tables.h"
#include "engine/kyokumen.h"

// [side][king-table kind][row 8 + d][file distance]; read by the evaluation.
extern int own_king_table[2][KING_TABLE_KIND_COUNT][KING_TABLE_ROWS][KING_TABLE_COLUMNS];
extern int enemy_king_table[2][KING_TABLE_KIND_COUNT][KING_TABLE_ROWS][KING_TABLE_COLUMNS];

// How well side's king is sheltered, in thousandths: the weighted pieces and
// safe squares around it less the squares the enemy attacks, plus 5000 in the
// enemy's camp and minus 5000 in its own. 0 when side has no king.
int king_shelter(const kyokumen* k, int side);

// The scale of the own table for a shelter total: 0.75 above 20, 0.85 above
// 16, 0.9 above 14, else 1.
double shelter_scale(int shelter_milli);

// Fills both working tables for stage 1 or 2 and applies the side to move's
// shelter scaling and king advance cap; does nothing in stage 0.
void setup_king_tables(const kyokumen* k, int stage);
