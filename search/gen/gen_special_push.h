// The fallback of the staged search's EVADE stage: the pawn that the side moved
// last pushes on and captures the enemy piece in front of it.
#pragma once

#include "engine/kyokumen.h"
#include "engine/te.h"

// Writes the push into out[0] (its next null) and returns 1 when own_prev's
// piece is still an unpromoted pawn on own_prev's destination file with an
// enemy piece in front of the destination; otherwise writes nothing and
// returns 0. own_prev may be a drop.
int pawn_push_te(const kyokumen* k, const te* own_prev, te* out);
