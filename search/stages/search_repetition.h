// The repetition rules of the search line, shared by the staged and the deep
// search: a position met again on the search path within the cycle of the
// current line is a loss, a win or a draw for the side that moved into it,
// depending on passes and perpetual checks inside the cycle.
#pragma once

#include "engine/hash_key.h"

enum class path_repetition {
  none,  // no rule applies: search the move
  loss,  // the mover loses (worst score)
  win,   // the mover wins (best score, the search returns at once)
  draw,  // the draw rule
};

// The verdict for the move just made at ply p (3 <= p <= 9, else none) into
// the position with key; o_in_check: the opponent is in check now;
// m_was_in_check: the mover was in check before its move. path_te[..p - 1]
// holds the line.
path_repetition path_repetition_verdict(const kyokumen_key_t* key, int p, bool o_in_check, bool m_was_in_check);
