// Tailoring the freshly loaded piece-square tables senkei_pst of both sides to
// the root position of a think: in the opening and middle game each side's
// strategy applies its square rules (senkei_adjust_rules.h); in the endgame
// the side to move's king loses its urge to advance when the ranks in front
// of it are held by the enemy.
#pragma once

#include "engine/kyokumen.h"

// Called by the think after load_senkei_data succeeded and before setup_eval_tables.
void adjust_senkei_pst(const kyokumen* k, int stage, const int strategies[2]);
