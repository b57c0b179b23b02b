// Constant piece tables shared by the engine: the move table `koma_moves` (with
// its steps as board-index offsets) and the x-ray classes `xray_class`, all
// indexed by koma_code & 0x9f (always < 32) and written for sente (a gote piece
// negates the steps and XORs ranging directions with 2).
#pragma once

#include "engine/kyokumen.h"

inline constexpr int KOMA_TABLE_SIZE = 32;

struct koma_move_entry {
  int step_count;
  dir_step steps[8];  // step offsets (dx, dy) for sente, in table order
  int ray_count;
  int rays[4];        // ranging directions for sente, in table order
};
extern const koma_move_entry koma_moves[KOMA_TABLE_SIZE];

// The same steps as board-index offsets (16 dx + dy) by side and code & 0x9f,
// last step first (the order the attack update visits them).
struct koma_step_cells {
  std::int8_t count;
  std::int8_t offset[8];
};
struct koma_step_table {
  koma_step_cells cells[2][KOMA_TABLE_SIZE];
};
extern const koma_step_table koma_step_offsets;

// By direction relative to the piece's owner and piece code & 0x9f:
// 2 ranges that way, 1 steps one cell that way, 0 neither.
extern const std::uint8_t xray_class[DIR_COUNT][KOMA_TABLE_SIZE];

// The promotion zone test of a board move: the from rank or the to rank lies in
// the side's last three ranks.
inline constexpr bool in_zone(int side, int y) { return side == SENTE ? y <= 3 : y >= 7; }
inline constexpr bool zone_move(int side, int from_y, int to_y) { return in_zone(side, from_y) || in_zone(side, to_y); }
// The last rank(s) where an unpromoted pawn or lance (1) or knight (2) has no move.
inline constexpr bool dead_square(int side, int kind, int y) {
  int depth = side == SENTE ? y : 10 - y;  // 1 on the side's last rank
  return ((kind == FU || kind == KY) && depth <= 1) || (kind == KE && depth <= 2);
}
// True for pieces that may promote (unpromoted rook, bishop, silver, knight, lance, pawn).
inline constexpr bool can_promote(koma_code code) {
  int piece = code & PIECE_MASK;
  return piece == HI || piece == KA || (piece >= GI && piece <= FU);
}
