// The pure pieces of the command object: book file names by handicap and the
// answer kinds by the move decision's code.
#include <gtest/gtest.h>

#include "computer/comp_call.h"

TEST(CompCallPaths, BookFileCodeFollowsTheHandicap) {
  // The last three digits of the book name are the code: 0 gives 000 and 0x400 gives 400, while
  // 0x303 and 0x8000 share 001.
  const struct {
    int teaiwari;
    const char* path;
  } cases[] = {
      {0, "/opt/k2/data/k9n1000.jdb"},
      {0x400, "/opt/k2/data/k9n1400.jdb"},
      {0x303, "/opt/k2/data/k9n1001.jdb"},
      {0x8000, "/opt/k2/data/k9n1001.jdb"},
  };
  for (const auto& c : cases) EXPECT_EQ(book_file_path("/opt/k2/", "k9n1", c.teaiwari), c.path) << c.teaiwari;
  EXPECT_EQ(strategy_file_path("/opt/k2/"), "/opt/k2/data/k9_0.sdb");
}

TEST(CompCallAnswer, KindFollowsTheDecisionCode) {
  const Sashite move(7, 7, 7, 6, Koma(1), kNoKoma, 1, 0);
  // A win keeps the squares as a move does; both resignations clear them, so the answer names no
  // leftover move.
  const struct {
    ChubanResult rc;
    int kind;
    bool squares_kept;
  } cases[] = {
      {ChubanResult::kMove, kSashiteMove, true},
      {ChubanResult::kWin, kSashiteKachi, true},
      {ChubanResult::kNoMove, kSashiteToryo, false},
      {ChubanResult::kNoStrategyData, kSashiteToryo, false},
  };
  for (const auto& c : cases) {
    Sashite result = move;
    // 99 is a kind no row expects, so a call that left the field alone would fail.
    result.kind = 99;
    set_answer_kind(result, c.rc);
    EXPECT_EQ(result.kind, c.kind) << static_cast<int>(c.rc);
    const bool kept = result.from_file == 7 && result.to_rank == 6 && result.promote == 1;
    // A move with just its origin cleared is neither kept nor zeroed, so it fails in every row.
    const bool zeroed = result.from_file == 0 && result.from_rank == 0 && result.to_file == 0 &&
                        result.to_rank == 0 && result.promote == 0;
    EXPECT_TRUE(c.squares_kept ? kept : zeroed) << static_cast<int>(c.rc);
  }
}
