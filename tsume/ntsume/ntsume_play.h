// Making moves in the search: the child's key and previous move follow each
// move made on the search position, and every move made counts one node. Also
// the limit test that every node entry of the search and of its re-tests
// begins with.
#pragma once

#include "engine/te.h"
#include "tsume/ntsume/ntsume_node.h"

// Makes t from node n on the search position.
void ntsume_play(ntsume_node* n, te* t);
void ntsume_unplay(te* t);
// Records t as the move into n's child and sets the child's key, without making it.
void ntsume_record_child(ntsume_node* n, te* t);

// The clock (read every 16 calls), node-count and table limits. Once a limit
// is met the search is aborted: every later entry answers at once.
bool ntsume_limit_reached();
// Resets the call counter, node count and start time for a new run.
void ntsume_start_run();

inline bool is_pawn_drop(const te* t) { return t && is_drop(*t) && (t->my_koma & KIND_MASK) == FU; }
// A pawn move (drop or board move) that does not promote.
inline bool is_plain_pawn_move(const te* t) { return t && (t->my_koma & PIECE_MASK) == FU && !t->naru; }
