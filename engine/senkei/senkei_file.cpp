/*
 * Copies a block's diagrams into a table by file and rank: square (7, 6) comes from row 5, column
 * 2 for side 0 and row 3, column 6 for side 1.
 */
#include "engine/senkei/senkei_file.h"

void senkei_orient_block(int side, const std::int32_t block[SENKEI_BLOCK_INTS], senkei_side_table out) {
  for (int kind = 0; kind < PST_KIND_COUNT; ++kind) {
    for (int x = 1; x <= 9; ++x) {
      for (int y = 1; y <= 9; ++y) {
        int index = side == 0 ? senkei_block_index(kind, y - 1, 9 - x) : senkei_block_index(kind, 9 - y, x - 1);
        out[kind][x - 1][y - 1] = block[index];
      }
    }
  }
}
