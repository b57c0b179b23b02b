// General move generators: every move of the side to move by the move rules
// (pseudo-legal: own-king safety is not tested, except that the king does not
// step onto a square the opponent attacks directly), and the moves of one piece.
#pragma once

#include "engine/kyokumen.h"
#include "engine/te.h"

// Drops, then board moves; at most capacity te written; returns the linked
// list (null when empty) and its length in *count.
te* gen_all_te(const kyokumen* k, int* count, te* array, int capacity);
// The moves of the piece on (x, y) when it belongs to the side to move, written
// unlinked from array[0]; returns their number (0 for any other square).
int gen_piece_te(const kyokumen* k, int x, int y, te* array, int capacity);
