// The make/unmake play-out checks over a million moves.
#include "tests/engine/do_te_playout_checks.h"

TEST(DoTePlayoutSlow, MillionMovesMatchRebuildAndUndoRestores) {
  playout_checks::expect_full_coverage(playout_checks::run(7u, 1000000));
}
