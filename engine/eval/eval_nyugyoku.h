// The entering-king declaration test: may the side to move declare a win
// because its king has entered the enemy's camp with enough pieces around it?
#pragma once

#include "engine/kyokumen.h"

inline constexpr int NYUGYOKU_NONE = 0;
inline constexpr int NYUGYOKU_LOWER = 1;    // 24 to 30 points
inline constexpr int NYUGYOKU_DECLARE = 2;  // 31 points or more: a win

// 2 when the side to move may declare, 1 for the lower band of points, 0 otherwise.
int check_nyugyoku_declare(const kyokumen* k);
