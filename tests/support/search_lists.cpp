// Test support for the search's move lists.
#include "tests/support/search_lists.h"

#include <gtest/gtest.h>

#include "search/tactics/pattern_frame.h"
#include "engine/kyokumen_sfen.h"

te usi_te(const kyokumen& k, std::string_view usi) {
  te t{};
  EXPECT_TRUE(usi_to_te(&k, usi, &t)) << usi;
  // The links are cleared so that the move stands alone, outside any list.
  t.prev = t.next = nullptr;
  return t;
}

te make_te(int fx, int fy, int tx, int ty, koma_code my, koma_code his, int naru) {
  return line_move(my, fx, fy, tx, ty, his, naru);
}

// head and the links point into the two vectors, so these must not be resized afterwards. The
// scores are filled in by index after linking and do not affect the order.
entry_list::entry_list(const std::vector<int>& scores) : moves(scores.size()), entries(scores.size()) {
  head = te_list_from_array(entries.data(), moves.data(), static_cast<int>(moves.size()), OFFENSE);
  for (std::size_t i = 0; i < scores.size(); ++i) entries[i].score = scores[i];
}

// An entry's distance from the start of the array is its construction index, so h must belong to
// this object.
std::vector<int> entry_list::order(const te_list_entry* h, const te_list_entry* stop) const {
  std::vector<int> out;
  for (const te_list_entry* e = h; e && e != stop; e = e->next) out.push_back(static_cast<int>(e - entries.data()));
  return out;
}

// The first entry must have no predecessor; an empty list counts as consistent.
bool entry_list::links_consistent(const te_list_entry* h) const {
  if (h && h->prev) return false;
  for (const te_list_entry* e = h; e; e = e->next)
    if (e->next && e->next->prev != e) return false;
  return true;
}
