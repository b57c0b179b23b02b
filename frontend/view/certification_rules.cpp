// The rules of the strength certification that need no window.
#include "frontend/view/certification_rules.h"

#include <cstdio>
#include <utility>

#include "common/cp932.h"

namespace {

// Turns stored problem results into a rank text, mixes three candidates and reads a square from a
// move text. The results line counts the outcomes and passes them to the rank lookup, which walks
// a descending table and takes the first step reached. The square reader cuts UTF-8 characters off
// the front and looks each one up in two numeral tables. No state is kept between calls.
struct RankStep {
  int from_percent;
  const char* names[2];  // course 0, course 1
};

// From the highest share down; below the last step both courses say "５級以下".
constexpr RankStep kRankSteps[] = {
    {100, {"二段以上", "三段以上"}}, {90, {"初段", "二段"}}, {80, {"１級", "初段"}},
    {70, {"２級", "１級"}},         {60, {"３級", "２級"}}, {50, {"４級", "３級"}},
    {40, {"５級以下", "４級"}},
};

constexpr std::string_view kWideDigits[] = {"１", "２", "３", "４", "５", "６", "７", "８", "９"};
constexpr std::string_view kKanjiDigits[] = {"一", "二", "三", "四", "五", "六", "七", "八", "九"};

std::string_view first_character(std::string_view text) {
  if (text.empty()) return text;
  // The minimum keeps a sequence cut off at the end of the text within bounds.
  return text.substr(0, std::min(text.size(), utf8_sequence_length(static_cast<unsigned char>(text[0]))));
}

}  // namespace

std::string NinteiRankName(int course, int tried, int correct) {
  if (tried < kTriedForRank) return "判定不能";
  // Rounds down, so 26 of 27 gives 96 and the 90 step; 100 needs every tried problem correct. The
  // check above also rules out dividing by zero.
  const int percent = correct * 100 / tried;
  const int column = course == kCourseEndgame ? 1 : 0;
  for (const RankStep& step : kRankSteps) {
    if (percent >= step.from_percent) return step.names[column];
  }
  return "５級以下";
}

std::string NinteiResultsLine(int course, const std::array<int, 81>& results) {
  int tried = 0;
  int correct = 0;
  for (int result : results) {
    if (result == 1 || result == 2) ++tried;
    if (result == 2) ++correct;
  }
  char line[64];
  std::snprintf(line, sizeof line, "%d 問中 %d 問正解", tried, correct);
  return std::string(line) + "　推定棋力：" + NinteiRankName(course, tried, correct);
}

std::array<int, 3> ShuffleCandidates(const std::function<int()>& draw) {
  std::array<int, 3> order = {0, 1, 2};
  for (int i = 0; i < 99; ++i) {
    // The draws must not be negative, since they become indexes. A draw of 5000 gives 4 % 3 = 1.
    const int a = draw() / 1019 % 3;
    const int b = draw() / 1919 % 3;
    if (a != b) std::swap(order[a], order[b]);
  }
  return order;
}

int ParseNinteiNumeral(std::string_view text) {
  for (int i = 0; i < 9; ++i) {
    if (text == kWideDigits[i] || text == kKanjiDigits[i]) return i + 1;
  }
  return 0;
}

NinteiSquare LastMoveSquare(std::string_view last_move) {
  const std::string_view file = first_character(last_move);
  const std::string_view rank = first_character(last_move.substr(file.size()));
  return {ParseNinteiNumeral(file), ParseNinteiNumeral(rank)};
}
