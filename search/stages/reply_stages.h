// The reply stages of the staged search: for each move category, when the
// stage is skipped, which generator (or inline rule) produces its moves, the
// list category they carry and whether the list is ordered by exchange value.
// build_stage (declared with the staged search's request in
// search_staged_stages.h) is defined here; the DEFENSE stage's inline
// generation is in reply_stages_defense.cpp.
#pragma once

#include "engine/te.h"
#include "search/stages/search_staged_stages.h"

// True when the rules of the stage leave it out for this request (before any
// generation): check, exchange mode, margin classes, remaining plies, the
// settled and deep cut flags, the ply.
bool reply_stage_skipped(int stage, const stage_request& req);

// The DEFENSE stage's moves against the threat line of the request, exact
// duplicates removed, written into moves (at most capacity) and linked;
// returns the number written.
int gen_defense_stage_te(const stage_request& req, te* moves, int capacity);
