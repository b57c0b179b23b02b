// The search line's repetition rules.
#include "search/stages/search_repetition.h"

#include "engine/path_table.h"
#include "search/stages/search_path.h"
#include "search/think_state.h"

namespace {

// True when some move at plies first, first + 2, ... below p satisfies test.
template <typename Test>
bool any_every_other(int first, int p, Test test) {
  for (int ply = first; ply < p; ply += 2)
    if (test(think_state.path_te[ply])) return true;
  return false;
}

bool is_pass_slot(const path_te_slot& s) { return is_pass(s.move); }
bool made_out_of_check(const path_te_slot& s) { return s.in_check == 0; }

}  // namespace

path_repetition path_repetition_verdict(const kyokumen_key_t* key, int p, bool o_in_check, bool m_was_in_check) {
  if (p < 3 || p > 9) return path_repetition::none;
  const path_entry* e = find_path_position(key);
  if (!e) return path_repetition::none;
  const int q = e->a, flag = e->b, d = p - q;
  if (d <= 2) return path_repetition::none;
  if (d % 2 == 1) return path_repetition::loss;
  if (flag == 0) return path_repetition::none;
  // The opponent passed inside the cycle: the repetition is the mover's doing.
  if (any_every_other(q + 1, p, is_pass_slot)) return path_repetition::loss;
  if (any_every_other(q + 2, p, is_pass_slot)) return path_repetition::win;
  // Perpetual check: the side that gave every check of the cycle loses.
  if (o_in_check)
    return any_every_other(q + 3, p, made_out_of_check) ? path_repetition::draw : path_repetition::loss;
  if (m_was_in_check)
    return any_every_other(q + 2, p, made_out_of_check) ? path_repetition::draw : path_repetition::win;
  return path_repetition::draw;
}
