// Perft through the game model's own rules: the pseudo-legal moves of
// Banmen::GenMoves, less those that leave the mover's king attacked and the
// pawn drops that give mate. The counts compare with other shogi programs.
#pragma once

#include <cstdint>

#include "model/banmen.h"

// Leaf count at `depth` plies below the position (1 at depth 0). The position
// is played on and given back as it was.
uint64_t model_perft(Banmen& position, int depth);

// Whether a generated pseudo-legal move is legal: it leaves the mover's king
// unattacked and is no pawn-drop mate. Plays it on `position`, and keeps it
// played only when the answer is true.
bool play_if_legal(Banmen& position, const Sashite& move);

