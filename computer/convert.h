// Translation between the game model's positions and moves (Banmen, Sashite,
// KifuNode) and the engine's (kyokumen, te, packed words), used by the
// computer player only: piece codes both ways, an engine position from a
// board image, history entries back into te for taking them back, the think's packed moves, the result Sashite, and the predicted
// reply packed into one 32-bit word (yosoku) that the record keeps.
// Engine side only: not to be included next to the game model's headers.
#pragma once

#include <cstdint>

#include "computer/computer_request.h"
#include "engine/kyokumen.h"
#include "engine/te.h"
#include "model/sashite.h"
#include "search/packed_te.h"

// Game-model piece code -> engine koma_code (0 for empty and the unused type 13).
koma_code type_to_koma(Koma code);
// Engine koma_code -> game-model piece code (0 for anything that is no piece).
Koma koma_to_type(koma_code code);

// Builds `position` from a 176-byte board image with `side` to move. 0, or -1
// (the position half built) when the image holds more pieces of a kind than
// the set has, two kings of one side, or a code that is no piece.
int kyokumen_from_banmen(kyokumen* position, const uint8_t board[176], int side);

// Takes the entry's move back on the position after it (undo_te); the te used
// is left in *out. 0, or -1 (position untouched) when the entry does not fit
// the position (nothing of the mover on the destination, a capture whose
// piece is not in the mover's hand, squares off the board).
int te_from_history_move(kyokumen* position, const history_move* entry, te* out);

// The te of a think's packed move on the position before it (a pass for -2).
void te_from_packed(const kyokumen* position, packed_te word, te* out);
// The result Sashite of a te made by side `side` (kind 0; piece and captured
// left 0 for the front end to complete).
Sashite sashite_from_te(const te& move, int side);

// The predicted-reply word of the variation's second move `reply`, read on
// the position after the chosen move (the replying side to move); 0 for a pass.
uint32_t pack_yosoku(const kyokumen* after_move, packed_te reply);
