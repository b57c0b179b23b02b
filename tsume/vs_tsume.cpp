// The versus-mate move choice over the deep mate search.
#include "tsume/vs_tsume.h"

#include "engine/do_te.h"
#include "engine/engine_log.h"
#include "engine/gen_oute_nige.h"
#include "engine/log_text.h"
#include "engine/te.h"
#include "tsume/ttsume/ttsume.h"
#include "tsume/ttsume/ttsume_lists.h"
#include "tsume/ttsume/ttsume_state.h"
#include "tsume/ttsume/ttsume_table.h"

namespace {

// A side whose king stands in check defends; otherwise it attacks. Both paths run the root search
// on the shared solver state with the time limit lifted. The table is cleared once per choice, so
// results found after one evasion can serve the next. The move starts as from_x -1 and stays so
// when nothing is adopted.
inline constexpr int ATTACK_LINE_CAPACITY = 625;
inline constexpr int DEFENCE_LINE_CAPACITY = 32;

bool king_on_board(const kyokumen* k, int side) { return on_board(k->koma[side].x, k->koma[side].y); }

vs_tsume_result attack(kyokumen* k, te* out) {
  tsume_set_attacker(k->teban);
  if (!king_on_board(k, tsume_defender)) return vs_tsume_result::no_king;
  te line[ATTACK_LINE_CAPACITY];
  int count = 0;
  // A limitd of 0 never equals Gmaxdepth + 1, so the mate's length is not limited.
  if (ttsume_root(k, &count, line, ATTACK_LINE_CAPACITY, 0) == ttsume_result::mate) *out = line[0];
  return vs_tsume_result::chosen;
}

bool futile(kyokumen* k, te* e) {
  ttsume_context c{k, {}};
  ttsume_key(k, &c.key);
  ttsume_state.ply = 0;
  ttsume_state.used = 0;
  ttsume_result r = ttsume_aigoma_test(&c, e, 0);
  engine_log("pn=%d", static_cast<int>(r));
  return r == ttsume_result::mate;
}

void defend(kyokumen* k, te* out, int limitd) {
  // Kept outside the shared move buffer, because each root search restarts that buffer at 0.
  te evasions[TE_LIST_CAPACITY];
  int n = 0;
  te* list = gen_oute_nige(k, &n, evasions, TE_LIST_CAPACITY);
  // Set before the loop because the futility test builds its key before any root search runs.
  tsume_set_attacker(k->teban ^ 1);
  if (n == 0) return;
  if (n == 1) {
    *out = *list;
    return;
  }
  list = captures_first(list);
  int longest = 0;
  for (te* e = list; e; e = e->next) {
    engine_log(">>");
    te_text(e);
    engine_log("考慮開始\n");
    if (is_drop(*e) && futile(k, e)) {
      list = remove_same_square_drops(list, e, &n);
      list = unlink_te(e, list);  // e keeps its own links: the walk goes on
      if (--n == 0) return;
      continue;
    }
    te line[DEFENCE_LINE_CAPACITY];
    int count = 0;
    do_te(k, e, 0);
    ttsume_result r = ttsume_root(k, &count, line, DEFENCE_LINE_CAPACITY, limitd);
    undo_te(k, e, 0);
    // Also returned when the length limit runs out: with limitd 5, an undecided search at depth 4
    // counts as an escape.
    if (r == ttsume_result::no_mate) {
      *out = *e;
      return;
    }
    // Ties keep the earlier evasion, which favours captures; undecided results are passed over.
    if (r == ttsume_result::mate && count > longest) {
      longest = count;
      *out = *e;
    }
  }
}

}  // namespace

te* captures_first(te* list) {
  if (!list) return list;
  for (te* t = list->next; t;) {
    te* next = t->next;
    if (t->his_koma != KomaNASHI) {
      // Captures end up in reverse order: a, B, c, D with captures B and D becomes D, B, a, c.
      list = unlink_te(t, list);
      t->prev = nullptr;
      t->next = list;
      list->prev = t;
      list = t;
    }
    t = next;
  }
  return list;
}

vs_tsume_result taisen_te(kyokumen* k, te* out, int limitd) {
  out->from_x = -1;
  ttsume_hash_clear();
  ttsume_set_time_limit(TTSUME_NO_TIME_LIMIT);
  ttsume_state.taisen_mode = 1;
  // The attacker may have no king, so its presence is tested first.
  bool in_check = king_on_board(k, k->teban) && king_attacked(k, k->teban);
  if (!in_check) return attack(k, out);
  defend(k, out, limitd);
  return vs_tsume_result::chosen;
}
