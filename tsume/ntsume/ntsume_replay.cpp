// The proof replay: a sibling line is proven mated by following the model
// line's proof in the light position, trying at attacker nodes only the
// checks toward the model's square and at defender nodes every evasion.
#include "tsume/ntsume/ntsume_replay.h"

#include "tsume/ntsume/ntsume_gen.h"
#include "tsume/ntsume/ntsume_lists.h"
#include "tsume/ntsume/ntsume_mate1.h"
#include "tsume/ntsume/ntsume_play.h"
#include "tsume/ntsume/ntsume_retest.h"
#include "tsume/ntsume/ntsume_segments.h"
#include "tsume/ntsume/ntsume_table.h"

namespace {

bool defender_king_attacked() {
  const kyokumen* k = &ntsume_state.pos;
  const koma_record& king = k->koma[tsume_defender];
  return on_board(king.x, king.y) && kiki_at(k, king.x, king.y).direct_count[tsume_attacker] > 0;
}

// The model position's pn when the table holds it as mated, else 1.
std::uint32_t model_proof_pn(const tsume_key& key) {
  std::uint32_t pn, dn;
  int mark;
  if (ntsume_hash_probe(key, &pn, &dn, &mark) && ntsume_dn_settled(dn)) return pn;
  return 1;
}

bool same_square(const te* a, const te* b) { return a->to_x == b->to_x && a->to_y == b->to_y; }

// The evasion's counterpart in the light position: the same squares with the
// light position's ids and codes.
bool evasion_counterpart(const kyokumen* light, const te* t, te* out) {
  int side = light->teban;
  *out = *t;
  out->prev = out->next = nullptr;
  if (is_drop(*t)) {
    int kind = t->my_koma & KIND_MASK;
    if (light->mochigoma[side][kind] == 0 || light->ban[t->to_x][t->to_y] != KOMA_ID_EMPTY) return false;
    out->my_number = hand_top_id(light, kind);
    out->my_koma = static_cast<koma_code>(kind | side_mask(side));
    return true;
  }
  int id = light->ban[t->from_x][t->from_y];
  if (id == KOMA_ID_EMPTY || light->koma[id].code != t->my_koma) return false;
  int target = light->ban[t->to_x][t->to_y];
  koma_code target_code = light->koma[target].code;
  if (owned_by(target_code, side)) return false;
  out->my_number = id;
  out->my_koma = light->koma[id].code;
  out->his_Number = target;
  out->his_koma = target_code;
  return true;
}

// The evasion's siblings to re-test after it was shown mated.
int retest_count(const ntsume_node* n, const te* e) {
  switch (and_segment_of(*e)) {
    case and_segment::capture: return n->first_count;
    case and_segment::aigoma: {
      int d = aigoma_distance(*e);
      return n->aigoma_drop[d] + n->aigoma_move[d];
    }
    default: return 0;
  }
}

bool replay_attacker(ntsume_node* n, const ntsume_piece_list& list, const te* sibling) {
  kyokumen* light = ntsume_light();
  ntsume_node& child = ntsume_child(*n);
  te model;
  if (ntsume_hash_best_te(light, ntsume_state.ntsume_light_keys[n->ply], &model) &&
      ntsume_gen_te_to_square(n, &model, list) > 0) {
    ntsume_state.ntsume_light_keys[n->ply + 1] = ntsume_key_after(ntsume_state.ntsume_light_keys[n->ply], &model);
    ntsume_quick_do_te(light, &model);
    te* t = n->head[HEAD_FIRST];
    for (int i = 0; t && i < n->search_count; ++i, t = t->next) {
      ntsume_play(n, t);
      if (defender_king_attacked()) {
        ntsume_piece_list copy = list;
        ntsume_update_piece_list(&copy, &model, t);
        if (ntsume_restricted_or(&child, copy, sibling)) {
          std::uint32_t p = model_proof_pn(ntsume_state.ntsume_light_keys[n->ply + 1]);
          n->pn = p;
          n->dn = NTSUME_INF;
          ntsume_hash_store(n->key, p, NTSUME_INF, t);
          ntsume_unplay(t);
          ntsume_quick_undo_te(light, &model);
          return true;
        }
      }
      ntsume_unplay(t);
    }
    ntsume_quick_undo_te(light, &model);
  }
  return ntsume_mate1_or(n, MATE1_GENERATE | MATE1_TABLE | MATE1_TRIAL) ? 1 : 0;
}

bool replay_defender(ntsume_node* n, const ntsume_piece_list& list, const te* sibling) {
  kyokumen* light = ntsume_light();
  ntsume_node& child = ntsume_child(*n);
  ntsume_moves moves = ntsume_prepare_moves(n);
  if (moves == ntsume_moves::none) {
    ntsume_hash_store(n->key, 1, is_plain_pawn_move(n->prev_te) ? NTSUME_PAWN_MATE : NTSUME_INF, nullptr);
    if (is_pawn_drop(n->prev_te)) {
      ntsume_revive_narazu(n->ply - 3);
      return false;
    }
    return true;
  }
  if (moves == ntsume_moves::overflow) return false;
  bool result = true;
  const te* previous = nullptr;
  te* t = n->head[HEAD_FIRST];
  while (t) {
    bool same_drop_square = previous && is_aigoma_drop(*previous) && is_aigoma_drop(*t) && same_square(previous, t);
    if (is_aigoma_drop(*t) && !same_drop_square && ntsume_futile_aigoma(n, t)) {
      previous = t;
      t = ntsume_next_te(n, t);
      continue;
    }
    te counterpart;
    const te* pass_on = sibling;
    bool has_counterpart = evasion_counterpart(light, t, &counterpart);
    if (!has_counterpart && sibling && !is_pass(*sibling) && t->my_number == sibling->my_number &&
        same_square(t, sibling) && ntsume_find_listed_te(list, &counterpart, t)) {
      has_counterpart = true;
      pass_on = nullptr;
    }
    bool settled = false;
    if (!has_counterpart) {
      ntsume_play(n, t);
      settled = ntsume_king_capture(&child) || ntsume_mate1_or(&child, MATE1_GENERATE | MATE1_TABLE | MATE1_TRIAL);
      ntsume_unplay(t);
      if (settled) ntsume_remove_and_te(n, t);
      else result = false;
    } else {
      ntsume_state.ntsume_light_keys[n->ply + 1] =
          ntsume_key_after(ntsume_state.ntsume_light_keys[n->ply], &counterpart);
      ntsume_quick_do_te(light, &counterpart);
      ntsume_play(n, t);
      ntsume_piece_list copy = list;
      ntsume_update_piece_list(&copy, &counterpart, t);
      bool replayed = ntsume_restricted_or(&child, copy, pass_on);
      ntsume_unplay(t);
      ntsume_quick_undo_te(light, &counterpart);
      settled = replayed;
      if (replayed) {
        ntsume_remove_and_te(n, t);
        int count = retest_count(n, t);
        if (count > 0) ntsume_retest_aigoma(n, t, count);
      } else {
        result = false;
      }
    }
    // A limit ends the replay with "not shown".
    if (ntsume_state.aborted) return false;
    te* next = ntsume_next_te(n, t);
    // An evasion the table knows as mated leads the walk back to the head of
    // its group, which is the evasion itself when the replay could not settle
    // it: the walk ends there instead of going round for ever.
    if (!settled && next == t) return false;
    previous = t;
    t = next;
  }
  // Mated only when no evasion is left, whatever the walk could reach.
  if (result && n->move_count != 0) result = false;
  if (result) {
    std::uint32_t p = model_proof_pn(ntsume_state.ntsume_light_keys[n->ply]);
    n->pn = p;
    n->dn = NTSUME_INF;
    ntsume_hash_store(n->key, p, NTSUME_INF, nullptr);
  }
  return result;
}

}  // namespace

bool ntsume_restricted_or(ntsume_node* n, const ntsume_piece_list& list, const te* sibling) {
  if (ntsume_limit_reached()) return false;
  std::uint32_t pn, dn;
  int mark;
  if (ntsume_hash_probe(n->key, &pn, &dn, &mark)) {
    if (dn == NTSUME_PAWN_MATE && is_pawn_drop(n->prev_te)) {
      ntsume_revive_narazu(n->ply - 3);
      return false;
    }
    if (dn == NTSUME_INF) return true;
    if (mark) ntsume_revive_narazu(n->ply - 1);
    if (pn == NTSUME_INF) return false;
  }
  bool attacker = ntsume_is_attacker_node(*n);
  if (ntsume_king_capture(n)) return attacker;
  if (n->ply >= NTSUME_PLY_LIMIT) return false;
  return attacker ? replay_attacker(n, list, sibling) : replay_defender(n, list, sibling);
}
