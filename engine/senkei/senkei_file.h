// Layout of the strategy data file "data/k9_0.sdb": the magic "SDB", then one
// block of 729 little-endian int32 per (strategy, stage) at a fixed offset, with
// no other header and no count. A block holds 9 diagrams of 9 x 9 values, one
// per piece-square kind, each a printed board seen by the side that plays the
// strategy as if it were sente: rows for ranks 1..9, columns for files 9..1.
// Shared by the engine's reader and the tool that writes the file.
#pragma once

#include <cstdint>

#include "engine/senkei/senkei.h"

inline constexpr char SENKEI_FILE_MAGIC[3] = {'S', 'D', 'B'};
inline constexpr int SENKEI_MAGIC_SIZE = 3;
inline constexpr int SENKEI_BLOCK_INTS = PST_KIND_COUNT * 9 * 9;  // 729
inline constexpr int SENKEI_BLOCK_BYTES = SENKEI_BLOCK_INTS * 4;  // 2916
inline constexpr int SENKEI_BLOCK_COUNT = SENKEI_COUNT * EVAL_STAGE_COUNT;  // 57
inline constexpr long SENKEI_FILE_SIZE = SENKEI_MAGIC_SIZE + long{SENKEI_BLOCK_BYTES} * SENKEI_BLOCK_COUNT;

constexpr long senkei_block_offset(int strategy, int stage) {
  return SENKEI_MAGIC_SIZE + long{SENKEI_BLOCK_BYTES} * (strategy * EVAL_STAGE_COUNT + stage);
}

// Index of diagram value F[kind][row][column] within a block.
constexpr int senkei_block_index(int kind, int row, int column) { return (kind * 9 + row) * 9 + column; }

// One side's piece-square table, [kind][file - 1][rank - 1].
using senkei_side_table = int[PST_KIND_COUNT][9][9];

// Turns a block (the diagram values as read) into side's orientation:
// side 0 reads F[kind][y - 1][9 - x], side 1 (board turned by 180 degrees)
// reads F[kind][9 - y][x - 1], for file x and rank y.
void senkei_orient_block(int side, const std::int32_t block[SENKEI_BLOCK_INTS], senkei_side_table out);
