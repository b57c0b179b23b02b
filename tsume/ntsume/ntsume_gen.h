// Move generation for the quick mate search: the attacker's checks and the
// defender's evasions from the engine's generators, put into the node's pool
// slots, ordered by the search's own rules and split into the list segments
// (see ntsume_node.h); the interposition-worth test of a defender node; and
// the two promotion predicates the replays share.
#pragma once

#include "engine/kyokumen.h"
#include "tsume/ntsume/ntsume_node.h"

// Fills the node's pool slots and segments for the side to move of the search
// position; the move count is the generator's count (it reaches the room left
// in the pool when the moves do not fit).
void ntsume_gen_te(ntsume_node* n);
void ntsume_order_and_te(ntsume_node* n);
void ntsume_order_or_te(ntsume_node* n);
// Points heads 2 to 4 at the first move of their segment (or the next
// segment's) along the list from head 1.
void ntsume_set_heads_and(ntsume_node* n);
void ntsume_set_heads_or(ntsume_node* n);
// Sets the interposition flag of a defender node.
void ntsume_aigoma_worth(ntsume_node* n);

// Restores the node's lists from the move-list cache or generates them, and
// sets the next ply's pool start.
enum class ntsume_moves { ready, none, overflow };
ntsume_moves ntsume_prepare_moves(ntsume_node* n);

// False for an unpromoted pawn or lance arriving on the last rank and an
// unpromoted knight on the last two ranks; true otherwise.
bool ntsume_can_stay_unpromoted(koma_code code, int to_rank);
// True for a board move of an unpromoted piece other than gold and king with the
// from- or to-rank in the side's promotion zone.
bool ntsume_can_promote(koma_code code, int from_file, int from_rank, int to_rank, int side);
