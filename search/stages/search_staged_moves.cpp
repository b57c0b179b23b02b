// Per-move steps shared by the staged and the deep search.
#include "search/stages/search_staged_moves.h"

#include "search/stages/search_path.h"
#include "search/tactics/tactics.h"
#include "search/think_state.h"
#include "tsume/ntsume/ntsume.h"

// Call it before the move is made: the position's side to move is taken as the mover.
bool exchange_flag_of(const kyokumen* k, const te* t) {
  if (is_pass(*t) || (t->my_koma & KIND_MASK) == OU) return false;
  if (kiki_at(k, t->to_x, t->to_y).direct_count[k->teban ^ 1] == 0) return false;
  return check_te_safe(k, t) == 1;
}

void set_path_slot(int p, const te* t, bool in_check, bool exchange) {
  path_te_slot& slot = think_state.path_te[p];
  slot.move = *t;
  // The links belong to the list the move came from, so the copy must not keep them.
  slot.move.prev = slot.move.next = nullptr;
  slot.in_check = in_check ? 1 : 0;
  slot.exchange = exchange ? 1 : 0;
}

bool threat_still_mates(const threat_rec& rec, int p, te* mate) {
  // Moves played since the record: made at ply 1 and tested at ply 3 gives 2, replayed from slots
  // 2 and 3.
  const int n = p - rec.ply;
  if (n <= 0 || rec.ply + n >= PATH_TE_SLOTS) return false;
  te line[PATH_TE_SLOTS];
  for (int i = 0; i < n; ++i) line[i] = think_state.path_te[rec.ply + 1 + i].move;
  return ntsume_verify_threat(rec.position, &rec.move, n, line, mate) == 0;
}
