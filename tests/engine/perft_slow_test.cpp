// Perft against the large public counts: the even-game start to depth 6 and
// the deep counts of the other reference positions.
#include "tests/engine/perft_checks.h"

TEST(PerftSlow, LargeReferenceCounts) { perft_checks::check_cases(20000001, 600000000, true); }
