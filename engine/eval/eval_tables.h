// The constant tables of the material evaluation, by piece code (the
// koma_code with both owner bits cleared: the kind 1..8 plus 0x10 when
// promoted): piece values, the king-table and piece-square kinds, the values
// of pieces in hand, the penalty for holding many pieces in hand, and the
// stage of each progress value.
#pragma once

#include "engine/kyokumen.h"

inline constexpr int EVAL_CODE_COUNT = 32;  // codes are below 0x18
inline constexpr int KING_TABLE_NONE = -1;
inline constexpr int KING_TABLE_KIND_COUNT = 6;  // gold-like, silver, knight, lance, pawn, horse

extern const int koma_value[EVAL_CODE_COUNT];
extern const int king_table_kind[EVAL_CODE_COUNT];  // KING_TABLE_NONE for rook, bishop, king, dragon
extern const int pst_kind[EVAL_CODE_COUNT];

// The marginal value of the (n+1)-th piece of a kind 1..7 in hand at [kind][n].
inline constexpr int MOCHIGOMA_MAX = 18;
extern const int mochigoma_value[8][MOCHIGOMA_MAX];
// Entry i is what the (i+1)-th non-pawn piece in hand costs.
inline constexpr int HAND_EXCESS_ENTRIES = 20;
extern const int hand_excess_penalty[HAND_EXCESS_ENTRIES];

// The evaluation stage of each srate / 3 (srate 0..45).
inline constexpr int SRATE_MAX = 45;
extern const int stage_by_srate[16];
