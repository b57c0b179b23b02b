// Check generation for the side to move, found from the enemy king outward
// through the attack tables (no move is made), with the check class of each te
// in te_flags; classification of a single te; and a fast test whether a check
// exists.
#pragma once

#include <cstdint>

#include "engine/kyokumen.h"
#include "engine/te.h"

// Check classes (te_flags of gen_oute, result of oute_kind).
inline constexpr std::uint16_t OUTE_NONE = 0;
inline constexpr std::uint16_t OUTE_DIRECT = 0x01;      // board move, or a drop at distance 1 or 2
inline constexpr std::uint16_t OUTE_DROP_FAR = 0x08;    // | (d - 1): ranging drop at distance d >= 3
inline constexpr std::uint16_t OUTE_TWIN = 0x20;        // a promotion twin is in the same list
inline constexpr std::uint16_t OUTE_DISCOVERED = 0x40;  // | (d - 1): d the distance to the uncovered ranger
inline constexpr std::uint16_t OUTE_DOUBLE = 0xc0;      // | direct bits: direct and discovered

// Position in the list being built of each board move already generated, by
// ((fx-1)*9 + fy-1) * 81 + (tx-1)*9 + ty-1 and naru; -1 between calls.
extern std::int32_t te_index[81 * 81][2];
void clear_te_index();

// Every check of the side to move (the side to move must not be in check).
// Writes at most capacity te into array; returns the linked list (null when
// empty) and its length in *count.
te* gen_oute(const kyokumen* k, int* count, te* array, int capacity);
// The evasions of the side to move (in check) that also check the enemy king.
te* gen_gyaku_oute(const kyokumen* k, int* count, te* array, int capacity);
// The check class the te (not yet made) gives the king on (kx, ky), with the te's own 0x20 bit.
int oute_kind(const kyokumen* k, const te* t, int kx, int ky);
// 1 when the te (not yet made) checks the king on (kx, ky) directly or by discovery.
int is_oute_te(const kyokumen* k, const te* t, int kx, int ky);
// 1 when the side to move has a check (lenient: no pin or king-safety tests).
int has_oute(const kyokumen* k);
