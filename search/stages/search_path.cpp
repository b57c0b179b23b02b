// The search line's move slots and the current ply.
#include "search/stages/search_path.h"

path_te_slot path_te[PATH_TE_SLOTS];
std::int32_t cur_ply = 1;

te no_move_te() {
  te t{};
  t.from_x = -1;
  t.to_x = -1;
  t.my_number = 40;
  t.his_Number = 40;
  return t;
}

void clear_search_path() {
  for (path_te_slot& slot : path_te) slot = {no_move_te(), 0, 0};
  cur_ply = 1;
}
