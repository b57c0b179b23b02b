// The hardness replay, dual of the proof replay: a sibling check is shown to
// be at least as hard as the model check by following the model line's
// refutation, and its table entries get a proof number no smaller than the
// model's; plus the escape-in-one test of a defender node.
#include <cstdlib>

#include "engine/gen_oute.h"
#include "tsume/ntsume/ntsume_gen.h"
#include "tsume/ntsume/ntsume_lists.h"
#include "tsume/ntsume/ntsume_mate1.h"
#include "tsume/ntsume/ntsume_path.h"
#include "tsume/ntsume/ntsume_play.h"
#include "tsume/ntsume/ntsume_replay.h"
#include "tsume/ntsume/ntsume_segments.h"
#include "tsume/ntsume/ntsume_table.h"

namespace {

// Tests whether a position is at least as hard to mate as a threshold, taken from the model in the
// light position or handed down in pn. ntsume_restricted_and settles what the table knows, then
// gives the node to the attacker or defender half, which plays moves and calls it again one ply
// deeper. While a model is followed, the light position and its keys advance in step with the
// search position. True means shown to be hard, false mated or not shown. In the table, pn
// NTSUME_INF stands for no mate and dn NTSUME_INF for mate.
struct numbers {
  std::uint32_t pn = 1;
  std::uint32_t dn = 1;
  bool found = false;
  int mark = 0;
};

numbers probe(const tsume_key& key) {
  numbers n;
  n.found = ntsume_hash_probe(key, &n.pn, &n.dn, &n.mark) != PROBE_NONE;
  // An unknown position reads as 1 and 1, so callers must look at found before they draw anything
  // from the numbers.
  if (!n.found) n.pn = n.dn = 1;
  return n;
}

int sign(int v) { return (v > 0) - (v < 0); }

bool ranging(koma_code code) {
  int piece = code & PIECE_MASK;
  return piece == HI || piece == RY || piece == KA || piece == UM || piece == KY;
}

bool line_clear(const kyokumen* k, int fx, int fy, int tx, int ty) {
  // Both end squares are left out of the walk. They must share a rank, file or diagonal, or it
  // would miss the target and leave the board.
  int sx = sign(tx - fx);
  int sy = sign(ty - fy);
  for (int x = fx + sx, y = fy + sy; x != tx || y != ty; x += sx, y += sy)
    if (k->ban[x][y] != KOMA_ID_EMPTY) return false;
  return true;
}

bool king_attacked(int side) { return king_attacked(&ntsume_state.pos, side); }

// The model line's defender reply rebuilt on the search position, when it is
// still legal there.
bool rebuild_reply(const te* model, te* out) {
  // Only the move's shape is tested here; whether it leaves the defender's king attacked is asked
  // by hardness_defender once it is played.
  const kyokumen* k = &ntsume_state.pos;
  int side = k->teban;
  *out = *model;
  out->prev = out->next = nullptr;
  int target = k->ban[model->to_x][model->to_y];
  if (is_drop(*model)) {
    int kind = model->my_koma & KIND_MASK;
    if (k->mochigoma[side][kind] == 0 || target != KOMA_ID_EMPTY) return false;
    out->my_number = hand_top_id(k, kind);
    return true;
  }
  if (owned_by(k->koma[target].code, side)) return false;
  int id = k->ban[model->from_x][model->from_y];
  if (id == KOMA_ID_EMPTY || k->koma[id].code != model->my_koma) return false;
  int dx = std::abs(model->to_x - model->from_x);
  int dy = std::abs(model->to_y - model->from_y);
  bool ranging_move = ranging(model->my_koma) && (dx > 1 || dy > 1);
  if (ranging_move && !line_clear(k, model->from_x, model->from_y, model->to_x, model->to_y)) return false;
  out->my_number = id;
  out->his_Number = target;
  out->his_koma = k->koma[target].code;
  return true;
}

// The check's counterpart in the light position (same piece id), made there
// when it also gives check; false (nothing made) otherwise.
bool make_check_counterpart(const te* t, te* out) {
  // On true the counterpart stays made in the light position, and the caller must undo it.
  kyokumen* light = ntsume_light();
  int attacker = tsume_attacker;
  *out = *t;
  out->prev = out->next = nullptr;
  int target = light->ban[t->to_x][t->to_y];
  if (owned_by(light->koma[target].code, attacker)) return false;
  if (is_drop(*t)) {
    int kind = t->my_koma & KIND_MASK;
    if (light->mochigoma[attacker][kind] == 0 || target != KOMA_ID_EMPTY) return false;
    out->my_number = hand_top_id(light, kind);
  } else {
    int at_from = light->ban[t->from_x][t->from_y];
    if (at_from != KOMA_ID_EMPTY && light->koma[at_from].code == t->my_koma) {
      out->my_number = at_from;
    } else {
      // No equal piece stands on the from-square, but the piece with the same id may still reach
      // the target from its own square in the light position.
      const koma_record& p = light->koma[t->my_number];
      if (!on_board(p.x, p.y) || !owned_by(p.code, attacker) || !ntsume_piece_attacks(t->my_number, t->to_x, t->to_y))
        return false;
      koma_code arrived = static_cast<koma_code>(t->my_koma | (t->naru ? NARI : 0));
      // A light piece still unpromoted has to promote when the real one arrives promoted; one
      // promoted earlier just moves.
      bool promotes = !(p.code & NARI) && (arrived & NARI);
      if (promotes && !ntsume_can_promote(p.code, p.x, p.y, t->to_y, attacker)) return false;
      out->from_x = p.x;
      out->from_y = p.y;
      out->my_koma = p.code;
      out->naru = promotes ? 1 : 0;
    }
    out->my_koma = light->koma[out->my_number].code;
  }
  out->his_Number = target;
  out->his_koma = light->koma[target].code;
  // Does it check the light king?
  const koma_record& king = light->koma[tsume_defender];
  const koma_record& real_king = ntsume_state.pos.koma[tsume_defender];
  // The move is made before the test because ntsume_piece_attacks reads the piece's square and the
  // blockers from the light position.
  ntsume_quick_do_te(light, out);
  bool same_king = king.x == real_king.x && king.y == real_king.y;
  bool checks = (same_king && !ranging(out->my_koma)) || ntsume_piece_attacks(out->my_number, king.x, king.y);
  if (!checks) ntsume_quick_undo_te(light, out);
  return checks;
}

void store(const ntsume_node* n, std::uint32_t pn, std::uint32_t dn, const te* move) {
  ntsume_hash_store(n->key, pn, dn, move);
}

bool hardness_defender(ntsume_node* n, bool with_model, std::uint32_t threshold, const numbers& model) {
  kyokumen* light = ntsume_light();
  ntsume_node& child = ntsume_child(*n);
  // The model's best reply is tried first: if it holds here too, the other replies need not be
  // generated.
  if (with_model) {
    te reply_model;
    te reply;
    if (ntsume_hash_best_te(light, ntsume_state.ntsume_light_keys[n->ply], &reply_model) &&
        rebuild_reply(&reply_model, &reply)) {
      // The child looks up its model under this key, so it is set before the call.
      ntsume_state.ntsume_light_keys[n->ply + 1] =
          ntsume_key_after(ntsume_state.ntsume_light_keys[n->ply], &reply_model);
      ntsume_quick_do_te(light, &reply_model);
      // The reply lives in the pool so that the child can point at it.
      te* slot = ntsume_state.pool + ntsume_state.pool_start[n->ply];
      bool room = ntsume_state.pool_start[n->ply] < NTSUME_POOL_SIZE - 1;
      bool shown = false;
      if (room) {
        *slot = reply;
        // The reply takes one slot and the child's moves go behind it; the list prepared further
        // down reuses that slot.
        ntsume_state.pool_start[n->ply + 1] = ntsume_state.pool_start[n->ply] + 1;
        ntsume_play(n, slot);
        if (!king_attacked(tsume_defender)) shown = ntsume_restricted_and(&child, true);
        ntsume_unplay(slot);
      }
      ntsume_quick_undo_te(light, &reply_model);
      if (shown) {
        store(n, model.pn, model.dn, &reply);
        return true;
      }
    }
  }
  ntsume_moves moves = ntsume_prepare_moves(n);
  // Having no reply is mate. Shogi forbids mate by a dropped pawn, so after a pawn drop the check
  // has failed and true is returned; after another check the parent is stored as mated by it.
  if (moves == ntsume_moves::none) {
    ntsume_hash_store(n->key, 1, is_plain_pawn_move(n->prev_te) ? NTSUME_PAWN_MATE : NTSUME_INF, nullptr);
    if (!is_pawn_drop(n->prev_te)) {
      ntsume_hash_store(ntsume_node_at(n->ply - 1).key, 1, NTSUME_INF, n->prev_te);
      return false;
    }
    return true;
  }
  if (moves == ntsume_moves::ready && n->search_count >= static_cast<int>(threshold)) {
    te* t = n->head[HEAD_FIRST];
    // Mated replies are taken off from the front until one is not shown to be mated; those behind
    // it are not looked at.
    while (t) {
      numbers after = probe(ntsume_key_after(n->key, t));
      bool mated = after.found && (after.dn == NTSUME_INF || (after.dn == NTSUME_PAWN_MATE && !is_pawn_drop(t)));
      if (!mated && !after.found) {
        ntsume_play(n, t);
        child.pn = 1;
        mated = ntsume_mate1_or(&child, MATE1_GENERATE | MATE1_TABLE | MATE1_TRIAL);
        ntsume_unplay(t);
        if (!mated) {
          // The failed trial is stored so that a later visit finds an entry and skips the trial.
          ntsume_hash_store(child.key, 1, 1, nullptr);
          break;
        }
      }
      if (!mated) break;
      ntsume_remove_and_te(n, t);
      t = ntsume_next_te(n, t);
    }
    if (n->move_count == 0) {
      store(n, 1, NTSUME_INF, nullptr);
      return false;
    }
    // Removals can lower the count, so the bound is tested again: with a threshold of 4, five
    // groups less one still pass.
    int groups = n->search_count;
    if (groups >= static_cast<int>(threshold)) {
      if (!with_model) {
        store(n, groups, 1, nullptr);
        return true;
      }
      if (ntsume_dn_settled(model.dn)) store(n, groups, 1, nullptr);
      else store(n, model.pn, model.dn, nullptr);
      return false;
    }
  }
  if (moves != ntsume_moves::ready) return false;
  return ntsume_escape_in_one(n, ESCAPE_TABLE | ESCAPE_TRIAL);
}

bool hardness_attacker(ntsume_node* n, std::uint32_t threshold, bool with_model, const numbers& model) {
  kyokumen* light = ntsume_light();
  ntsume_node& child = ntsume_child(*n);
  ntsume_moves moves = ntsume_prepare_moves(n);
  if (moves == ntsume_moves::none) {
    store(n, NTSUME_INF, 1, nullptr);
    return true;
  }
  if (moves == ntsume_moves::overflow) return true;
  // One failing check decides the result but does not end the loop: the remaining checks are still
  // worked through, and their table entries get filled.
  bool result = true;
  te* t = n->head[HEAD_FIRST];
  for (int i = 0; t && i < n->search_count; ++i, t = t->next) {
    te counterpart;
    if (with_model && make_check_counterpart(t, &counterpart)) {
      ntsume_state.ntsume_light_keys[n->ply + 1] =
          ntsume_key_after(ntsume_state.ntsume_light_keys[n->ply], &counterpart);
      ntsume_play(n, t);
      child.pn = threshold;
      if (!ntsume_restricted_and(&child, true)) result = false;
      ntsume_unplay(t);
      ntsume_quick_undo_te(light, &counterpart);
      continue;
    }
    // Without a counterpart there is no model to follow, so the table answers if it can, and
    // otherwise the child is held to the bare threshold.
    numbers after = probe(ntsume_key_after(n->key, t));
    if (after.found) {
      if (after.pn < threshold) result = false;
      continue;
    }
    ntsume_play(n, t);
    child.pn = threshold;
    if (!ntsume_restricted_and(&child, false)) result = false;
    ntsume_unplay(t);
  }
  if (!result) return false;
  if (with_model) store(n, model.pn, model.dn, nullptr);
  else store(n, threshold, 1, nullptr);
  return true;
}

}  // namespace

bool ntsume_restricted_and(ntsume_node* n, bool with_model) {
  // Reaching the limit proves nothing either way, so the answer is "not shown".
  if (ntsume_limit_reached()) return false;
  numbers model;
  std::uint32_t threshold = n->pn;
  if (with_model) {
    model = probe(ntsume_state.ntsume_light_keys[n->ply]);
    threshold = model.pn;
  }
  numbers own = probe(n->key);
  if (own.found) {
    if (own.dn == NTSUME_PAWN_MATE && is_pawn_drop(n->prev_te)) {
      ntsume_revive_narazu(n->ply - 3);
      return true;
    }
    if (own.dn == NTSUME_INF) return false;
    if (own.mark) ntsume_revive_narazu(n->ply - 1);
    if (own.pn == NTSUME_INF) return true;
  }
  if (with_model && (ntsume_dn_settled(model.dn) || ntsume_pn_settled(model.pn))) return false;
  // The stored pn already meets the bound: with a threshold of 6, an entry of 6 or more needs no
  // replay.
  if (own.found && own.pn >= threshold) return true;
  bool attacker = ntsume_is_attacker_node(*n);
  if (ntsume_king_capture(n)) return !(attacker);
  // The depth limit answers "hard" without storing anything, while a full table answers "not
  // shown".
  if (n->ply >= NTSUME_PLY_LIMIT) return true;
  if (ntsume_table_full()) return false;
  n->pn = threshold;
  return attacker ? hardness_attacker(n, threshold, with_model, model)
                  : hardness_defender(n, with_model, threshold, model);
}

bool ntsume_escape_in_one(ntsume_node* n, int flags) {
  ntsume_node& child = ntsume_child(*n);
  if (flags & ESCAPE_TABLE) {
    te* t = n->head[HEAD_FIRST];
    for (int i = 0; t && i < n->search_count; ++i, t = ntsume_next_te(n, t)) {
      numbers after = probe(ntsume_key_after(n->key, t));
      if (after.found && after.pn == NTSUME_INF) {
        store(n, NTSUME_INF, after.dn, t);
        return true;
      }
    }
  }
  if (flags & ESCAPE_TRIAL) {
    te* t = n->head[HEAD_FIRST];
    for (int i = 0; t && i < n->search_count; ++i, t = ntsume_next_te(n, t)) {
      ntsume_play(n, t);
      // Asked while the reply stands on the board: if the attacker then has no check at all, the
      // reply escapes, and both child and node are stored as no mate.
      bool no_check = !has_oute(&ntsume_state.pos);
      if (no_check) ntsume_hash_store(child.key, NTSUME_INF, 1, nullptr);
      ntsume_unplay(t);
      if (no_check) {
        store(n, NTSUME_INF, 1, t);
        return true;
      }
    }
  }
  return false;
}
