// The threatened-square test shared by the EVADE and SDEFENSE stages: did the
// opponent's last move (the attack changes tracked at ply search_ply - 1) put
// the square of the side to move in danger of a winning capture?
#pragma once

#include "engine/kyokumen.h"

// 1 when (x, y) is threatened for the side to move: it holds no enemy piece
// (when empty it lies in the side's own camp), the opponent attacks it, the
// last move worsened its attack balance for the side and the opponent's
// exchange on it is worth at least 100. 0 when no move has been tracked.
int is_threatened_square(const kyokumen* k, int x, int y);
