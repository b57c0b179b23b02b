// The king-relative piece values of the middle game and the endgame: for each
// king-table kind (gold-like, silver, knight, lance, pawn, horse) the full
// value of a piece by its rank offset d (-8..+8, row 8 + d) and file distance
// c (0..8) from a reference king, laid out as side 0 sees the board. In the
// own table the reference is the piece's own king (d = piece rank - king
// rank); in the enemy table it is the enemy king (d = king rank - piece rank).
// Values lie near the piece's worth far from the king and rise near it.
#pragma once

#include "engine/eval/eval_tables.h"

inline constexpr int KING_TABLE_ROWS = 17;
inline constexpr int KING_TABLE_COLUMNS = 9;

using king_stage_table = int[KING_TABLE_KIND_COUNT][KING_TABLE_ROWS][KING_TABLE_COLUMNS];

// Index 0 for stage 1, 1 for stage 2 (stage 0 has none).
extern const king_stage_table (&own_king_stage_table)[2];
extern const king_stage_table (&enemy_king_stage_table)[2];
