// The exchange-mode filter of the game search: does a move bear on a square that
// the previous move changed (the change list of ply search_ply - 1), or on the
// exchange key exchange_target.
#pragma once

#include <cstdint>

#include "engine/kyokumen.h"

// The exchange key (0 when exchange mode is off): bits 0-3/4-7 file and rank of
// the first square, 8-11/12-15 of the second, 16-23 a piece code (& 0x9f),
// 24-31 a file. Set by the search; 0 until then.
extern std::uint32_t exchange_target;

// 1 when the move of piece id to (x, y) (a drop when is_drop; promoting when
// naru) bears on the marked squares or the exchange key; depth is the caller's
// remaining search depth (0 from the evasion generator).
int reaches_marked_square(const kyokumen* k, int id, int naru, int is_drop, int x, int y, int depth);
