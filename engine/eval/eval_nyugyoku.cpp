/*
 * Tests whether the side to move can declare by king entry: its king must stand unattacked in the
 * two farthest ranks with ten or more other pieces in the farthest four, and the points of those
 * pieces and the hand then decide the result.
 */
#include "engine/eval/eval_nyugyoku.h"

namespace {

// Declaration points of a piece: 5 for a rook or bishop (promoted or not), 1 for any other but the king.
int points_of(int kind) { return kind == HI || kind == KA ? 5 : kind == OU ? 0 : 1; }

bool in_zone_ranks(int side, int y, int depth) { return side == SENTE ? y <= depth : y >= 10 - depth; }

}  // namespace

int check_nyugyoku_declare(const kyokumen* k) {
  const int m = k->teban;
  const koma_record& king = k->koma[m];
  if (king.x <= 0 || !in_zone_ranks(m, king.y, 2)) return NYUGYOKU_NONE;
  if (kiki_at(k, king.x, king.y).total_count[m ^ 1] != 0) return NYUGYOKU_NONE;

  int points = 0;
  // Pieces in hand add points but do not count towards the ten.
  for (int kind = HI; kind <= FU; ++kind) points += points_of(kind) * k->mochigoma[m][kind];
  int pieces = 0;
  for (int id = 0; id < KOMA_ID_PIECES; ++id) {
    const koma_record& p = k->koma[id];
    if (p.x <= 0 || side_of(p.code) != m || !in_zone_ranks(m, p.y, 4)) continue;
    int kind = p.code & KIND_MASK;
    if (kind == OU) continue;
    points += points_of(kind);
    ++pieces;
  }
  if (pieces < 10) return NYUGYOKU_NONE;
  if (points >= 31) return NYUGYOKU_DECLARE;
  if (points >= 24) return NYUGYOKU_LOWER;
  return NYUGYOKU_NONE;
}
