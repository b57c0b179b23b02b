// The reply stages: skip rules, the generator of each stage and the shaping
// of its result into a filtered, optionally ordered stage list.
#include "search/stages/reply_stages.h"

#include "engine/gen_oute_nige.h"
#include "engine/reaches_marked_square.h"
#include "engine/te.h"
#include "search/gen/gen_discovered.h"
#include "search/gen/gen_escape.h"
#include "search/gen/gen_defence.h"
#include "search/gen/gen_offence.h"
#include "search/gen/gen_recapture.h"
#include "search/gen/gen_special.h"
#include "search/gen/gen_special_push.h"
#include "search/stages/search_path.h"
#include "search/think_state.h"

namespace {

// Produces the replies to req.move one stage at a time: build_stage applies the skip rules, a
// stage function generates moves into the caller's array, and shape_list filters them into entries
// and may order them. The request also carries state between stages: the table-move and takeback
// stages write the recapture square that the evade stage reads, so they have to run before it.
// Results point into the caller's two arrays, which must stay untouched until the stage has been
// searched.
constexpr int CAPACITY = STAGE_LIST_CAPACITY;

// req.move is the move being answered; this is the one before it, made by the side that now
// replies. The ply must be at least 1.
const te& previous_move(const stage_request& req) { return think_state.path_te[req.ply - 1].move; }
bool exchange_mode() { return exchange_target != 0; }
// A move whose margin class is not -1 (the static value is clearly above beta).
bool clear_margin(const stage_request& req) { return req.margin_class != -1; }
// ... and the node itself was reached by a move without that margin.
bool clear_margin_after_unclear(const stage_request& req) {
  return req.margin_class != -1 && req.earlier_class == -1;
}

// The list of one stage: the chain filtered against the transpositions of the
// last two moves and the words already searched, then ordered when asked.
stage_result shape_list(const stage_request& req, te* chain, int category, bool ordered, te_list_entry* entries) {
  stage_result out;
  if (!chain) return out;
  const int n = te_list_filtered(entries, chain, category, req.searched, req.searched_count, req.move,
                                 &previous_move(req), think_state.cur_ply, CAPACITY);
  if (n == 0) return out;
  out.list = entries;
  out.count = n;
  // Stages that pass false keep the order of their generator; a single move needs no scoring.
  if (ordered && n > 1) {
    score_te_list_see(req.position, out.list);
    out.list = sort_te_list_desc(out.list);
  }
  return out;
}

// Remembered words (table move, killers) decoded into moves, those that can
// still be played kept and linked.
te* decode_playable(const kyokumen* k, const packed_te* words, int count, te* moves, int* kept) {
  // Each word is decoded into slot n, and n moves on only if the move is playable, so a rejected
  // one is overwritten: of three words with the second unplayable, the third lands in slot 1.
  int n = 0;
  for (int i = 0; i < count && n < CAPACITY; ++i) {
    unpack_te(k, words[i], &moves[n]);
    if (te_still_legal(k, &moves[n])) ++n;
  }
  *kept = n;
  return link_te_array(moves, n);
}

stage_result table_best_stage(stage_request* req, te* moves, te_list_entry* entries) {
  const tt_entry* e = req->entry;
  stage_result none;
  if (!e || e->best == 0) return none;
  if (e->best == PACKED_PASS && is_pass(*req->move)) {
    none.no_search = true;  // a pass answering a pass is valued, not searched
    return none;
  }
  int kept = 0;
  te* chain = decode_playable(req->position, &e->best, 1, moves, &kept);
  if (!chain) return none;
  const te& reply = *chain;
  // The takeback stage sets no recapture square when the filter empties its list, as can happen
  // once this reply has been searched, so the square is noted here for the evade stage.
  if (e->category == TAKEBACK && !req->o_in_check && reply.to_x == req->move->to_x && reply.to_y == req->move->to_y) {
    req->recapture_x = req->move->to_x;
    req->recapture_y = req->move->to_y;
  }
  return shape_list(*req, chain, e->category, false, entries);
}

stage_result takeback_stage(stage_request* req, te* moves, te_list_entry* entries) {
  int count = 0;
  if (req->o_in_check) {
    te* chain = gen_oute_nige_search(req->position, &count, moves, CAPACITY);
    stage_result out = shape_list(*req, chain, TAKEBACK, true, entries);
    // Mate is read from the generator's count, not from the list, which can be empty merely
    // because the evasions were filtered out.
    out.o_mated = count == 0;
    return out;
  }
  const te& t = *req->move;
  if (is_pass(t)) return {};
  const int o = req->position->teban;
  if (kiki_at(req->position, t.to_x, t.to_y).direct_count[o] == 0) return {};
  te* chain = gen_recapture_te(req->position, &count, t.to_x, t.to_y, moves, CAPACITY);
  stage_result out = shape_list(*req, chain, TAKEBACK, false, entries);
  // The square is recorded just when a recapture is left to search; otherwise a square noted by
  // the table-move stage stays in force.
  if (out.list) {
    req->recapture_x = t.to_x;
    req->recapture_y = t.to_y;
  }
  return out;
}

stage_result evade_stage(const stage_request& req, te* moves, te_list_entry* entries) {
  int count = 0;
  te* chain = gen_evade_te(req.position, &count, req.remaining, req.recapture_x, req.recapture_y, moves, CAPACITY);
  if (chain) return shape_list(req, chain, EVADE, true, entries);
  // The single pawn push stands in when the generator finds nothing, not when the filter empties
  // its list. A table reply, ply 1 or a pass as the side's previous move rules it out.
  const bool has_table_reply = req.entry && req.entry->best != 0;
  if (has_table_reply || req.ply == 1 || is_pass(previous_move(req))) return {};
  if (!pawn_push_te(req.position, &previous_move(req), moves)) return {};
  stage_result out = shape_list(req, moves, EVADE, true, entries);
  out.bookkeeping = OFFENSE;  // the push counts as an attack for the search's bookkeeping
  return out;
}

stage_result killer_stage(const stage_request& req, te* moves, te_list_entry* entries) {
  int kept = 0;
  te* chain = decode_playable(req.position, req.killers, req.killer_count, moves, &kept);
  return shape_list(req, chain, KILLER, true, entries);
}

stage_result pass_stage(const stage_request& req, te* moves, te_list_entry* entries) {
  if (is_pass(*req.move)) {
    stage_result out;
    out.no_search = true;
    return out;
  }
  te& pass = moves[0];
  // The slot may still hold a move from an earlier stage, so it is cleared before the pass marks
  // are set.
  pass = te{};
  pass.from_x = TE_PASS_X;
  pass.my_number = KOMA_ID_EMPTY;
  pass.his_Number = KOMA_ID_EMPTY;
  return shape_list(req, link_te_array(moves, 1), PASS, false, entries);
}

stage_result offense_stage(const stage_request& req, te* moves, te_list_entry* entries) {
  const int R = req.remaining;
  // A margin class of 0 or more costs one ply: 3 remaining become 2, but 0 stays 0, and class -1
  // keeps all 3.
  const int depth = req.margin_class >= 0 && R > 0 ? R - 1 : R;
  int count = 0;
  te* chain = gen_offense_te(req.position, req.move, &count, depth, moves, CAPACITY);
  return shape_list(req, chain, OFFENSE, true, entries);
}

stage_result aki_stage(const stage_request& req, te* moves, te_list_entry* entries) {
  int count = 0;
  te* chain = gen_aki_te(req.position, &count, req.remaining, moves, CAPACITY);
  return shape_list(req, chain, AKI, true, entries);
}

stage_result sdefense_stage(const stage_request& req, te* moves, te_list_entry* entries) {
  int count = 0;
  te* chain = gen_sdefense_te(req.position, &count, req.remaining, moves, CAPACITY);
  return shape_list(req, chain, SDEFENSE, true, entries);
}

stage_result defense_stage(const stage_request& req, te* moves, te_list_entry* entries) {
  // This generator reports a count instead of returning a chain, so the moves are linked here
  // before they are shaped.
  const int n = gen_defense_stage_te(req, moves, CAPACITY);
  return shape_list(req, link_te_array(moves, n), DEFENSE, true, entries);
}

stage_result special_stage(const stage_request& req, te* moves, te_list_entry* entries) {
  int count = 0;
  te* chain = gen_special_te(req.position, &previous_move(req), req.move, req.ply, &count, moves, CAPACITY);
  return shape_list(req, chain, SPECIAL, true, entries);
}

}  // namespace

bool reply_stage_skipped(int stage, const stage_request& req) {
  const bool check = req.o_in_check;
  switch (stage) {
    case PBEST:
    // Not skipped even in check, because this stage then supplies the evasions; besides it and
    // PBEST, just SPECIAL can run in that case.
    case TAKEBACK: return false;
    case EVADE: return check || exchange_mode() || clear_margin_after_unclear(req);
    case KILLER: return check || exchange_mode() || clear_margin(req) || req.killer_count == 0;
    case PASS:
      return check || exchange_mode() || clear_margin(req) ||
             (req.searched_count > 0 && req.searched[0] == PACKED_PASS);
    case OFFENSE: return check;
    case AKI: return check || req.remaining <= 1;
    case SDEFENSE:
      // Unlike DEFENSE, this stage still runs with a clear margin when the node was itself reached
      // with one, that is when earlier_class is not -1.
      return check || exchange_mode() || clear_margin_after_unclear(req) || req.settled || req.deep_cut;
    case DEFENSE: return check || exchange_mode() || clear_margin(req) || req.settled || req.deep_cut;
    case SPECIAL: return req.ply > 3;
    default: return true;  // TAKE and anything else is not a stage of this search
  }
}

stage_result build_stage(int stage, stage_request* req, te* moves, te_list_entry* entries) {
  // The skip rules are applied here as well, so a caller may ask for any stage; an empty result
  // can mean skipped or nothing found.
  if (reply_stage_skipped(stage, *req)) return {};
  switch (stage) {
    case PBEST: return table_best_stage(req, moves, entries);
    case TAKEBACK: return takeback_stage(req, moves, entries);
    case EVADE: return evade_stage(*req, moves, entries);
    case KILLER: return killer_stage(*req, moves, entries);
    case PASS: return pass_stage(*req, moves, entries);
    case OFFENSE: return offense_stage(*req, moves, entries);
    case AKI: return aki_stage(*req, moves, entries);
    case SDEFENSE: return sdefense_stage(*req, moves, entries);
    case DEFENSE: return defense_stage(*req, moves, entries);
    case SPECIAL: return special_stage(*req, moves, entries);
    default: return {};
  }
}
