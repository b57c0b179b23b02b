// How far a game has progressed (srate 0..45, from the pieces in hand and the
// pieces that have advanced or promoted) and the evaluation stage it gives,
// set once per think before anything is evaluated.
#pragma once

#include "engine/kyokumen.h"

// The stage of the current think: 0 opening, 1 middle game, 2 endgame.
extern int eval_stage;

// srate of the position; senkei[side to move] 2 (角換わり) or 10 (中住まい)
// leaves the bishops in hand uncounted.
int calc_srate(const kyokumen* k, const int senkei[2]);
// stage_by_srate[srate / 3].
int eval_stage_of_srate(int srate);
