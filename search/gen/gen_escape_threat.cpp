// The threatened-square test: read from the attack changes of the move just
// made, so that only squares that move worsened are ever looked at.
#include "search/gen/gen_escape_threat.h"

#include "engine/kiki_change.h"
#include "engine/see_exchange.h"
#include "search/gen/gen_escape_terms.h"

namespace {

// The attack changes of the last tracked move on (x, y), or null when no move
// has been tracked (or the last one lay beyond the tracked plies).
const kiki_change* last_move_change(int x, int y) {
  int ply = search_ply - 1;
  if (ply < 0 || ply >= KIKI_CHANGE_PLIES) return nullptr;
  return &kiki_change_pool[ply][square_index(x, y)];
}

}  // namespace

int is_threatened_square(const kyokumen* k, int x, int y) {
  gen_terms::side_view v(k);
  if (!on_board(x, y) || v.enemy(x, y)) return 0;
  if (v.empty(x, y) && !v.in_own_camp(y)) return 0;
  if (v.tot_o(x, y) == 0) return 0;
  const kiki_change* change = last_move_change(x, y);
  if (!change || !(change->count_delta[v.s] < 0 || change->count_delta[v.o] > 0)) return 0;
  return see_value(k, v.o, v.kind(x, y), x, y, 0, nullptr) >= 100;
}
