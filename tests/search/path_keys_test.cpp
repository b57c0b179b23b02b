// Rook-file keys on the search path: the position's own key, the keys of the
// rook's moves along a file facing an enemy pawn (checked against keys
// recomputed after making each move), and the marks of the later plies.
#include <gtest/gtest.h>

#include "engine/do_te.h"
#include "engine/hash_key.h"
#include "engine/path_table.h"
#include "search/stages/path_keys.h"
#include "search/think_state.h"
#include "tests/search/stage_generator_checks.h"

namespace {

class RookFileKeys : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_think_state();
    init_hash_keys();
    clear_path_table();
    for (int p = 1; p <= SEARCH_PATH_MARK_PLIES; ++p) think_state.search_path_mark[p] = 0;
  }
  void TearDown() override { clear_path_table(); }

  // The key after the rook's move (from k's rook square to (x, y)), made and recomputed.
  static kyokumen_key_t key_after(kyokumen k, const char* usi) {
    te t;
    EXPECT_TRUE(usi_to_te(&k, usi, &t)) << usi;
    do_te(&k, &t, 0);
    kyokumen_key_t key;
    kyokumen_key(&k, &key);
    return key;
  }
};

struct rook_file_case {
  const char* what;
  const char* sfen;
  std::vector<const char*> rook_moves;  // the moves whose keys are pushed
};

TEST_F(RookFileKeys, PushThePositionAndTheRookMovesAlongAPawnFacingFile) {
  const rook_file_case cases[] = {
      {"own pawn on the rook's file: the position alone", SFEN_HIRATE, {}},
      {"rook directly behind the pawn: the position alone", "4k4/9/9/7p1/7R1/9/9/9/4K4 b - 1", {}},
      {"rook two cells behind the pawn: forward up to its capture, then back to the wall",
       "4k4/9/9/7p1/9/7R1/9/9/4K4 b - 1",
       {"2f2e", "2f2d", "2f2g", "2f2h", "2f2i"}},
      {"promotion on the capture in the zone; the backward walk ends on an enemy piece",
       "4k4/9/7p1/9/9/7R1/7s1/9/4K4 b - 1",
       {"2f2e", "2f2d", "2f2c+", "2f2g"}},
      {"a dragon never promotes", "4k4/7p1/9/7+R1/9/9/9/9/4K4 b - 1",
       {"2d2c", "2d2b", "2d2e", "2d2f", "2d2g", "2d2h", "2d2i"}},
      {"gote's rook walks toward rank 9", "4k4/9/1r7/9/9/9/1P7/9/4K4 w - 1",
       {"8c8d", "8c8e", "8c8f", "8c8g+", "8c8b", "8c8a"}},
  };
  for (const rook_file_case& c : cases) {
    SCOPED_TRACE(c.what);
    clear_path_table();
    think_state.search_path_mark[3] = 0;
    kyokumen k = sfen_position(c.sfen);
    const kyokumen before = k;
    kyokumen_key_t key;
    kyokumen_key(&k, &key);
    push_rook_file_keys(&k, &key, 3);
    EXPECT_EQ(path_count, 1 + static_cast<int>(c.rook_moves.size()));
    const path_entry* own = find_path_position(&key);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->a, 3);
    EXPECT_EQ(own->b, 1);
    for (const char* usi : c.rook_moves) {
      const kyokumen_key_t moved = key_after(k, usi);
      const path_entry* e = find_path_position(&moved);
      ASSERT_NE(e, nullptr) << usi;
      EXPECT_EQ(e->a, 3) << usi;
      EXPECT_EQ(e->b, 0) << usi;
    }
    EXPECT_EQ(think_state.search_path_mark[4], path_count);
    EXPECT_TRUE(same_position(k, before));
  }
}

TEST_F(RookFileKeys, ARepeatedCallPopsBackToItsPlysMark) {
  kyokumen k = sfen_position("4k4/9/9/7p1/9/7R1/9/9/4K4 b - 1");
  kyokumen_key_t root;
  kyokumen_key(&k, &root);
  push_path_position(&root, 0, 1);  // what the plies before pushed stays
  for (int p = 1; p <= SEARCH_PATH_MARK_PLIES; ++p) think_state.search_path_mark[p] = path_count;
  kyokumen_key_t key = key_after(k, "2f2g");
  push_rook_file_keys(&k, &key, 3);
  const int after_first = path_count;
  push_rook_file_keys(&k, &key, 3);
  EXPECT_EQ(path_count, after_first);
  EXPECT_EQ(think_state.search_path_mark[3], 1);
  EXPECT_EQ(think_state.search_path_mark[4], after_first);
  EXPECT_NE(find_path_position(&root), nullptr);
}

}  // namespace
