// The versus-mate move choice: in a mate problem played out move by move, the
// computer attacks with the first move of the deep search's mate, or defends
// with an evasion after which no mate exists, else the one with the longest mate.
#pragma once

#include "engine/kyokumen.h"
#include "engine/te.h"

// What taisen_te did.
enum class vs_tsume_result : int {
  chosen = 0,   // *out holds the move, or from_x -1 when there is none
  no_king = 1,  // the side to attack has no king on the board
};

// Chooses the move of the side to move into *out (from_x -1: no move).
vs_tsume_result taisen_te(kyokumen* k, te* out, int limitd);
// Moves the capturing moves of a linked list to its front; returns the new head.
te* captures_first(te* list);
