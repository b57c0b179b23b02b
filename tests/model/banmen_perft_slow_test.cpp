// The deep perft counts of the reference file (tens to hundreds of millions
// of leaves), one test per line so that they run side by side.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "model/banmen_perft.h"
#include "model/banmen_sfen.h"
#include "tests/support/perft_cases.h"

// Names a case by its position and depth in test output.
void PrintTo(const PerftCase& c, std::ostream* os) { *os << c.sfen << " depth " << c.depth; }

namespace {

std::vector<PerftCase> DeepCases() {
  std::vector<PerftCase> deep;
  for (const PerftCase& c : read_perft_cases(KORVANE2_TEST_DATA_DIR "/perft.txt"))
    if (c.leaves > 5'000'000) deep.push_back(c);
  return deep;
}

class BanmenPerftSlow : public testing::TestWithParam<PerftCase> {};

TEST_P(BanmenPerftSlow, MatchesReference) {
  Banmen position = SfenPosition(GetParam().sfen);
  EXPECT_EQ(model_perft(position, GetParam().depth), GetParam().leaves) << GetParam().sfen;
}

INSTANTIATE_TEST_SUITE_P(Deep, BanmenPerftSlow, testing::ValuesIn(DeepCases()),
                         [](const testing::TestParamInfo<PerftCase>& info) {
                           return "line" + std::to_string(info.index) + "_depth" + std::to_string(info.param.depth);
                         });

}  // namespace
