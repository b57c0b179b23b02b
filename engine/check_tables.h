// Constant tables of the check generator: the source squares around the enemy
// king from which a stepping piece can move to give check, the check class of
// each stepping piece, and the ranging piece codes of the line passes.
// Offsets are written for sente attacking (negate them for gote), x toward
// file 9 and y toward rank 9, relative to the enemy king.
#pragma once

#include "engine/kyokumen.h"

// Check classes of stepping pieces (check_class_of_code).
inline constexpr int CHECK_CLASS_GOLD = 0;    // gold and the promoted silver, knight, lance, pawn
inline constexpr int CHECK_CLASS_SILVER = 1;
inline constexpr int CHECK_CLASS_KNIGHT = 2;
inline constexpr int CHECK_CLASS_PAWN = 3;
inline constexpr int CHECK_CLASS_NONE = 4;
// By code & 0x9f.
int check_class_of_code(koma_code code);

// Columns of a source row.
enum check_source_column {
  COLUMN_GOLD,
  COLUMN_SILVER_PROMOTING,
  COLUMN_SILVER,
  COLUMN_KNIGHT_PROMOTING,
  COLUMN_KNIGHT,
  COLUMN_PAWN_PROMOTING,
  COLUMN_PAWN,
  COLUMN_COUNT
};

struct check_destinations {
  int count;
  dir_step to[3];
};

struct check_source_row {
  dir_step source;
  check_destinations column[COLUMN_COUNT];
};

inline constexpr int CHECK_SOURCE_ROWS = 31;
extern const check_source_row check_source_table[CHECK_SOURCE_ROWS];

// The columns a piece of a check class uses: with promotion (-1 for none) and without.
struct check_columns {
  int promoting;
  int plain;
};
inline constexpr check_columns columns_of_class[4] = {
    {-1, COLUMN_GOLD},
    {COLUMN_SILVER_PROMOTING, COLUMN_SILVER},
    {COLUMN_KNIGHT_PROMOTING, COLUMN_KNIGHT},
    {COLUMN_PAWN_PROMOTING, COLUMN_PAWN},
};

// The ranging passes: the code whose moves reach the king, and which attackers may play it.
enum check_line_filter { FILTER_ROOK, FILTER_BISHOP, FILTER_LANCE };
struct check_line_kind {
  koma_code code;
  check_line_filter filter;
};
inline constexpr check_line_kind check_line_kinds[4] = {
    {RY, FILTER_ROOK}, {UM, FILTER_BISHOP}, {NY, FILTER_LANCE}, {KY, FILTER_LANCE}};
// True when an attacker's code passes the filter.
inline constexpr bool passes_line_filter(koma_code code, check_line_filter filter) {
  int piece = code & PIECE_MASK;
  switch (filter) {
    case FILTER_ROOK: return piece == HI || piece == RY;
    case FILTER_BISHOP: return piece == KA || piece == UM;
    case FILTER_LANCE: return piece == KY;
  }
  return false;
}

// The direction of a one-cell step (dx, dy), DIR_NONE for a knight's step.
inline constexpr int step_dir(int dx, int dy) {
  if (dy > 1 || dy < -1 || dx > 1 || dx < -1) return DIR_NONE;
  return dir_of_sign(dx, dy);
}
