// The entry points that put the replays to work inside the search: the
// futile-interposition test (the attacker simply takes the dropped piece and
// mates as if it had never been dropped), the re-tests of an evasion's
// siblings after it was proven to lose, and the similar-check re-test after a
// long-range drop check failed to mate quickly. Each begins like a node of the
// search (clock, node count, table); any limit answers "not shown", and so
// do they all while the replays are switched off (false).
#pragma once

#include "engine/te.h"
#include "tsume/ntsume/ntsume_node.h"

// True when the interposing drop is futile: it and the other interposing drops
// on its square are then stored as mated and removed from the node.
bool ntsume_futile_aigoma(ntsume_node* n, te* drop);
// Moves the node's active moves that capture the piece to the front of its
// list, in their order; returns how many there are.
int ntsume_group_captures(ntsume_node* n, int piece_id);
// After evasion e was mated and removed: replays its proof for the count
// evasions that follow it; true when every one was mated (and removed).
bool ntsume_retest_aigoma(ntsume_node* n, te* e, int count);
// After the promoting evasion e was mated and its non-promoting twin restored
// right after it: true when the twin is mated as well (and removed).
bool ntsume_retest_next_te(ntsume_node* n, te* e);
// After check d, a drop of a rook, bishop or lance, came back unsettled:
// shows similar checks to be at least as hard (the table keeps the results);
// true when every one was shown.
bool ntsume_retest_captures(ntsume_node* n, te* d);
