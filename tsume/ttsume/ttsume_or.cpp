// The attacker node of the deep mate search: one of the checks must mate.
#include <algorithm>
#include <cstdlib>
#include <optional>

#include "engine/do_te.h"
#include "engine/engine_log.h"
#include "engine/te.h"
#include "tsume/ttsume/ttsume_lists.h"
#include "tsume/ttsume/ttsume_result.h"
#include "tsume/ttsume/ttsume_state.h"
#include "tsume/ttsume/ttsume_table.h"
#include "tsume/common/tsume_path_prune.h"

namespace {

ttsume_solver_state& S = ttsume_state;

bool in_promotion_zone(int y) { return tsume_attacker == SENTE ? y <= 3 : y >= 7; }

// A rook, bishop or pawn that could promote and does not.
bool needless_non_promotion(const te& c) {
  if (is_drop(c) || c.naru) return false;
  koma_code piece = c.my_koma & PIECE_MASK;
  if (piece != HI && piece != KA && piece != FU) return false;
  return in_promotion_zone(c.from_y) || in_promotion_zone(c.to_y);
}

// A drop far from the king, unless it is a ranging piece other than a lance
// landing in the promotion zone while the king stands outside it.
bool distance_pruned(const kyokumen* k, const te& c) {
  if (!is_drop(c)) return false;
  const koma_record& king = k->koma[tsume_defender];
  if (std::abs(c.to_x - king.x) <= 3 && std::abs(c.to_y - king.y) <= 3) return false;
  bool searched = (c.my_koma & KIND_MASK) != KY && in_promotion_zone(c.to_y) && !in_promotion_zone(king.y);
  return !searched;
}

bool is_pawn_drop(const te& c) { return is_drop(c) && (c.my_koma & KIND_MASK) == FU; }

void push_line(int ply, const te& t) {
  if (ply < TTSUME_STACK_SIZE) S.move_stack[ply] = t;
}

struct node {
  ttsume_context* c;
  int a;
  int L;
  int ply;
  ttsume_result result = ttsume_result::no_mate;
  int* tekazu;
  int* remmochi;
};

// C mates: the line ends with it.
ttsume_result mated_by(node& n, const te& c) {
  *n.tekazu = n.ply + 1;
  *n.remmochi = ttsume_hand_score(n.c->k);
  push_line(n.ply, c);
  return ttsume_result::mate;
}

void take_back(node& n, te* c) {
  undo_te(n.c->k, c, 0);
  ttsume_key_undo(&n.c->key, c);
}

// At the horizon the evasions are only counted, after the futile drops at
// their head are taken out: mate when none is left (C mates), aborted, or
// the estimate 3 per evasion left.
ttsume_result horizon_estimate(node& n, te* evasions, int count) {
  kyokumen* k = n.c->k;
  const int generated = count;
  S.used += generated;  // the list stays in the buffer while the tests generate behind it
  S.ply = n.ply + 1;
  bool aborted = false;
  for (te* e = evasions; e && is_drop(*e) && ttsume_futile_candidate(k, *e);) {
    ttsume_result r = ttsume_aigoma_test(n.c, e, n.a);
    if (r >= ttsume_result::aborted) aborted = true;
    if (r != ttsume_result::mate) break;
    evasions = remove_same_square_drops(evasions, e, &count);
    te* next = e->next;
    evasions = unlink_te(e, evasions);
    --count;
    e = next;
  }
  S.ply = n.ply;
  S.used -= generated;
  if (aborted) return ttsume_result::aborted;
  return count == 0 ? ttsume_result::mate : ttsume_estimate(3L * count);
}

// After the defender refuted C by taking on C's square, the checks that would
// be taken the same way are marked as skipped.
void mark_refuted_on_square(te* c) {
  if (c->naru) ttsume_mark_narazu_twin(c);
  if (!is_drop(*c)) return;
  if ((c->my_koma & KIND_MASK) == KY) ttsume_mark_drops_after_kyo(c);
  if ((c->my_koma & KIND_MASK) == FU) ttsume_mark_drops_after_fu(c);
}

void store_result(const tsume_key& key, int depth, std::uint16_t value, ttsume_result r) {
  if (ttsume_hash_capacity() == 0) return;
  if (ttsume_hash_full()) {
    int capacity = ttsume_hash_capacity();
    engine_log("[ハッシュが一杯→ＧＣ開始");
    ttsume_hash_gc();
    engine_log("(%d->%d)]\n", capacity, ttsume_hash_count());
  }
  ttsume_hash_store(key, depth, value, r);
}

enum class step { next_check, done };

// Makes C and searches the defender's replies. Returns the node's answer when
// it is final (mate or abort), else updates n.result and asks for the next check.
ttsume_result search_check(node& n, te* c, std::uint16_t hint, step* what) {
  kyokumen* k = n.c->k;
  *what = step::done;
  ++S.node_count;
  do_te(k, c, 0);
  te* evasions = nullptr;
  int count = 0;
  if (!ttsume_gen_evasions(k, &evasions, &count)) {
    take_back(n, c);
    return ttsume_result::aborted;
  }
  if (count == 0) {
    if (is_pawn_drop(*c)) {
      n.result = ttsume_result::pawn_drop_only;
      take_back(n, c);
      *what = step::next_check;
      return n.result;
    }
    ttsume_result r = mated_by(n, *c);
    take_back(n, c);
    return r;
  }
  if (n.ply >= n.L) {
    push_line(n.ply, *c);
    ttsume_result r = horizon_estimate(n, evasions, count);
    if (r == ttsume_result::mate) r = mated_by(n, *c);
    take_back(n, c);
    if (r == ttsume_result::mate || r >= ttsume_result::aborted) return r;
    n.result = std::min(n.result, r);
    *what = step::next_check;
    return n.result;
  }
  int child_a = n.a;
  if (S.extend && !S.taisen_mode && count == 1 && n.L < 15) child_a += 2;
  push_line(n.ply, *c);
  S.used += count;
  if (count > 1) evasions = ttsume_order_evasions(k, evasions, hint);
  S.ply = n.ply + 1;
  ttsume_result r;
  std::uint16_t refutation = 0;
  if (S.used >= TTSUME_BUFFER_LIMIT) {
    engine_log("指し手バッファが一杯→探索打ちきり\n");
    r = ttsume_result::aborted;
  } else {
    r = ttsume_and(n.c, child_a, count, evasions, n.tekazu, n.remmochi, &refutation);
  }
  S.ply = n.ply;
  S.used -= count;
  if (r >= ttsume_result::aborted) {
    take_back(n, c);
    return r;
  }
  store_result(n.c->key, n.L - n.ply, refutation, r);
  take_back(n, c);
  c->te_flags = ttsume_code_bits(r);
  if (r == ttsume_result::mate) return ttsume_result::mate;
  n.result = std::min(n.result, r);
  if (n.result != ttsume_result::pawn_drop_only && ttsume_te_code_destination(refutation) == 10 * c->to_x + c->to_y)
    mark_refuted_on_square(c);
  *what = step::next_check;
  return n.result;
}

}  // namespace

ttsume_result ttsume_or(ttsume_context* c, int a, te* checks, int* tekazu, int* remmochi) {
  node n{c, a, S.Gmaxdepth + a, S.ply, ttsume_result::no_mate, tekazu, remmochi};
  if (ttsume_clock_passed()) return ttsume_result::aborted;
  if (n.ply + 1 >= TTSUME_STACK_SIZE) return ttsume_result::aborted;  // the line stack is full
  const te* D = n.ply >= 1 ? &S.move_stack[n.ply - 1] : nullptr;
  const te* A = n.ply >= 2 ? &S.move_stack[n.ply - 2] : nullptr;
  for (te* check = checks; check; check = check->next) {
    if (ttsume_result_of(check->te_flags) == ttsume_result::unresolved) continue;
    if (A && tsume_pruned_by_path(A, D, check)) continue;
    if (needless_non_promotion(*check) && n.result != ttsume_result::pawn_drop_only) {
      check->te_flags = ttsume_code_bits(ttsume_result::unresolved);
      continue;
    }
    if (S.last_status != ttsume_result::distance && distance_pruned(c->k, *check)) {
      if (n.result == ttsume_result::no_mate) n.result = ttsume_result::distance;
      continue;
    }
    ttsume_key_do(&c->key, check);
    std::uint16_t value = 0;
    std::optional<ttsume_result> status;
    ttsume_hash_probe(c->key, n.L - n.ply, &value, &status);
    if (status == ttsume_result::mate) {
      *tekazu = value & 0xff;
      *remmochi = value >> 8;
      push_line(n.ply, *check);
      S.move_stack[n.ply + 1].from_x = TTSUME_LINE_FROM_TABLE;
      ttsume_key_undo(&c->key, check);
      return ttsume_result::mate;
    }
    bool search = !status || (status == ttsume_result::distance && S.last_status == ttsume_result::distance);
    if (!search) {
      n.result = std::min(n.result, *status);
      ttsume_key_undo(&c->key, check);
      continue;
    }
    step what;
    ttsume_result r = search_check(n, check, value, &what);
    if (what == step::done) return r;
  }
  return n.result;
}
