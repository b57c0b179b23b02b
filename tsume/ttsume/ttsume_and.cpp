// The defender node of the deep mate search: every evasion must be mated.
// The best mated line (longest, then the smaller hand score) is kept.
#include <algorithm>

#include "engine/do_te.h"
#include "engine/engine_log.h"
#include "engine/te.h"
#include "tsume/ttsume/ttsume_lists.h"
#include "tsume/ttsume/ttsume_result.h"
#include "tsume/ttsume/ttsume_state.h"
#include "tsume/ttsume/ttsume_table.h"

namespace {

ttsume_solver_state& S = ttsume_state;

// The best mated line below a defender node, from its ply on. A node uses the
// area of its own ply: nodes that are active at one time stand on different plies.
struct best_line {
  int length = 0;  // records saved
  te moves[TTSUME_STACK_SIZE];

  // Saves the line stack from ply up to tekazu - 1, ending at a table mark.
  void save(int ply, int tekazu) {
    length = 0;
    int end = std::min(std::max(tekazu, ply + 1), TTSUME_STACK_SIZE);
    for (int i = ply; i < end; ++i) {
      moves[length++] = S.move_stack[i];
      if (S.move_stack[i].from_x == TTSUME_LINE_FROM_TABLE) break;
    }
  }
  void restore(int ply) const { std::copy(moves, moves + length, S.move_stack + ply); }
};
best_line best_lines[TTSUME_STACK_SIZE];

}  // namespace

ttsume_result ttsume_and(ttsume_context* c, int a, int n, te* evasions, int* tekazu, int* remmochi,
                         std::uint16_t* refutation) {
  kyokumen* k = c->k;
  const int L = S.Gmaxdepth + a;
  const int ply = S.ply;
  ttsume_result result = ttsume_result::mate;
  *tekazu = 0;
  *remmochi = 1000;
  *refutation = 0;
  if (ttsume_clock_passed()) return ttsume_result::aborted;
  if (ply >= TTSUME_STACK_SIZE) return ttsume_result::aborted;
  best_line* best = &best_lines[ply];
  int visited = 0;
  for (te* e = evasions; e;) {
    ++visited;
    const int remaining = n - visited;
    if (is_drop(*e) && result != ttsume_result::pawn_drop_only && ttsume_futile_candidate(k, *e)) {
      ttsume_result r = ttsume_aigoma_test(c, e, a);
      if (r >= ttsume_result::aborted) return ttsume_result::aborted;
      if (r == ttsume_result::mate) {
        int ignored = 0;  // the removed drops still count as remaining
        evasions = remove_same_square_drops(evasions, e, &ignored);
        e = e->next;
        continue;
      }
    }
    ttsume_key_do(&c->key, e);
    ++S.node_count;
    do_te(k, e, 0);
    auto take_back = [&] {
      undo_te(k, e, 0);
      ttsume_key_undo(&c->key, e);
    };
    te* checks = nullptr;
    int count = 0;
    if (!ttsume_gen_checks(k, &checks, &count)) {
      take_back();
      return ttsume_result::aborted;
    }
    if (count == 0) {
      take_back();
      return ttsume_result::no_mate;
    }
    const int generated = count;  // the buffer space the list takes, whatever the filter leaves
    bool filtered = false;
    if (ply + 1 >= L) {
      checks = ttsume_horizon_filter(k, checks, &count);
      filtered = count < generated;
      if (count == 0) {
        take_back();
        *refutation = ttsume_te_code(*e);
        return ttsume_estimate(ttsume_value(result) + 3L * remaining + 3);
      }
    }
    if (count > 1) checks = ttsume_order_checks(k, checks);
    S.move_stack[ply] = *e;
    S.used += generated;
    S.ply = ply + 1;
    ttsume_result r;
    int child_tekazu = 0, child_remmochi = 0;
    if (S.used >= TTSUME_BUFFER_LIMIT) {
      engine_log("指し手バッファが一杯→探索打ちきり\n");
      r = ttsume_result::aborted;
    } else {
      r = ttsume_or(c, a, checks, &child_tekazu, &child_remmochi);
    }
    S.ply = ply;
    S.used -= generated;
    take_back();
    if (r >= ttsume_result::aborted) return r;
    if (r > ttsume_result::pawn_drop_only) {
      if (r < ttsume_result::unresolved) {
        result = ttsume_estimate(ttsume_value(result) + ttsume_value(r) + 3L * remaining);
      } else {
        result = (r == ttsume_result::no_mate && filtered) ? ttsume_result::unresolved : r;
      }
      *refutation = ttsume_te_code(*e);
      return result;
    }
    result = std::max(result, r);
    if (r == ttsume_result::mate &&
        (child_tekazu > *tekazu || (child_tekazu == *tekazu && child_remmochi < *remmochi))) {
      *tekazu = child_tekazu;
      *remmochi = child_remmochi;
      *refutation = static_cast<std::uint16_t>(child_tekazu + 256 * child_remmochi);
      best->save(ply, child_tekazu);
    }
    e = e->next;
  }
  if (result != ttsume_result::mate) return result;
  if (*tekazu == 0) {
    // Only futile drops: mated where it stands, with the hands as they are.
    *tekazu = ply;
    *remmochi = ttsume_hand_score(k);
    *refutation = static_cast<std::uint16_t>(ply + 256 * *remmochi);
  } else {
    best->restore(ply);
  }
  return ttsume_result::mate;
}
