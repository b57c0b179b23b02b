// The deep mate search's root: the iteration over Gmaxdepth 0, 2, ... 200,
// steered by the last iteration's result, and the run that sets up and
// releases the keys and the table around it.
#include <algorithm>
#include <cstdio>

#include "engine/engine_log.h"
#include "engine/gen_oute.h"
#include "engine/hash_key.h"
#include "tsume/ntsume/ntsume_clock.h"
#include "tsume/ttsume/ttsume.h"
#include "tsume/ttsume/ttsume_lists.h"
#include "tsume/ttsume/ttsume_state.h"
#include "tsume/ttsume/ttsume_table.h"

namespace {

ttsume_solver_state& S = ttsume_state;

bool king_on_board(const kyokumen* k, int side) { return on_board(k->koma[side].x, k->koma[side].y); }

// One iteration after another until a decided result, the caller's length or depth 200.
ttsume_result iterate(ttsume_context* c, te** checks, int* count) {
  for (;;) {
    S.ply = 0;
    S.extend = 1;
    int tekazu = 0, remmochi = 0;
    ttsume_result r = ttsume_or(c, 0, *checks, &tekazu, &remmochi);
    ttsume_result before = S.last_status;
    S.last_status = r;
    if (r == ttsume_result::mate) *count = tekazu;
    if (r == ttsume_result::mate || r == ttsume_result::no_mate || r >= ttsume_result::aborted) return r;
    *checks = ttsume_sort_by_flags(*checks);
    ttsume_clear_flags(*checks);
    // Repeated once at the same depth without distance pruning.
    if (r == ttsume_result::distance && before != ttsume_result::distance) continue;
    std::printf("limitd=%d\n", S.limitd);
    std::printf("Gmaxdepth=%d\n", S.Gmaxdepth);
    if (S.limitd == S.Gmaxdepth + 1) return ttsume_result::no_mate;
    if (S.Gmaxdepth >= TTSUME_MAX_DEPTH) return r;
    S.Gmaxdepth += 2;
  }
}

}  // namespace

ttsume_result ttsume_root(kyokumen* k, int* count, te* line, int capacity, int limitd) {
  S.start_ms = ntsume_clock_ms();
  tsume_set_attacker(k->teban);
  S.used = 0;
  S.ply = 0;
  S.node_count = 0;
  S.limitd = limitd;
  if (!king_on_board(k, tsume_defender)) return ttsume_result::no_mate;
  te* checks = nullptr;
  int n = 0;
  if (!ttsume_gen_checks(k, &checks, &n)) return ttsume_result::aborted;
  if (n == 0) return ttsume_result::no_mate;
  ttsume_clear_flags(checks);
  S.used = n;
  ttsume_context c{k, {}};
  ttsume_key(k, &c.key);
  S.last_status = ttsume_result::unresolved;
  S.Gmaxdepth = 0;
  ttsume_result r = iterate(&c, &checks, count);
  S.used = 0;
  if (r == ttsume_result::mate) {
    if (capacity >= 1) {
      line[0] = S.move_stack[0];
      engine_log("補正必要!!\n");
      ttsume_polish(k, count, line, capacity);
    } else {
      *count = 0;
    }
  }
  if (r >= ttsume_result::aborted) engine_log("途中打ちきり\n");
  return r;
}

ttsume_result ttsume_run(kyokumen* k, int* count, te* line, int capacity, int limitd) {
  clear_te_index();
  init_hash_keys();
  ttsume_hash_init();
  ttsume_result r = ttsume_root(k, count, line, capacity, limitd);
  ttsume_hash_free();
  return r;
}
