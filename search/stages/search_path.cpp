// The search line's move slots and the current ply.
#include "search/stages/search_path.h"

#include "search/think_state.h"


te no_move_te() {
  te t{};
  t.from_x = -1;
  t.to_x = -1;
  t.my_number = 40;
  t.his_Number = 40;
  return t;
}

void clear_search_path() {
  for (path_te_slot& slot : think_state.path_te) slot = {no_move_te(), 0, 0};
  think_state.cur_ply = 1;
}
