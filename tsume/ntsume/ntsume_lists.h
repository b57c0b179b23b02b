// Operations on one node's move lists that the search core and the replays
// share: stepping from one evasion to the next across the evasion groups,
// taking a move out with its counts, bringing back the deferred
// non-promoting twin of a promoting move, and re-opening deferred moves along
// the path when a pawn-drop mate is met.
#pragma once

#include "engine/te.h"
#include "tsume/ntsume/ntsume_node.h"

// The next evasion to look at after t: the following king move; after a
// capture the next capture when t is mated, else the king moves or the
// interpositions; after an interposition the next one when t is mated.
// Only one capture and one interposition are searched at a time.
te* ntsume_next_te(ntsume_node* n, te* t);
// Take a check / an evasion out of the node's lists (its deferred twin is
// brought back first).
void ntsume_remove_or_te(ntsume_node* n, te* t);
void ntsume_remove_and_te(ntsume_node* n, te* t);
// Bring the deferred non-promoting twin of t back right after it.
void ntsume_restore_narazu_or(ntsume_node* n, te* t);
void ntsume_restore_narazu_and(ntsume_node* n, te* t);
// True when both moves have the same from and to squares.
bool ntsume_same_from_to(const te* a, const te* b);
// For every attacker ply 0, 2, .. up to ply: restores the deferred twin of a
// promoting check played there and marks the position after a pawn move.
void ntsume_revive_narazu(int ply);

// List primitives.
void ntsume_unlink(ntsume_node* n, te* t);
void ntsume_insert_after(te* at, te* t);
void ntsume_insert_before(ntsume_node* n, te* at, te* t);
