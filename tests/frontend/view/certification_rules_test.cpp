// The certification's rules: ranks by share and count, problem codes, the
// candidates' shuffle and the numerals of the last move's square.
#include "frontend/view/certification_rules.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

TEST(CertificationRules, RankNamesByShareOnceEnoughWereTried) {
  struct Case {
    int course, tried, correct;
    const char* name;
  };
  // 27 tried is the least that earns a rank. The same share can rank differently by course: 12 of
  // 30 is 40 percent, the lowest rank in course 0 but one higher in course 1.
  const Case cases[] = {
      {0, 26, 26, "判定不能"}, {1, 26, 26, "判定不能"}, {0, 27, 27, "二段以上"},
      {1, 27, 27, "三段以上"}, {1, 28, 25, "初段"},     {0, 28, 25, "１級"},
      {0, 30, 21, "２級"},     {1, 30, 15, "３級"},     {0, 30, 12, "５級以下"},
      {1, 30, 12, "４級"},     {1, 30, 11, "５級以下"}, {0, 81, 0, "５級以下"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NinteiRankName(c.course, c.tried, c.correct), c.name)
        << c.course << " " << c.tried << " " << c.correct;
  }
}

TEST(CertificationRules, ResultsLineCountsTriedAndCorrect) {
  std::array<int, 81> results{};
  // A result of 2 counts as tried and correct, 1 as tried only, 0 as not tried: 27 twos and a
  // single one give 28 tried, 27 correct.
  std::fill(results.begin(), results.begin() + 27, 2);
  results[30] = 1;
  EXPECT_EQ(NinteiResultsLine(0, results), "28 問中 27 問正解　推定棋力：初段");
  EXPECT_EQ(NinteiResultsLine(1, std::array<int, 81>{}), "0 問中 0 問正解　推定棋力：判定不能");
}

TEST(CertificationRules, ProblemCodesRoundTrip) {
  const int choice = ChoiceProblemCode(80, 2);
  // The course sits in the low three bits, the index in the seven above, the candidate on top:
  // (256 + 80) * 8 = 2688, with course bits 0.
  EXPECT_EQ(choice, ((2 << 7) | 80) << 3);
  EXPECT_EQ(ProblemCourse(choice), kCourseChoice);
  EXPECT_EQ(ProblemIndex(choice), 80);
  EXPECT_EQ(ProblemCandidate(choice), 2);
  const int endgame = EndgameProblemCode(41);
  EXPECT_EQ(endgame, 41 * 8 + 1);
  EXPECT_EQ(ProblemCourse(endgame), kCourseEndgame);
  EXPECT_EQ(ProblemIndex(endgame), 41);
}

TEST(CertificationRules, ShuffleIsAPermutationFixedByTheDraws) {
  // Draws that always agree modulo 3 never swap.
  EXPECT_EQ(ShuffleCandidates([] { return 0; }), (std::array<int, 3>{0, 1, 2}));
  int next = 0;
  // 977 leaves 2 when divided by 3, so successive draws differ modulo 3: 0, 2, 1.
  const auto counter = [&next] { return next++ * 977; };
  const std::array<int, 3> once = ShuffleCandidates(counter);
  // The lambda holds `next` by reference; without this reset the second shuffle would see other
  // draws.
  next = 0;
  EXPECT_EQ(ShuffleCandidates(counter), once);
  std::array<int, 3> sorted = once;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::array<int, 3>{0, 1, 2}));
}

TEST(CertificationRules, NumeralsOfTheLastMove) {
  EXPECT_EQ(ParseNinteiNumeral("７"), 7);
  EXPECT_EQ(ParseNinteiNumeral("六"), 6);
  // Only a single full-width digit or kanji numeral is read; an ASCII digit or two numerals
  // together give 0.
  EXPECT_EQ(ParseNinteiNumeral("7"), 0);
  EXPECT_EQ(ParseNinteiNumeral("七六"), 0);
  const NinteiSquare square = LastMoveSquare("７六歩");
  EXPECT_EQ(square.file, 7);
  EXPECT_EQ(square.rank, 6);
  EXPECT_EQ(LastMoveSquare("同　歩").file, 0);
  EXPECT_EQ(LastMoveSquare("").rank, 0);
}

}  // namespace
