// Thinning of the root list before and between the iterations of a think:
// moves that repeat or undo the game's last moves, moves a fixed set of
// piece rules calls pointless at the coming depth, the count cut of deep
// iterations, and the reordering of lance drops on one file.
#pragma once

#include <cstdint>

#include "engine/kyokumen.h"
#include "engine/te.h"
#include "search/gen/te_list_search.h"

// By iteration depth 0..15: {keep, keep more}; MAX_LEGAL_MOVES stands for all.
extern const std::int32_t root_keep_table[16][2];

// 1 when the side to move's move may be dropped at remaining depth.
int prunable_te(const kyokumen* k, const te* t, int depth);
// Unlinks every prunable te of the chain; lowers *count; returns the head.
te* prune_te_chain(const kyokumen* k, te* chain, int* count, int depth);
// The same on a te_list.
te_list_entry* prune_list_entries(const kyokumen* k, te_list_entry* list, int depth);
// Prunes the root list after its head and cuts it by root_keep_table; the
// number of entries kept.
int prune_root_list(const kyokumen* k, te_list_entry* root, int iter_depth);
// Unlinks the root moves that repeat or undo the game's last two moves (last:
// the opponent's, before: the side to move's); passes stay.
te* prune_back_and_forth(te* chain, int* count, const te* last, const te* before);
// Tries lance drops dropped farther back on a file first; returns the new
// first entry of the part of the list that starts at first.
te_list_entry* reorder_root_lance_te(const kyokumen* k, te_list_entry* first);
