// The bridge from the staged search to the reply stages: what one move's
// node hands to the generator of one stage, and what it gets back.
#pragma once

#include "engine/kyokumen.h"
#include "engine/te.h"
#include "search/packed_te.h"
#include "search/search_tt.h"
#include "search/gen/te_list_search.h"

// The node's inputs to the stage generators for M's move te at ply P (O to move).
struct stage_request {
  kyokumen* position;         // after te
  const te* move;             // te
  int ply;                    // P
  bool o_in_check;
  int margin_class;           // te's class c
  int earlier_class;          // the class received from two levels up
  int remaining;              // R = H - P - 1
  const tt_entry* entry;      // te's table entry or null
  const packed_te* killers;   // the node's killer list
  int killer_count;
  const packed_te* searched;  // the words already searched for te
  int searched_count;
  const packed_te* threat_line;  // words P + 1 .. of the line after O's pass
  int threat_line_length;
  int recapture_x, recapture_y;  // 0, 0 until a PBEST or TAKEBACK stage sets it
  bool settled;
  bool deep_cut;
};

// What a stage produced.
struct stage_result {
  te_list_entry* list = nullptr;  // null: nothing to search
  int count = 0;
  int bookkeeping = 0;      // the category the stage counts as (EVADE pushes count as OFFENSE)
  bool o_mated = false;     // O is in check without an evasion
  bool no_search = false;   // a pass answering a pass: value computed, nothing searched
};

// Builds the list of `stage` into moves / entries (each STAGE_LIST_CAPACITY
// long); updates the recapture square in *req.
stage_result build_stage(int stage, stage_request* req, te* moves, te_list_entry* entries);
