// Making and unmaking a move on the engine position. Both keep every attack
// record, the nearest-piece table, hands, hand stacks and pawn files exact;
// undo_te restores the record as it was, attacker order included. With track
// set, do_te records the attack changes of the move for ply search_ply
// (kiki_change.h) and advances it; undo_te steps it back.
#pragma once

#include "engine/kyokumen.h"
#include "engine/te.h"

void do_te(kyokumen* k, const te* t, int track);
void undo_te(kyokumen* k, const te* t, int track);
