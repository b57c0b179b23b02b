// The solution polisher: after a proven mate the line is rebuilt level by
// level so that the defender plays the defence whose shortest forced mate is
// the longest (then the one leaving the attacker fewer pieces in hand), and
// futile interpositions are not played. Each defence is solved afresh by
// iterative deepening without the single-reply extension.
#include <algorithm>

#include "engine/do_te.h"
#include "engine/engine_log.h"
#include "engine/te.h"
#include "tsume/ttsume/ttsume.h"
#include "tsume/ttsume/ttsume_lists.h"
#include "tsume/ttsume/ttsume_state.h"
#include "tsume/ttsume/ttsume_table.h"

namespace {

ttsume_solver_state& S = ttsume_state;

// The polisher's re-solves get a generous limit, but a stop (0) stays a stop.
void renew_time_limit() {
  std::int32_t current = S.ttsume_time_limit_cs.load();
  while (current != 0 && !S.ttsume_time_limit_cs.compare_exchange_weak(current, TTSUME_POLISH_TIME_LIMIT)) {
  }
}

struct mate_found {
  int tekazu = 0;
  int remmochi = 0;
};

// Solves the position after defence e (made here and taken back) from an
// empty table; true with the mate's length and hand score when mated.
bool resolve(kyokumen* k, te* e, mate_found* out) {
  do_te(k, e, 0);
  ttsume_context c{k, {}};
  ttsume_key(k, &c.key);
  te* checks = nullptr;
  int n = 0;
  bool generated = ttsume_gen_checks(k, &checks, &n);
  bool mate = false;
  if (generated && n > 0) {
    ttsume_clear_flags(checks);
    S.used += n;
    ttsume_hash_clear();
    S.last_status = ttsume_result::unresolved;
    for (S.Gmaxdepth = 0;; S.Gmaxdepth += 2) {
      S.ply = 0;
      renew_time_limit();
      S.extend = 0;
      ttsume_result r = ttsume_or(&c, 0, checks, &out->tekazu, &out->remmochi);
      S.last_status = r;
      if (r == ttsume_result::mate) {
        mate = true;
        break;
      }
      if (S.Gmaxdepth >= TTSUME_MAX_DEPTH) break;
      checks = ttsume_sort_by_flags(checks);
      ttsume_clear_flags(checks);
    }
    S.used -= n;
  }
  undo_te(k, e, 0);
  return mate;
}

bool futile_drop(kyokumen* k, te* e, int best_length) {
  ttsume_context c{k, {}};
  ttsume_key(k, &c.key);
  S.Gmaxdepth = best_length + 2;
  S.ply = 0;
  engine_log("★★");
  ttsume_result r = ttsume_aigoma_test(&c, e, 0);
  engine_log("pn=%d", static_cast<int>(r));
  return r == ttsume_result::mate;
}

// Writes the adopted defence and the mate after it into the level's line.
void adopt(te* line, int capacity, const te& e, int tekazu) {
  line[1] = e;
  for (int i = 0; i < tekazu && i + 2 < capacity && i < TTSUME_STACK_SIZE; ++i) line[i + 2] = S.move_stack[i];
}

void polish_level(kyokumen* k, int* count, te* line, int capacity) {
  *count = 1;
  if (capacity < 3) return;
  te m = line[0];
  do_te(k, &m, 0);
  te* evasions = nullptr;
  int n = 0;
  if (ttsume_gen_evasions(k, &evasions, &n) && n > 0) {
    const int generated = n;
    S.used += generated;
    int best_length = 0, best_remmochi = 1000;
    bool adopted = false;
    for (te* e = evasions; e; e = e->next) {
      engine_log("maxtekazu=%d", best_length);
      if (is_drop(*e) && futile_drop(k, e, best_length)) {
        evasions = remove_same_square_drops(evasions, e, &n);
        evasions = unlink_te(e, evasions);  // e keeps its own links: the walk goes on
        continue;
      }
      mate_found found;
      if (!resolve(k, e, &found)) continue;
      found.tekazu = std::max(found.tekazu, S.Gmaxdepth + 1);
      engine_log("** tekazu2=%d : remmochi2=%d **", found.tekazu, found.remmochi);
      if (found.tekazu > best_length || (found.tekazu == best_length && found.remmochi < best_remmochi)) {
        best_length = found.tekazu;
        best_remmochi = found.remmochi;
        adopt(line, capacity, *e, found.tekazu);
        adopted = true;
      }
    }
    S.used -= generated;
    if (adopted) {
      te defence = line[1];
      do_te(k, &defence, 0);
      int below = 1;
      polish_level(k, &below, line + 2, capacity - 2);
      *count = below + 2;
      undo_te(k, &defence, 0);
    }
  }
  undo_te(k, &m, 0);
}

}  // namespace

void ttsume_polish(kyokumen* k, int* count, te* line, int capacity) { polish_level(k, count, line, capacity); }
