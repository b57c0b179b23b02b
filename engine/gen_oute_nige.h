// Check evasions of the side to move: the full generator with categories and
// counters (mate solvers), the exact and the lenient existence tests, and the
// game search's pruned generator. All expect the side to move to be in check.
#pragma once

#include <cstdint>

#include "engine/kyokumen.h"
#include "engine/te.h"

// Evasion categories (te_flags of gen_oute_nige).
inline constexpr std::uint16_t NIGE_KING = 0x01;     // king move
inline constexpr std::uint16_t NIGE_CAPTURE = 0x02;  // capture of the checker
inline constexpr std::uint16_t NIGE_DROP = 0x08;     // | (i - 1): interposing drop on the i-th square
inline constexpr std::uint16_t NIGE_MOVE = 0x10;     // | (i - 1): interposing board move on the i-th square
inline constexpr std::uint16_t NIGE_TWIN = 0x20;     // promotion pair

// Counters of the last gen_oute_nige call ([0] all, [i] on the i-th square).
extern std::int32_t evasion_king_count;
extern std::int32_t evasion_capture_count;
extern std::int32_t evasion_drop_count[8];
extern std::int32_t evasion_move_count[8];

// The eight king steps in evasion order, for both sides.
inline constexpr dir_step king_steps[8] = {{0, -1}, {1, -1}, {-1, -1}, {1, 0},
                                           {-1, 0}, {1, 1},  {-1, 1},  {0, 1}};

// All evasions, with categories and counters; at most capacity te written.
te* gen_oute_nige(const kyokumen* k, int* count, te* array, int capacity);
// 1 when an evasion exists (exact rules).
int has_oute_nige(const kyokumen* k);
// 1 when an evasion exists by the lenient rules (no last-rank drop or promotion tests).
int has_oute_nige_quick(const kyokumen* k);
// The search's evasions: captures first, defended interpositions, then king
// steps; pruned non-promotions; restricted by exchange_target when it is set.
te* gen_oute_nige_search(const kyokumen* k, int* count, te* array, int capacity);
