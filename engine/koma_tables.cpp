// The piece move table, its steps as board-index offsets, and the x-ray classes, written for sente.
#include "engine/koma_tables.h"

namespace {

constexpr koma_move_entry none = {0, {}, 0, {}};
constexpr koma_move_entry rook = {0, {}, 4, {3, 1, 0, 2}};
constexpr koma_move_entry bishop = {0, {}, 4, {7, 6, 4, 5}};
constexpr koma_move_entry gold = {6, {{0, -1}, {1, -1}, {-1, -1}, {1, 0}, {-1, 0}, {0, 1}}, 0, {}};
constexpr koma_move_entry silver = {5, {{0, -1}, {1, -1}, {-1, -1}, {1, 1}, {-1, 1}}, 0, {}};
constexpr koma_move_entry knight = {2, {{1, -2}, {-1, -2}}, 0, {}};
constexpr koma_move_entry lance = {0, {}, 1, {3}};
constexpr koma_move_entry pawn = {1, {{0, -1}}, 0, {}};
constexpr koma_move_entry king = {8, {{0, -1}, {1, -1}, {-1, -1}, {1, 0}, {-1, 0}, {1, 1}, {-1, 1}, {0, 1}}, 0, {}};
constexpr koma_move_entry dragon = {4, {{1, -1}, {-1, -1}, {-1, 1}, {1, 1}}, 4, {3, 1, 0, 2}};
constexpr koma_move_entry horse = {4, {{0, -1}, {1, 0}, {-1, 0}, {0, 1}}, 4, {7, 6, 4, 5}};

}  // namespace

constexpr koma_move_entry koma_moves[KOMA_TABLE_SIZE] = {
    none, rook,   bishop, gold, silver, knight, lance, pawn,  // 0x00..0x07
    king, none,   none,   none, none,   none,   none,  none,  // 0x08..0x0f
    none, dragon, horse,  none, gold,   gold,   gold,  gold,  // 0x10..0x17
    none, none,   none,   none, none,   none,   none,  none,  // 0x18..0x1f
};

namespace {

constexpr koma_step_table make_step_offsets() {
  koma_step_table table = {};
  for (int side = 0; side < 2; ++side) {
    int sign = side == SENTE ? 1 : -1;
    for (int code = 0; code < KOMA_TABLE_SIZE; ++code) {
      const koma_move_entry& moves = koma_moves[code];
      koma_step_cells& out = table.cells[side][code];
      out.count = static_cast<std::int8_t>(moves.step_count);
      for (int i = moves.step_count - 1, n = 0; i >= 0; --i, ++n)
        out.offset[n] = static_cast<std::int8_t>(sign * (16 * moves.steps[i].dx + moves.steps[i].dy));
    }
  }
  return table;
}

}  // namespace

constexpr koma_step_table koma_step_offsets = make_step_offsets();

// Columns by piece code 0x00..0x17 (the rest 0); rows by direction relative to
// the owner: 0 (-1,0) and 2 (+1,0) sideways, 1 back, 3 forward, 4 and 5
// diagonally back, 6 and 7 diagonally forward.
//                                     -  HI KA KI GI KE KY FU OU  -  -  -  -  -  -  -  -  RY UM  - NG NK NY TO
const std::uint8_t xray_class[DIR_COUNT][KOMA_TABLE_SIZE] = {
    /* 0 sideways        */ {0, 2, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 1, 0, 1, 1, 1, 1},
    /* 1 back            */ {0, 2, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 1, 0, 1, 1, 1, 1},
    /* 2 sideways        */ {0, 2, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 1, 0, 1, 1, 1, 1},
    /* 3 forward         */ {0, 2, 0, 1, 1, 0, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 1, 0, 1, 1, 1, 1},
    /* 4 diagonally back */ {0, 0, 2, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 0, 0, 0, 0, 0},
    /* 5 diagonally back */ {0, 0, 2, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 0, 0, 0, 0, 0},
    /* 6 diag. forward   */ {0, 0, 2, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 0, 1, 1, 1, 1},
    /* 7 diag. forward   */ {0, 0, 2, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 0, 1, 1, 1, 1},
};
