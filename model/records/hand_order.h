// The order in which KIF and ZPX list the pieces of a hand: rook first, down
// to pawn.
#pragma once

#include "model/koma.h"

inline constexpr int kHandOrderRookFirst[7] = {kHisha, kKaku, kKin, kGin, kKei, kKyo, kFu};
