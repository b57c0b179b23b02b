// The staged search's fail-high re-search at the root: the first move that
// reaches beta narrows the window to (v, v + 1) for the rest of the list; the
// next one walks the list again with the fail-high moves first and beta
// widened to v + 1, then v + 300, so that an aspiration window that was too
// low still ends with the move and the value a full window finds.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "tests/search/flat_senkei_file.h"
#include "tests/search/staged_call.h"

namespace {

// The windows the root announces in its trace at each fail high, in order.
std::vector<std::pair<int, int>> fail_high_windows(const std::string& trace) {
  static const std::string mark = "high失敗";
  std::vector<std::pair<int, int>> out;
  for (std::size_t at = trace.find(mark); at != std::string::npos; at = trace.find(mark, at + mark.size())) {
    const std::size_t open = trace.find('<', at);
    int alpha = 0, beta = 0;
    if (open != std::string::npos && std::sscanf(trace.c_str() + open, "<%d,%d>", &alpha, &beta) == 2)
      out.emplace_back(alpha, beta);
  }
  return out;
}

TEST(SearchStagedResearch, AWindowTooLowEndsWithTheFullWindowsMoveAndValue) {
  set_up_think_engine(write_flat_senkei_file(testing::TempDir()));
  // With beta 100 below the full window's value, the gold's step 6h6i, the
  // rook drop on 7a and the king's step 7i8i fail high in turn, each by a
  // little more than the one before; the best move, the rook drop on 1g, is
  // only found by the walks that follow.
  const char* sfen = "6k2/5s3/4p1p2/2b6/9/9/2P1P4/1S1G5/2K6 b Rr 1";
  constexpr int depth = 4;
  staged_call full(sfen);
  full.all_moves();
  const staged_call::outcome exact = full.run(depth, worst_score(SENTE), best_score(SENTE));
  ASSERT_GE(exact.pv_length, 1);

  staged_call low(sfen);
  low.all_moves();
  const staged_call::outcome searched = low.run(depth, worst_score(SENTE), exact.value - 100);
  EXPECT_EQ(searched.value, exact.value);
  ASSERT_GE(searched.pv_length, 1);
  EXPECT_EQ(low.usi_of(searched.pv[0]), full.usi_of(exact.pv[0]));

  // The walk ends with its starting move back in front; behind it stands the
  // order of the last walk: the move that failed high last (the king's step
  // 7i8i) with the moves after it, the moves already searched before it wait
  // at the back.
  const std::vector<std::string> order = low.order();
  ASSERT_GE(order.size(), 2u);
  EXPECT_EQ(order[0], full.order()[0]);
  EXPECT_EQ(order[1], "7i8i");

  // The first fail high narrows the window, the second and third walk again
  // with beta one above and then 300 above the new value.
  const std::vector<std::pair<int, int>> windows = fail_high_windows(searched.trace);
  ASSERT_EQ(windows.size(), 3u) << searched.trace;
  const int widening[] = {1, 1, 300};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(windows[i].second - windows[i].first, widening[i]);
    if (i > 0) {
      EXPECT_GT(windows[i].first, windows[i - 1].first);
    }
  }
}

}  // namespace
