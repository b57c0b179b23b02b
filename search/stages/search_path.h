// The moves of the search line being searched, one slot per ply, with the
// two flags the search keeps for each, and the current ply. Engine-style
// globals of the computer thread: the think resets them, every search call
// restores the slot and ply it changed.
#pragma once

#include <cstdint>

#include "engine/te.h"

inline constexpr int PATH_TE_SLOTS = 64;

struct path_te_slot {
  te move;                  // from file -1 (and to file -1): the empty slot
  std::int32_t in_check;    // the mover was in check when it made the move
  std::int32_t exchange;    // the move started an exchange worth following
};

// The slots themselves (think_state.path_te) and the current ply
// (think_state.cur_ply) are members of the think's state, search/think_state.h.

// A te standing for "no move" (from and to file -1), as the empty slot holds.
te no_move_te();
// Writes the empty slot into every slot and sets cur_ply to 1.
void clear_search_path();
// True for a slot or te that holds no move.
inline bool is_no_move(const te& t) { return t.from_x == -1; }
