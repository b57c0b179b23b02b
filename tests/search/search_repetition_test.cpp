// The repetition rules of the search line: who wins a cycle depends on its
// length, on passes inside it and on perpetual checks.
#include <gtest/gtest.h>

#include <initializer_list>

#include "engine/path_table.h"
#include "search/stages/search_path.h"
#include "search/stages/search_repetition.h"
#include "search/think_state.h"

namespace {

struct cycle_case {
  const char* what;
  int q, flag, p;                      // the key entered at ply q with flag; the move made at ply p
  std::initializer_list<int> passes;   // plies whose move was a pass
  std::initializer_list<int> checked;  // plies whose mover was in check
  bool o_in_check, m_was_in_check;
  path_repetition verdict;
};

const cycle_case cycles[] = {
    {"an odd cycle loses for the mover", 2, 1, 5, {}, {}, false, false, path_repetition::loss},
    {"a cycle of two plies is no repetition", 3, 1, 5, {}, {}, false, false, path_repetition::none},
    {"a root successor entered with flag 0", 0, 0, 4, {}, {}, false, false, path_repetition::none},
    {"beyond ply 9 nothing is compared", 0, 1, 10, {}, {}, false, false, path_repetition::none},
    {"a plain even cycle is a draw", 0, 1, 4, {}, {}, false, false, path_repetition::draw},
    {"the opponent passed inside the cycle", 0, 1, 4, {1}, {}, false, false, path_repetition::loss},
    {"the mover passed inside the cycle", 0, 1, 4, {2}, {}, false, false, path_repetition::win},
    {"perpetual check by the mover", 0, 1, 6, {}, {3, 5}, true, false, path_repetition::loss},
    {"a check that was not perpetual", 0, 1, 6, {}, {5}, true, false, path_repetition::draw},
    {"perpetual check against the mover", 0, 1, 6, {}, {2, 4}, false, true, path_repetition::win},
    {"the mover was not always in check", 0, 1, 6, {}, {4}, false, true, path_repetition::draw},
};

TEST(SearchRepetition, TheCycleDecides) {
  const kyokumen_key_t key{0x12345678u, 0x9abcdef0u};
  for (const cycle_case& c : cycles) {
    SCOPED_TRACE(c.what);
    clear_path_table();
    clear_search_path();
    for (int ply = 1; ply < PATH_TE_SLOTS; ++ply) think_state.path_te[ply].move.from_x = 5;
    for (int ply : c.passes) think_state.path_te[ply].move.from_x = TE_PASS_X;
    for (int ply : c.checked) think_state.path_te[ply].in_check = 1;
    ASSERT_EQ(push_path_position(&key, c.q, c.flag), 0);
    EXPECT_EQ(path_repetition_verdict(&key, c.p, c.o_in_check, c.m_was_in_check), c.verdict);
  }
}

TEST(SearchRepetition, APositionNotOnThePathIsNoRepetition) {
  clear_path_table();
  const kyokumen_key_t key{1, 2}, other{3, 4};
  ASSERT_EQ(push_path_position(&key, 0, 1), 0);
  EXPECT_EQ(path_repetition_verdict(&other, 4, false, false), path_repetition::none);
}

}  // namespace
