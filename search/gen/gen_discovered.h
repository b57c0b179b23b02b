// The discovered-attack generator of the staged search's AKI stage: moves of a
// piece standing in the line of one of the side's own ranging pieces (rook or
// dragon, bishop or horse, unpromoted lance) that uncover that piece's attack
// on a valuable or weakly defended enemy piece behind it. Also the test of the
// squares the last tracked move changed, which the generator's exchange filter
// uses. Nothing is moved and nothing is allocated.
#pragma once

#include "engine/kyokumen.h"
#include "engine/te.h"

// The te of the side to move's discovered attacks, written into out (at most
// capacity te) and linked in order; *count_out receives their number. Returns
// the first te, or null when there is none. R is the remaining depth, passed
// on to the exchange filter (reaches_marked_square) while an exchange target
// is set. A move that uncovers two lines is written twice.
te* gen_aki_te(const kyokumen* k, int* count_out, int R, te* out, int capacity = 256);

// 1 when (x, y) is on the change list of ply search_ply - 1 (the squares the
// tracked move just made changed), else 0.
int is_marked_square(int x, int y);
