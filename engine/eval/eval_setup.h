// The per-think set-up of the evaluation's working tables: the king tables
// first, then the silver tables of the positional evaluation.
#pragma once

#include "engine/kyokumen.h"

// Called once per think after the strategy data was loaded and adjusted and
// before the root is evaluated; the think passes eval_stage and Gsenkei.
void setup_eval_tables(const kyokumen* k, int stage, const int senkei[2]);
