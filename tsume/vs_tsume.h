// The versus-mate move choice: in a mate problem played out move by move, the
// computer attacks with the first move of the deep search's mate, or defends
// with an evasion after which no mate exists, else the one with the longest mate.
#pragma once

#include "engine/kyokumen.h"
#include "engine/te.h"

// Chooses the move of the side to move into *out (from_x -1: no move).
// Returns 1 when the side to attack has no king on the board, else 0.
int taisen_te(kyokumen* k, te* out, int limitd);
// Moves the capturing moves of a linked list to its front; returns the new head.
te* captures_first(te* list);
