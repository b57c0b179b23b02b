// Whether a side's king is attacked: the own-king test that the legality
// filter and the game search share.
#pragma once

#include "engine/kyokumen.h"

// 1 when side's king stands on the board and the other side attacks it directly.
bool king_attacked(const kyokumen* k, int side);
