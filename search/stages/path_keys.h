// Rook-file keys on the search path: at ply 3 the staged search enters the
// position itself and the positions its rooks would reach along a file facing
// an enemy pawn, so that a later repetition of them is recognised. Also the
// search-path marks: the table count at which each of the plies 1 to 4 starts.
#pragma once

#include <cstdint>

#include "engine/hash_key.h"
#include "engine/kyokumen.h"

// The plies 1..4 that have a search-path mark: think_state.search_path_mark[p]
// (search/think_state.h) is the search-path table count that the pushes of
// ply p are popped back to. The think sets all four after pushing the root keys.
inline constexpr int SEARCH_PATH_MARK_PLIES = 4;

// Pops the table back to the mark of ply p, pushes key (flag 1) and the keys of
// the side's rook moves along files that face an enemy pawn (flag 0), all with
// ply p, then sets the marks of plies p + 1 to 4 to path_count. Pushes the full
// table refuses are ignored.
void push_rook_file_keys(const kyokumen* k, const kyokumen_key_t* key, int p);
