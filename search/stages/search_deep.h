// The deep search: the selective, quiescence-like continuation of a line
// below the staged search's horizon. Quiet moves are pruned by a futility
// margin before they are made, checks are extended with all evasions, other
// moves are answered only by advancing and attacking moves (or, in exchange
// mode, by moves onto the marked squares), and the side to reply may stand pat.
// It is also where the think's clock is read and the time limit can be extended.
#pragma once

#include "search/packed_te.h"
#include "search/stages/search_ctx.h"
#include "search/gen/te_list_search.h"

// Plies beyond the horizon at which a line ends, by eval_stage.
inline constexpr int deep_leaf_depth[3] = {2, 2, 1};

// Arguments and result as for search_staged, without the margin classes
// (the deep search does not use them).
// *deep_cut is set when an EVADE list returned early because its first quiet
// move was hopeless (the caller then skips its SDEFENSE and DEFENSE stages).
int search_deep(search_ctx* ctx, te_list_entry* list, int depth_sum, int ext_sum, int alpha, int beta,
                int* pv_length, packed_te* pv, threat_pair threats, int* deep_cut);

// The clock check of the deep search: reads the clock and sets time_up (or
// extends the limit once) when the think's time is spent.
void deep_clock_check();
