/*
 * Measures progress by adding points for pieces in hand, promoted pieces and pieces in the enemy's
 * camp, then maps the capped sum to a stage.
 */
#include "engine/eval/eval_progress.h"

#include "engine/eval/eval_tables.h"
#include "engine/koma_tables.h"
#include "engine/senkei/senkei.h"

int eval_stage;

namespace {

// An unpromoted pawn that has reached the enemy's camp, or stands right
// behind another pawn (pawns facing each other or stacked on the file).
bool advanced_pawn(const kyokumen* k, const koma_record& p) {
  int side = side_of(p.code);
  if (in_zone(side, p.y)) return true;
  int ahead = p.y + forward_dy[side];
  return (code_at(k, p.x, ahead) & PIECE_MASK) == FU;
}

}  // namespace

int calc_srate(const kyokumen* k, const int senkei[2]) {
  int a = 0, pawns = 0, bishops = 0;
  for (int side = 0; side < 2; ++side) {
    const std::uint8_t* hand = k->mochigoma[side];
    // Each of these counts 3 in hand, a bishop 1 and a pawn one half.
    a += 3 * (hand[HI] + hand[KI] + hand[GI] + hand[KE] + hand[KY]);
    bishops += hand[KA];
    pawns += hand[FU];
  }
  int mover_senkei = senkei[k->teban];
  if (mover_senkei == SENKEI_KAKUGAWARI || mover_senkei == SENKEI_NAKAZUMAI) bishops = 0;

  int board = 0;
  for (int id = 0; id < KOMA_ID_PIECES; ++id) {
    const koma_record& p = k->koma[id];
    if (p.x <= 0) continue;
    int side = side_of(p.code);
    int piece = p.code & PIECE_MASK;
    // A pawn in the enemy's camp counts twice: here toward the halved pawn total and again below
    // as a board point.
    if (piece == FU && advanced_pawn(k, p)) ++pawns;
    if (p.code & NARI)
      board += 3;
    else if (in_zone(side, p.y))
      board += piece == FU ? 1 : 3;
  }
  // Integer division drops an odd pawn: five pawns add 2.
  int srate = a + bishops + pawns / 2 + board;
  return srate < SRATE_MAX ? srate : SRATE_MAX;
}

int eval_stage_of_srate(int srate) {
  // Clamping keeps the index within 0 to 15, as 45 / 3 = 15.
  if (srate < 0) srate = 0;
  if (srate > SRATE_MAX) srate = SRATE_MAX;
  return stage_by_srate[srate / 3];
}
