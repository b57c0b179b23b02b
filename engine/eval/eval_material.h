// The material evaluation: every piece's value (its fixed value in the
// opening, its king-relative value from the middle game on) plus its
// strategy piece-square entry, the values of the pieces in hand less the
// penalty for holding many; computed in full for the root of a think and
// carried down the search one move at a time.
#pragma once

#include "engine/kyokumen.h"
#include "engine/te.h"

// The squares of both kings; x is 0 or below for a king that is not on the board.
struct king_squares {
  int x[2];
  int y[2];
};
king_squares king_squares_of(const kyokumen* k);

// value(s, c, x, y): koma_value in stage 0 or for pieces without a king
// table, else the larger of its own-king and enemy-king table entries. A
// missing king's table counts as koma_value.
int piece_value(int side, int code, int x, int y, const king_squares& kings);
// senkei_pst of the piece on (x, y).
int piece_pst(int side, int code, int x, int y);
// The worth of side's hand: the values of its pieces less the excess penalty.
int hand_worth(const kyokumen* k, int side);

// S(0) - S(1) under the current eval_stage and tables: positive favours sente.
int evaluate_static(const kyokumen* k);
// The evaluation after t, given `current` before it: for a te already made on k ...
int eval_te_after(const te* t, const kyokumen* k, int current);
// ... and for a te not yet made on k. Both give the same number.
int eval_te_before(const kyokumen* k, const te* t, int current);
