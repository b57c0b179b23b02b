// Perft over the reference counts of the shared data folder, within a leaf budget.
#pragma once

#include <gtest/gtest.h>

#include "engine/kyokumen_sfen.h"
#include "engine/perft.h"
#include "tests/support/perft_cases.h"

namespace perft_checks {

inline std::vector<PerftCase> reference_cases() {
  return read_perft_cases(std::string(KORVANE2_TEST_DATA_DIR) + "/perft.txt");
}

// Checks every reference case whose count lies in [min_leaves, max_leaves].
inline void check_cases(std::uint64_t min_leaves, std::uint64_t max_leaves, bool bulk) {
  auto cases = reference_cases();
  ASSERT_FALSE(cases.empty()) << "no reference counts in " << KORVANE2_TEST_DATA_DIR;
  int run = 0;
  for (const PerftCase& c : cases) {
    if (c.leaves < min_leaves || c.leaves > max_leaves) continue;
    SCOPED_TRACE(c.sfen + " depth " + std::to_string(c.depth));
    kyokumen k;
    std::string error;
    ASSERT_TRUE(sfen_to_kyokumen(c.sfen, &k, &error)) << error;
    EXPECT_EQ(perft(&k, c.depth, bulk), c.leaves);
    ++run;
  }
  EXPECT_GT(run, 0);
}

}  // namespace perft_checks
