/*
 * Prepares the king-relative values for one think in a fixed order: copy the stage's tables for
 * both sides, measure the shelter of the king to move, then shrink that side's own-king values
 * and, in stage 2, cap its king's square values. The tables are global working copies, so this has
 * to run before positions are evaluated in stage 1 or 2. Scaling and capping work in place; the
 * king tables are copied afresh on each such run, but the cap in senkei_pst stays until that table
 * is filled again.
 */
#include "engine/eval/eval_king_setup.h"

#include <cstdlib>
#include <cstring>

#include "engine/koma_tables.h"
#include "engine/senkei/senkei.h"

int own_king_table[2][KING_TABLE_KIND_COUNT][KING_TABLE_ROWS][KING_TABLE_COLUMNS];
int enemy_king_table[2][KING_TABLE_KIND_COUNT][KING_TABLE_ROWS][KING_TABLE_COLUMNS];

namespace {

// By rank offset (4 ahead .. 2 behind) and file distance 0..2, in thousandths.
constexpr int shelter_weight[7][3] = {
    {680, 650, 600}, {750, 720, 650}, {800, 800, 700}, {1000, 1000, 850},
    {1000, 900, 800}, {800, 800, 700}, {500, 500, 500},
};

// By code (owner bits cleared).
constexpr int shelter_factor[EVAL_CODE_COUNT] = {0, 1, 1, 3, 3, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0,
                                                 0, 2, 3, 0, 3, 3, 3, 3, 0, 0, 0, 0, 0, 0, 0, 0};

// Kinds whose own-king values shrink with a sheltered king: gold-like, silver, pawn, horse.
constexpr bool scaled_kind[KING_TABLE_KIND_COUNT] = {true, true, false, false, true, true};

constexpr int ADVANCE_STEP = 70;

void copy_stage_tables(int stage) {
  const king_stage_table& own = own_king_stage_table[stage - 1];
  const king_stage_table& enemy = enemy_king_stage_table[stage - 1];
  std::memcpy(own_king_table[0], own, sizeof own);
  std::memcpy(enemy_king_table[0], enemy, sizeof enemy);
  for (int kind = 0; kind < KING_TABLE_KIND_COUNT; ++kind)
    for (int r = 0; r < KING_TABLE_ROWS; ++r)
      for (int c = 0; c < KING_TABLE_COLUMNS; ++c) {
        // Side 1 faces the other way, so its rank offset changes sign. A piece one rank in front
        // of side 0's king reads row 7, one in front of side 1's king row 9, and both find the
        // same value.
        own_king_table[1][kind][r][c] = own[kind][KING_TABLE_ROWS - 1 - r][c];
        enemy_king_table[1][kind][r][c] = enemy[kind][KING_TABLE_ROWS - 1 - r][c];
      }
}

void scale_own_table(int side, double scale) {
  for (int kind = 0; kind < KING_TABLE_KIND_COUNT; ++kind) {
    if (!scaled_kind[kind]) continue;
    // The cast drops the fraction: 775 * 0.75 = 581.25 becomes 581. piece_value takes the larger
    // of the two tables' entries, so a lower own value lets the enemy-king value win more often.
    for (auto& row : own_king_table[side][kind])
      for (int& v : row) v = static_cast<int>(v * scale);
  }
}

// In senkei_pst, no square in front of the king is worth more than its own
// square plus 70 a rank.
void cap_king_advance(const kyokumen* k, int side) {
  const koma_record& king = k->koma[side];
  int (&table)[9][9] = senkei_pst[side][PST_OU];
  const int base = table[king.x - 1][king.y - 1];
  const int e = forward_dy[side];
  for (int r = king.y + e; r >= 1 && r <= 9; r += e) {
    // Two ranks ahead the cap is base + 140. The king's own rank and those behind it keep their
    // values.
    int cap = base + ADVANCE_STEP * std::abs(r - king.y);
    for (int f = 1; f <= 9; ++f)
      if (table[f - 1][r - 1] > cap) table[f - 1][r - 1] = cap;
  }
}

}  // namespace

int king_shelter(const kyokumen* k, int side) {
  const koma_record& king = k->koma[side];
  if (king.x <= 0) return 0;
  const int e = forward_dy[side];
  const int other = side ^ 1;
  int total = 0;
  for (int ahead = 4; ahead >= -2; --ahead) {
    int y = king.y + ahead * e;
    for (int x = king.x - 2; x <= king.x + 2; ++x) {
      int w = shelter_weight[4 - ahead][std::abs(x - king.x)];
      if (!on_board(x, y)) {
        total += w / 2;
        continue;
      }
      koma_code code = code_at(k, x, y);
      const kiki_record& kiki = kiki_at(k, x, y);
      if (code != KomaNASHI && owned_by(code, side))
        total += shelter_factor[code & PIECE_MASK] * w;
      else if (code == KomaNASHI && kiki.direct_count[side] > 0 && kiki.direct_count[other] == 0)
        total += w / 2;
      // Comes on top of what the square gave: an attacked own piece of factor 1 nets 0, one of
      // factor 3 keeps 2 * w, and an attacked empty square costs w.
      if (kiki.direct_count[other] > 0) total -= w;
    }
  }
  if (in_zone(side, king.y)) total += 5000;      // in the enemy's camp
  if (in_zone(side ^ 1, king.y)) total -= 5000;  // in its own
  return total;
}

// The limits are strict: exactly 20000 gives 0.85.
double shelter_scale(int shelter_milli) {
  if (shelter_milli > 20000) return 0.75;
  if (shelter_milli > 16000) return 0.85;
  if (shelter_milli > 14000) return 0.9;
  return 1.0;
}

void setup_king_tables(const kyokumen* k, int stage) {
  if (stage < 1 || stage > 2) return;
  copy_stage_tables(stage);
  const int m = k->teban;
  if (k->koma[m].x <= 0) return;  // no king to shelter (a mate-problem position)
  int shelter = king_shelter(k, m);
  double scale = shelter_scale(shelter);
  if (scale != 1.0) scale_own_table(m, scale);
  if (stage == 2 && shelter > 16000) cap_king_advance(k, m);
}
