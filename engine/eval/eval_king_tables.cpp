/*
 * Builds the own-king and enemy-king tables of stages 1 and 2 at compile time. Each kind starts as
 * two end values and two factor curves; draw multiplies them out into a full table and then lays
 * the given rows over it. pair_of joins the two stages, and the references at the end show the
 * results to the rest of the engine. Before changing a curve, check whether the row in question is
 * given, because the curve has no effect there.
 */
#include "engine/eval/eval_king_tables.h"

namespace {

// A table of one kind is drawn from a shape: value = low + (high - low) *
// row[d] * column[c], both factors between 0 and 1, so that the table spans
// exactly low..high; a few rows are given as they stand and replace the drawn
// ones.
struct kind_shape {
  int low;
  int high;
  double row[KING_TABLE_ROWS];  // d = -8 .. +8
  double column[KING_TABLE_COLUMNS];
};

struct given_row {
  int kind;
  int d;
  int values[KING_TABLE_COLUMNS];
};

// Row shapes, d = -8 .. +8.
//                                -8    -7    -6    -5    -4    -3    -2    -1     0    +1    +2    +3    +4    +5    +6    +7    +8
constexpr double own_guard[] =   {0.00, 0.15, 0.28, 0.42, 0.56, 0.70, 0.88, 0.99, 1.00, 0.97, 0.85, 0.70, 0.55, 0.45, 0.35, 0.28, 0.20};
constexpr double own_tight[] =   {0.00, 0.02, 0.05, 0.10, 0.20, 0.40, 0.70, 0.95, 1.00, 0.95, 0.75, 0.50, 0.30, 0.18, 0.10, 0.05, 0.02};
constexpr double own_knight[] =  {0.00, 0.04, 0.08, 0.15, 0.25, 0.40, 0.60, 0.80, 1.00, 0.95, 0.60, 0.40, 0.25, 0.15, 0.10, 0.05, 0.02};
constexpr double own_lance[] =   {0.00, 0.05, 0.10, 0.18, 0.28, 0.40, 0.55, 0.75, 0.95, 1.00, 0.80, 0.55, 0.35, 0.20, 0.12, 0.06, 0.02};
// Peaks at d = -1, the rank just in front of the own king, since side 0 advances towards rank 1.
constexpr double own_pawn[] =    {0.00, 0.02, 0.05, 0.10, 0.25, 0.55, 0.90, 1.00, 0.60, 0.30, 0.10, 0.05, 0.02, 0.01, 0.00, 0.00, 0.00};
constexpr double own_horse[] =   {0.00, 0.05, 0.12, 0.22, 0.35, 0.50, 0.70, 0.90, 1.00, 1.00, 0.85, 0.65, 0.45, 0.30, 0.18, 0.08, 0.02};
constexpr double attack[] =      {0.00, 0.05, 0.12, 0.22, 0.38, 0.60, 0.85, 1.00, 0.90, 0.70, 0.45, 0.30, 0.20, 0.12, 0.07, 0.03, 0.00};
constexpr double attack_end[] =  {0.00, 0.02, 0.06, 0.15, 0.40, 0.75, 1.00, 0.90, 0.80, 0.60, 0.35, 0.20, 0.10, 0.05, 0.03, 0.01, 0.00};
// Together with knight_jump this peaks at d = -2, c = 1, the squares from which an unpromoted
// knight attacks the king. In stage 1 the entry there is the full 380.
constexpr double attack_knight[] = {0.00, 0.05, 0.10, 0.20, 0.45, 0.80, 1.00, 0.70, 0.45, 0.30, 0.20, 0.12, 0.08, 0.05, 0.03, 0.01, 0.00};
constexpr double attack_pawn[] = {0.00, 0.00, 0.01, 0.03, 0.10, 0.40, 0.80, 1.00, 0.50, 0.20, 0.08, 0.03, 0.01, 0.00, 0.00, 0.00, 0.00};
// Leaves the rank without influence.
constexpr double flat[] =        {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};

// Column shapes, c = 0 .. 8.
constexpr double wide[] =      {1.00, 1.00, 0.99, 0.98, 0.93, 0.78, 0.65, 0.49, 0.44};
// Falls to 0 at eight files, so a drawn entry there is just low. The wide curve keeps 0.44: a
// stage 1 silver level with its own king but eight files away is 510 + 75 = 585.
constexpr double narrow[] =    {1.00, 0.97, 0.85, 0.60, 0.35, 0.18, 0.08, 0.03, 0.00};
constexpr double sharp[] =     {1.00, 0.93, 0.78, 0.57, 0.28, 0.05, 0.01, 0.01, 0.00};
constexpr double knight_jump[] = {0.90, 1.00, 0.85, 0.60, 0.35, 0.20, 0.10, 0.05, 0.00};
constexpr double home_side[] = {1.00, 1.00, 0.90, 0.70, 0.50, 0.35, 0.20, 0.10, 0.00};
// Drops fast: the stage 2 lance at d = -1 is worth 27 on the king's file and 14 one file beside
// it.
constexpr double same_file[] = {1.00, 0.50, 0.20, 0.08, 0.03, 0.01, 0.00, 0.00, 0.00};
constexpr double pawn_wall[] = {1.00, 1.00, 0.85, 0.45, 0.20, 0.08, 0.03, 0.01, 0.00};
constexpr double pawn_aim[] =  {1.00, 0.80, 0.50, 0.25, 0.10, 0.04, 0.02, 0.01, 0.00};

// Curves are taken as references to arrays of fixed length, so one with a missing or extra factor
// does not compile. The loops are needed because an array member cannot be initialised from
// another array.
constexpr kind_shape shape(int low, int high, const double (&row)[KING_TABLE_ROWS], const double (&column)[KING_TABLE_COLUMNS]) {
  kind_shape s{low, high, {}, {}};
  for (int i = 0; i < KING_TABLE_ROWS; ++i) s.row[i] = row[i];
  for (int i = 0; i < KING_TABLE_COLUMNS; ++i) s.column[i] = column[i];
  return s;
}

// [stage 1, stage 2][kind]: gold-like, silver, knight, lance, pawn, horse.
constexpr kind_shape own_shapes[2][KING_TABLE_KIND_COUNT] = {
    {shape(392, 775, own_guard, wide), shape(510, 680, own_guard, wide), shape(112, 350, own_knight, home_side),
     shape(100, 380, own_lance, home_side), shape(3, 98, own_pawn, pawn_wall), shape(1130, 1230, own_horse, narrow)},
    {shape(55, 770, own_tight, narrow), shape(74, 683, own_tight, narrow), shape(10, 420, own_knight, home_side),
     shape(20, 270, own_lance, home_side), shape(2, 128, own_pawn, pawn_wall), shape(1070, 1230, own_horse, narrow)},
};
// The stage 1 lance is 20 everywhere, below the own table's lowest lance value of 100, so
// piece_value, which takes the larger, does not pick it while the lance's own king is on the
// board.
constexpr kind_shape enemy_shapes[2][KING_TABLE_KIND_COUNT] = {
    {shape(430, 770, attack, narrow), shape(508, 680, attack, narrow), shape(108, 380, attack_knight, knight_jump),
     shape(20, 20, flat, narrow), shape(1, 152, attack_pawn, pawn_aim), shape(1130, 1230, attack, narrow)},
    {shape(89, 1100, attack_end, sharp), shape(167, 960, attack_end, sharp), shape(6, 550, attack_knight, knight_jump),
     shape(0, 27, attack_pawn, same_file), shape(2, 182, attack_pawn, pawn_aim), shape(1070, 1290, attack_end, narrow)},
};

// The rows that stand as given: the middle game's own-king gold rows and the
// endgame's enemy-king gold rows next to the king.
constexpr given_row own_given[2][5] = {
    {{0, -2, {730, 730, 715, 700, 690, 640, 610, 580, 560}},
     {0, -1, {770, 770, 770, 765, 750, 690, 640, 580, 561}},
     {0, 0, {775, 775, 772, 770, 750, 690, 640, 580, 562}},
     {0, +1, {765, 765, 765, 765, 750, 690, 640, 580, 562}},
     {0, -8, {400, 399, 398, 397, 396, 395, 394, 393, 392}}},
    {},
};
// The stage without rows must have count 0: its zero-filled entries read as kind 0, d = 0, and
// applying them would set the gold-like values level with the king to 0.
constexpr int own_given_count[2] = {5, 0};
// At d = -2, c = 8 the shape alone would give 89; the given row makes it 98.
constexpr given_row enemy_given[2][4] = {
    {},
    {{0, -3, {845, 785, 720, 560, 340, 130, 99, 98, 97}},
     {0, -2, {1100, 1030, 880, 670, 377, 140, 100, 99, 98}},
     {0, -1, {1000, 965, 865, 605, 365, 130, 100, 99, 98}},
     {0, 0, {890, 860, 790, 525, 350, 110, 99, 98, 97}}},
};
constexpr int enemy_given_count[2] = {0, 4};

// A function cannot return a plain array, so the table travels inside a struct.
struct stage_tables {
  king_stage_table t;
};

// Adding 0.5 before the cast rounds to the nearest whole number, as the product is never negative.
// Stage 1 own silver at d = -3, c = 3: 170 * 0.70 * 0.98 = 116.62, so 510 + 117 = 627.
constexpr stage_tables draw(const kind_shape (&shapes)[KING_TABLE_KIND_COUNT], const given_row* given, int given_count) {
  stage_tables out{};
  for (int kind = 0; kind < KING_TABLE_KIND_COUNT; ++kind) {
    const kind_shape& s = shapes[kind];
    for (int r = 0; r < KING_TABLE_ROWS; ++r)
      for (int c = 0; c < KING_TABLE_COLUMNS; ++c)
        out.t[kind][r][c] = s.low + static_cast<int>((s.high - s.low) * s.row[r] * s.column[c] + 0.5);
  }
  // Must follow the drawing, or the shapes would overwrite the given rows. d = -8 lands in row 0
  // and d = +1 in row 9; a d outside -8..+8 fails to compile, because the tables are constant
  // expressions.
  for (int i = 0; i < given_count; ++i)
    for (int c = 0; c < KING_TABLE_COLUMNS; ++c) out.t[given[i].kind][8 + given[i].d][c] = given[i].values[c];
  return out;
}

constexpr stage_tables own_drawn[2] = {draw(own_shapes[0], own_given[0], own_given_count[0]),
                                       draw(own_shapes[1], own_given[1], own_given_count[1])};
constexpr stage_tables enemy_drawn[2] = {draw(enemy_shapes[0], enemy_given[0], enemy_given_count[0]),
                                         draw(enemy_shapes[1], enemy_given[1], enemy_given_count[1])};

template <typename T>
constexpr void copy_table(const T& from, T& to) {
  for (int k = 0; k < KING_TABLE_KIND_COUNT; ++k)
    for (int r = 0; r < KING_TABLE_ROWS; ++r)
      for (int c = 0; c < KING_TABLE_COLUMNS; ++c) to[k][r][c] = from[k][r][c];
}

struct table_pair {
  king_stage_table t[2];
};
constexpr table_pair pair_of(const stage_tables (&drawn)[2]) {
  table_pair p{};
  copy_table(drawn[0].t, p.t[0]);
  copy_table(drawn[1].t, p.t[1]);
  return p;
}
constexpr table_pair own_pair = pair_of(own_drawn);
constexpr table_pair enemy_pair = pair_of(enemy_drawn);

}  // namespace

// Bound to constants with static storage, so both references stay valid for the whole run.
const king_stage_table (&own_king_stage_table)[2] = own_pair.t;
const king_stage_table (&enemy_king_stage_table)[2] = enemy_pair.t;
