// The compact 32-bit move word of principal variations, killer lists, the
// per-node memory of searched moves and the transposition table's best reply:
// origin (0 for a drop), destination, moving and captured codes and the
// promote flag, so that two words are equal exactly when the moves are.
#pragma once

#include <cstdint>

#include "engine/kyokumen.h"
#include "engine/te.h"

using packed_te = std::int32_t;

// The word of a pass (every bit set except bit 0).
inline constexpr packed_te PACKED_PASS = -2;

// The word of te (PACKED_PASS for a pass).
packed_te pack_te(const te* t);

// Field readers of a word that is not a pass.
inline constexpr int packed_from_x(packed_te w) { return w & 0xf; }
inline constexpr int packed_from_y(packed_te w) { return (w >> 4) & 0xf; }
inline constexpr int packed_to_x(packed_te w) { return (w >> 8) & 0xf; }
inline constexpr int packed_to_y(packed_te w) { return (w >> 12) & 0xf; }
inline constexpr koma_code packed_my_koma(packed_te w) { return static_cast<koma_code>((w >> 16) & 0x7f); }
inline constexpr koma_code packed_his_koma(packed_te w) { return static_cast<koma_code>((w >> 23) & 0x7f); }
inline constexpr int packed_naru(packed_te w) { return (w >> 30) & 1; }

// Decodes w into a te of the current position: the mover's id from the board
// at the origin (a drop: the top id of the kind's hand stack, KOMA_ID_EMPTY
// when the hand holds none), the captured id from the board at the
// destination (KOMA_ID_EMPTY for a drop), codes and promotion from the word.
// Links, flags and marks are cleared. Coordinates outside the board are
// copied as they are and give KOMA_ID_EMPTY ids; te_still_legal rejects them.
void unpack_te(const kyokumen* k, packed_te w, te* out);
