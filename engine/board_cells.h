// Board-cell helpers of the engine's hot loops: the board-index step of each
// direction, and the square index of every cell (negative on the frame), so
// that a walk over cells (16x + y) tests the frame and finds the attack record
// with one load.
#pragma once

#include <cstdint>

#include "engine/kyokumen.h"

// The board-index step of each direction.
inline constexpr int cell_step[DIR_COUNT] = {-16, 1, 16, -1, -15, 17, 15, -17};

// Cells are read from CELL_PAD below cell 0, so that a knight's jump off rank 1
// of file 1 still reads inside the table.
inline constexpr int CELL_PAD = 16;
struct cell_square_table {
  std::int8_t square[CELL_PAD + CELL_COUNT + CELL_PAD] = {};
  constexpr cell_square_table() {
    for (int i = 0; i < CELL_PAD + CELL_COUNT + CELL_PAD; ++i) {
      int cell = i - CELL_PAD;
      int x = cell >= 0 ? cell / 16 : -1, y = cell >= 0 ? cell % 16 : -1;
      square[i] = static_cast<std::int8_t>(on_board(x, y) ? square_index(x, y) : -1);
    }
  }
};
inline constexpr cell_square_table cell_squares;

// The square index of a cell, negative off the board.
inline int square_of_cell(board_cell cell) { return cell_squares.square[cell + CELL_PAD]; }
// The cell of a piece record.
inline board_cell cell_of(const koma_record& r) { return cell_index(r.x, r.y); }
