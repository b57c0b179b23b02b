// Choosing the side to move's opening strategy at the start of each think:
// kept from the previous move where it still fits, taken from the handicap,
// drawn from the allowed strategies when they decide it, or else read from
// where both sides' kings and rooks stand.
#pragma once

#include "engine/kyokumen.h"

// Rook classes: 0 static rook, 1 ranging rook, 2 central rook.
inline constexpr int ROOK_CLASS_STATIC = 0;
inline constexpr int ROOK_CLASS_RANGING = 1;
inline constexpr int ROOK_CLASS_CENTRAL = 2;
int rook_class(const kyokumen* k, int side);

// The strategy id for the side to move, from its allowed mask (the book may
// have narrowed it), the strategy carried in from the previous move and the
// game options' preferred mask. May draw engine random numbers.
int choose_senkei(const kyokumen* k, int allowed, int current, int preferred);
