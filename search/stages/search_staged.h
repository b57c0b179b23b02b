// The staged alpha-beta search: the game search's recursion for the plies
// before the horizon. For each move of a list it settles what it can without
// a search (own king left attacked, table mate marks, repetitions, mate
// threats) and otherwise searches the replies stage by stage in the order of
// stage_order_table, recursing into itself or, at the horizon, into the deep
// search. At the root it also runs the fail-high re-search that the think's
// aspiration windows rely on.
#pragma once

#include "search/packed_te.h"
#include "search/stages/search_ctx.h"
#include "search/gen/te_list_search.h"

// The best value for the side to move M of the list (first player's view), or
// SCORE_ABORT when the time ran out. depth_sum / ext_sum: the list depth
// adjustments and the table extensions along the line; (alpha, beta) M's
// window. pv words from index cur_ply - 1 on: M's move, then the line below
// it; *pv_length the ply count of the line. The root passes -1 for both
// margin classes. Root entries keep the scores they received.
int search_staged(search_ctx* ctx, te_list_entry* list, int depth_sum, int ext_sum, int alpha, int beta,
                  int* pv_length, packed_te* pv, int earlier_class, int latest_class, threat_pair threats);
