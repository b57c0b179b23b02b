/*
 * Builds the silver tables for both sides at the start of a think. setup_silver_tables first
 * copies the stage's constant values into the working tables, turning ranks to each side's view,
 * then walks a rule list and applies the changes of each rule whose strategy and board condition
 * match that side. Conditions and changes are written in side 0's coordinates; the view turns the
 * board for the former and apply turns the squares for the latter.
 */
#include "engine/eval/eval_silver.h"

#include "engine/senkei/senkei.h"
#include "engine/senkei/senkei_view.h"

const int silver_square_stage_table[2][9][9] = {
    {
        {-68, -51, -47, -52, -38, -33, -40, -55, -65},  // file 1
        {-66, -48, -43, -44, -30, -23, -31, -46, -58},
        {-59, -45, -39, -36, -22, -13, -22, -37, -50},
        {-55, -41, -34, -27, -13, -2, -12, -28, -43},
        {-50, -38, -30, -19, -5, 8, -3, -19, -35},  // file 5
        {-55, -41, -34, -27, -13, -2, -12, -28, -43},
        {-59, -45, -39, -36, -22, -13, -22, -37, -50},
        {-56, -48, -43, -44, -30, -23, -31, -46, -58},
        {-68, -51, -47, -52, -38, -33, -40, -55, -65},  // file 9
    },
    {
        {-179, -164, -125, -90, -62, -40, -43, -57, -78},
        {-167, -150, -112, -77, -47, -22, -26, -39, -62},
        {-154, -137, -99, -65, -32, -4, -9, -22, -46},
        {-142, -123, -85, -52, -17, 15, 9, -4, -29},
        {-129, -109, -72, -39, -2, 33, 26, 14, -13},
        {-142, -123, -85, -52, -17, 15, 9, -4, -29},
        {-154, -137, -99, -65, -32, -4, -9, -22, -46},
        {-167, -150, -112, -77, -47, -22, -26, -39, -62},
        {-179, -164, -125, -90, -62, -40, -43, -57, -78},
    },
};

const int silver_pawn_stage_table[9] = {0, 0, 4, 6, 40, 13, 9, 3, 0};

// Working copies, overwritten by each set-up; evaluate_position reads them until the next one.
int silver_square_table[2][10][10];
int silver_pawn_penalty[2][10];

namespace {

// The position in the side's own coordinates, and the stage being set up.
struct view : side_view {
  int stage;
};

bool always(const view&) { return true; }
// Any one of the conditions is enough: the rook on rank 8 of files 1 to 4, the king on (5, 9), or
// a gold on (6, 9) with (4, 9) occupied.
bool shiken_settled(const view& v) {
  for (int f = 1; f <= 4; ++f)
    if (v.has(f, 8, HI)) return true;
  return v.has(5, 9, OU) || (v.has(6, 9, KI) && v.occupied(4, 9));
}
bool hidari_mino_early(const view& v) {
  return v.stage == 0 && (v.has(5, 9, OU) || v.has(5, 8, OU) || (v.has(6, 8, OU) && v.has(4, 9, KI)));
}
// The exact opposite of the early test, so one of the two rules for this strategy applies, never
// both.
bool hidari_mino_later(const view& v) { return !hidari_mino_early(v); }
// Has no later counterpart: once this fails, the strategy leaves the stage's values unchanged.
bool ibiana_early(const view& v) { return v.stage == 0 && (!v.has(9, 9, OU) || !v.occupied(8, 8)); }
bool king_home(const view& v) { return v.has(5, 9, OU); }
bool king_left_home(const view& v) { return !king_home(v); }

enum class op_kind { add, set, add_by_rank };

// One change of the table over files f1..f2 and ranks r1..r2 (side 0's view).
struct silver_op {
  op_kind op;
  int f1, f2, r1, r2;
  int value;
  // Entry 0 is a filler, so that the rank itself is the index.
  int by_rank[10];  // for add_by_rank, by rank 1..9
};

struct silver_rule {
  int senkei;
  bool (*when)(const view&);
  silver_op ops[4];
  int op_count;
};

constexpr silver_op add(int f1, int f2, int r1, int r2, int v) { return {op_kind::add, f1, f2, r1, r2, v, {}}; }
constexpr silver_op add_at(int f, int r, int v) { return add(f, f, r, r, v); }
// Replaces the stage's values, so all squares become equal and the silver's place no longer
// matters.
constexpr silver_op set_all(int v) { return {op_kind::set, 1, 9, 1, 9, v, {}}; }
constexpr silver_op early_advance() { return {op_kind::add_by_rank, 1, 9, 1, 7, 0, {0, -6, -7, -8, -9, -10, -10, -4}}; }

// Rules run from top to bottom and a rule's changes in order, so overlapping adds accumulate: for
// SENKEI_IYAGURA square (3, 7) gets 4 - 4 = 0.
const silver_rule silver_rules[] = {
    {SENKEI_IYAGURA, always, {add(6, 9, 2, 9, -10), add(1, 4, 2, 9, 4), add_at(3, 7, -4)}, 3},
    {SENKEI_KAKUGAWARI, always, {add(6, 9, 2, 9, -10), add(1, 4, 2, 9, 4)}, 2},
    {SENKEI_SHIKEN_MINO, shiken_settled, {set_all(-30)}, 1},
    {SENKEI_FUNAGAKOI_KYUSEN, always, {add(6, 9, 2, 9, -8), add(1, 4, 2, 9, 4)}, 2},
    {SENKEI_HIDARI_MINO, hidari_mino_early, {early_advance(), add_at(5, 7, 4)}, 2},
    {SENKEI_HIDARI_MINO, hidari_mino_later, {add(5, 9, 2, 9, -7), add_at(5, 7, 7), add(1, 4, 2, 9, 4), add_at(4, 6, 5)}, 4},
    {SENKEI_IBIANA, ibiana_early, {early_advance(), add_at(5, 7, 4)}, 2},
    {SENKEI_NAKAZUMAI, king_home, {{op_kind::add_by_rank, 1, 9, 1, 8, 0, {0, -6, -7, -8, -9, -10, -10, -6, -6}}}, 1},
    {SENKEI_NIMAI_UWATE, king_home, {set_all(0)}, 1},
    {SENKEI_NIMAI_UWATE, king_left_home, {{op_kind::add_by_rank, 1, 9, 1, 9, 0, {0, -5, -5, -5, -5, -2, 1, 4, 7, 10}}}, 1},
    {SENKEI_RIKISEN_NAKABISHA, always, {add(7, 7, 5, 7, -6), add_at(8, 7, -4)}, 2},
};

void apply(int side, const silver_op& op) {
  for (int f = op.f1; f <= op.f2; ++f)
    for (int r = op.r1; r <= op.r2; ++r) {
      // Side 1 gets the square turned by half a circle: (3, 7) becomes (7, 3).
      int& entry = side == 0 ? silver_square_table[0][f][r] : silver_square_table[1][10 - f][10 - r];
      switch (op.op) {
        case op_kind::add: entry += op.value; break;
        case op_kind::set: entry = op.value; break;
        case op_kind::add_by_rank: entry += op.by_rank[r]; break;
      }
    }
}

// Counts from the owner's back rank: rank 9 is 0 for side 0 and 8 for side 1.
int own_rank(int side, int r) { return side == 0 ? 9 - r : r - 1; }

}  // namespace

void setup_silver_tables(const kyokumen* k, int stage, const int senkei[2]) {
  const int table = stage == 0 ? 0 : 1;  // the endgame reads neither table
  for (int side = 0; side < 2; ++side)
    for (int r = 1; r <= 9; ++r) {
      // Every entry is rewritten from the constants, so changes made for an earlier think do not
      // pile up.
      for (int f = 1; f <= 9; ++f) silver_square_table[side][f][r] = silver_square_stage_table[table][f - 1][own_rank(side, r)];
      // The rules below change only the square values; this penalty depends on rank alone.
      silver_pawn_penalty[side][r] = silver_pawn_stage_table[own_rank(side, r)];
    }
  for (int side = 0; side < 2; ++side) {
    view v{{k, side}, stage};
    for (const silver_rule& rule : silver_rules)
      if (rule.senkei == senkei[side] && rule.when(v))
        for (int i = 0; i < rule.op_count; ++i) apply(side, rule.ops[i]);
  }
}
