// King capture, mate in one, and the storing of mated positions.
#include "tsume/ntsume/ntsume_mate1.h"

#include "engine/gen_oute_nige.h"
#include "engine/koma_tables.h"
#include "tsume/ntsume/ntsume_gen.h"
#include "tsume/ntsume/ntsume_lists.h"
#include "tsume/ntsume/ntsume_play.h"
#include "tsume/ntsume/ntsume_segments.h"
#include "tsume/ntsume/ntsume_table.h"

namespace {

// Moves one piece of kind from one hand to the other on the search position.
void shift_hand(kyokumen* k, int kind, int from_side, int to_side) {
  --k->mochigoma[from_side][kind];
  ++k->mochigoma[to_side][kind];
  // The mochigoma_nonfu totals leave pawns out, so a pawn changes only the per-kind counts.
  if (kind != FU) {
    --k->mochigoma_nonfu[from_side];
    ++k->mochigoma_nonfu[to_side];
  }
}

}  // namespace

void ntsume_store_mated(ntsume_node* n) {
  kyokumen* k = &ntsume_state.pos;
  // The move into n is dereferenced at once, so n must not be the root.
  const te* last = n->prev_te;
  tsume_key key = n->key;
  int kind = last->his_koma & KIND_MASK;
  if (last->his_Number != KOMA_ID_EMPTY && kind >= HI && kind <= FU) {
    // The hands are shifted on the shared search position itself, so the second shift must undo
    // the first whatever the test says. If the defender has no evasion even with the extra piece
    // in hand, the key is changed to that stronger position.
    shift_hand(k, kind, tsume_attacker, tsume_defender);
    if (!has_oute_nige_quick(k)) ntsume_key_unhand(&key, kind);  // mated even with the piece back
    shift_hand(k, kind, tsume_defender, tsume_attacker);
  }
  ntsume_hash_store(key, 1, is_plain_pawn_move(last) ? NTSUME_PAWN_MATE : NTSUME_INF, nullptr);
}

bool ntsume_king_capture(ntsume_node* n) {
  const kyokumen* k = &ntsume_state.pos;
  int side = k->teban;
  // The kings' ids equal their side numbers, so side ^ 1 names the opposing king here and as the
  // captured piece below.
  const koma_record& king = k->koma[side ^ 1];
  if (!on_board(king.x, king.y)) return false;
  const kiki_record& r = kiki_at(k, king.x, king.y);
  if (r.direct_count[side] == 0) return false;
  int id = r.attackers[side][0];
  const koma_record& p = k->koma[id];
  te capture{};
  capture.from_x = p.x;
  capture.from_y = p.y;
  capture.to_x = king.x;
  capture.to_y = king.y;
  capture.my_number = id;
  capture.his_Number = side ^ 1;
  capture.my_koma = p.code;
  capture.his_koma = king.code;
  capture.naru = can_promote(p.code) && zone_move(side, p.y, king.y) ? 1 : 0;
  // The numbers are always the attacker's view: taking the king proves an attacker node, but at a
  // defender node it disproves the check just played.
  if (ntsume_is_attacker_node(*n)) {
    n->pn = 1;
    n->dn = NTSUME_INF;
  } else {
    n->pn = NTSUME_INF;
    n->dn = 1;
  }
  ntsume_hash_store(n->key, n->pn, n->dn, &capture);
  return true;
}

bool ntsume_mate1_or(ntsume_node* n, int flags) {
  ntsume_node& child = ntsume_child(*n);
  if ((flags & MATE1_GENERATE) && ntsume_prepare_moves(n) != ntsume_moves::ready) return false;
  if (flags & MATE1_TABLE) {
    int seen = 0;
    // search_count ends the walk before the deferred checks, which hang on the same links.
    for (te* t = n->head[HEAD_FIRST]; t && seen < n->search_count; t = t->next, ++seen) {
      tsume_key key = ntsume_key_after(n->key, t);
      std::uint32_t pn, dn;
      int mark;
      if (!ntsume_hash_probe(key, &pn, &dn, &mark)) continue;
      if (dn == NTSUME_INF) {
        n->pn = pn;
        n->dn = NTSUME_INF;
        ntsume_hash_store(n->key, pn, NTSUME_INF, t);
        ntsume_record_child(n, t);
        return true;
      }
      // A stored pawn-drop mate does not settle this node. The deferred twins are restored from
      // the attacker node two plies up to the root.
      if ((dn == NTSUME_PAWN_MATE && is_pawn_drop(t)) || mark) ntsume_revive_narazu(n->ply - 2);
    }
  }
  if (flags & MATE1_TRIAL) {
    int seen = 0;
    for (te* t = n->head[HEAD_FIRST]; t && seen < n->search_count; t = t->next, ++seen) {
      // Distant drops are passed over here and left to the search.
      if (or_segment_of(*t) != or_segment::main) continue;
      ntsume_play(n, t);
      bool mated = !has_oute_nige_quick(&ntsume_state.pos);
      // Storing reads the hands and evasions of the search position, so it must come before the
      // check is taken back.
      if (mated) ntsume_store_mated(&child);
      ntsume_unplay(t);
      if (!mated) continue;
      if (is_pawn_drop(t)) {
        ++ntsume_state.counters.pawn_drop_mates;
        ntsume_revive_narazu(n->ply - 2);
        continue;
      }
      n->pn = 1;
      n->dn = NTSUME_INF;
      ntsume_hash_store(n->key, 1, NTSUME_INF, t);
      return true;
    }
  }
  return false;
}
