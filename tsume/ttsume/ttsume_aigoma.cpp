// The futile-interposition test of the deep mate search: a defender's drop
// between the checker and the king is futile when the attacker still mates by
// simply occupying the square (the drop treated as not played).
#include <algorithm>
#include <cstdlib>

#include "engine/do_te.h"
#include "engine/engine_log.h"
#include "engine/gen_oute_nige.h"
#include "tsume/ttsume/ttsume_result.h"
#include "tsume/ttsume/ttsume_state.h"
#include "tsume/ttsume/ttsume_table.h"

namespace {

ttsume_solver_state& S = ttsume_state;

bool in_promotion_zone(int y) { return tsume_attacker == SENTE ? y <= 3 : y >= 7; }
bool last_rank(int y) { return tsume_attacker == SENTE ? y == 1 : y == 9; }

bool may_promote(koma_code code, int from_y, int to_y) {
  if (code & NARI) return false;
  koma_code kind = code & KIND_MASK;
  if (kind == KI || kind == OU) return false;
  return in_promotion_zone(from_y) || in_promotion_zone(to_y);
}

// A lance kept unpromoted on the last rank could never move again: no such move.
bool legal_without_promotion(const te& t) {
  koma_code kind = t.my_koma & KIND_MASK;
  return !(kind == KY && last_rank(t.to_y));
}

// The move may leave the attacker's own king attacked (a pinned piece): no such move.
bool leaves_own_king_attacked(const kyokumen* k) { return king_attacked(k, tsume_attacker); }

// Step 2: the occupation mates at once.
bool mates_at_once(ttsume_context* c, const te& t) {
  kyokumen* k = c->k;
  ++S.node_count;
  do_te(k, &t, 0);
  bool mate = !leaves_own_king_attacked(k) && king_attacked(k, tsume_defender) && !has_oute_nige(k);
  undo_te(k, &t, 0);
  return mate;
}

// Step 3: the occupation mates by search: mate, pawn_drop_only, no_mate or aborted.
ttsume_result mates_by_search(ttsume_context* c, const te& t, int a) {
  kyokumen* k = c->k;
  const int ply = S.ply;
  ttsume_key_do(&c->key, &t);
  ++S.node_count;
  do_te(k, &t, 0);
  ttsume_result r = ttsume_result::no_mate;
  te* evasions = nullptr;
  int count = 0;
  if (leaves_own_king_attacked(k) || !king_attacked(k, tsume_defender)) {
    r = ttsume_result::no_mate;
  } else if (!ttsume_gen_evasions(k, &evasions, &count)) {
    r = ttsume_result::aborted;
  } else if (count == 0) {
    r = ttsume_result::mate;
  } else if (ply > TTSUME_FUTILE_MAX_PLY) {
    r = ttsume_result::no_mate;  // too deep to prove: the drop is not taken as futile
  } else {
    te marked = t;
    marked.his_Number = 0;  // counts as a capture for the attacker node's pruning
    S.move_stack[ply] = marked;
    S.used += count;
    if (S.used >= TTSUME_BUFFER_LIMIT) {
      engine_log("指し手バッファが一杯→探索打ちきり\n");
      r = ttsume_result::aborted;
    } else {
      S.ply = ply + 1;
      int tekazu = 0, remmochi = 0;
      std::uint16_t refutation = 0;
      r = ttsume_and(c, a, count, evasions, &tekazu, &remmochi, &refutation);
      S.ply = ply;
    }
    S.used -= count;
  }
  undo_te(k, &t, 0);
  ttsume_key_undo(&c->key, &t);
  return r;
}

bool is_final(ttsume_result r) { return r == ttsume_result::mate || r >= ttsume_result::aborted; }

ttsume_result occupy_square(ttsume_context* c, const te* drop, int a) {
  kyokumen* k = c->k;
  const int x = drop->to_x, y = drop->to_y;
  const kiki_record& r = kiki_at(k, x, y);
  const int count = r.direct_count[tsume_attacker];
  int attackers[KIKI_MAX];
  std::copy(r.attackers[tsume_attacker], r.attackers[tsume_attacker] + count, attackers);
  const koma_record& king = k->koma[tsume_defender];
  const bool next_to_king = std::abs(king.x - x) <= 1 && std::abs(king.y - y) <= 1;
  if (next_to_king) {
    for (int i = count - 1; i >= 0; --i) {
      int id = attackers[i];
      if (id == tsume_attacker) continue;
      const koma_record& p = k->koma[id];
      if (mates_at_once(c, board_te(k, id, x, y, may_promote(p.code, p.y, y)))) return ttsume_result::mate;
    }
  }
  for (int i = count - 1; i >= 0; --i) {
    int id = attackers[i];
    if (id == tsume_attacker) continue;
    const koma_record& p = k->koma[id];
    const int naru = may_promote(p.code, p.y, y);
    te t = board_te(k, id, x, y, naru);
    ttsume_result result = mates_by_search(c, t, a);
    if (is_final(result)) return result;
    koma_code kind = p.code & KIND_MASK;
    bool ranging = kind == HI || kind == KA;
    if (naru && kind != FU && kind != KE && (!ranging || result == ttsume_result::pawn_drop_only)) {
      t.naru = 0;
      if (legal_without_promotion(t)) {
        result = mates_by_search(c, t, a);
        if (is_final(result)) return result;
      }
    }
  }
  return ttsume_result::no_mate;
}

}  // namespace

ttsume_result ttsume_aigoma_test(ttsume_context* c, const te* drop, int a) {
  // The drop is treated as not played: the attacker is to move.
  c->k->teban ^= 1;
  c->key.key2 ^= TSUME_KEY_TEBAN_BIT;
  ttsume_result r = occupy_square(c, drop, a);
  c->k->teban ^= 1;
  c->key.key2 ^= TSUME_KEY_TEBAN_BIT;
  return r;
}
