// Make and unmake along seeded random play-outs: every position equals its
// rebuild, tracked changes are exact, and undo restores the record.
#include "tests/engine/do_te_playout_checks.h"

TEST(DoTePlayout, PositionsMatchRebuildAndUndoRestores) {
  playout_checks::expect_full_coverage(playout_checks::run(20240611u, 100000));
}
