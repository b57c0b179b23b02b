#include "frontend/data/nintei_list.h"

#include <optional>

#include "common/cp932.h"
#include "frontend/data/data_file_words.h"
#include "frontend/data/problem_text_code.h"

namespace {

// The next word of the line as UTF-8; nullopt when there is none or it is not
// CP932.
std::optional<std::string> next_text_word(std::string_view& line) {
  std::string_view word;
  if (!NextWordToken(line, word)) return std::nullopt;
  return cp932_to_utf8(word);
}

// The rows, in the order the line gives them.
constexpr JochubanRow kWordRows[] = {kJochubanLastMove, kJochubanPosition, kJochubanAnswer,
                                     kJochubanWrongA, kJochubanWrongB};

// One problem line after its keyword: five words, then the coded explanations
// (an explanation that is not there stays empty).
bool read_jochuban_problem(std::string_view rest, JochubanTable& table, int i) {
  for (JochubanRow row : kWordRows) {
    auto word = next_text_word(rest);
    if (!word) return false;
    table[row][i] = std::move(*word);
  }
  const std::string explanations = DecodeProblemText(trim_trailing_blanks(rest));
  std::string_view words = explanations;
  for (int row = kJochubanExplanation; row < kJochubanRows; ++row) {
    std::string_view word;
    NextWordToken(words, word);
    auto text = cp932_to_utf8(word);
    if (!text) return false;
    table[row][i] = std::move(*text);
  }
  return true;
}

bool read_shuban_problem(std::string_view rest, ShubanTable& table, int i) {
  auto record = next_text_word(rest);
  if (!record) return false;
  table[i] = std::move(*record);
  return true;
}

// Reads problem lines into a fresh table until all are read.
template <typename Table, typename ReadProblem>
int read_list(std::string_view text, Table& table, ReadProblem read_problem) {
  Table read;
  DataFileLines lines(text);
  std::string_view rest;
  int count = 0;
  while (count < kNinteiProblemCount && lines.NextWithKeyword("%data", rest)) {
    if (!read_problem(rest, read, count)) return 0;
    ++count;
  }
  if (count < kNinteiProblemCount) return 0;
  table = std::move(read);
  return 1;
}

}  // namespace

int ReadJochubanList(std::string_view text, JochubanTable& table) {
  return read_list(text, table, read_jochuban_problem);
}

int ReadShubanList(std::string_view text, ShubanTable& table) {
  return read_list(text, table, read_shuban_problem);
}

int LoadNinteiProblems(const std::string& install_folder, NinteiProblems& problems) {
  NinteiProblems read;
  std::optional<std::string> jochuban = read_data_file(install_folder + kJochubanListFile);
  if (!jochuban || !ReadJochubanList(*jochuban, read.jochuban)) return 0;
  std::optional<std::string> shuban = read_data_file(install_folder + kShubanListFile);
  if (shuban && !ReadShubanList(*shuban, read.shuban)) return 0;
  problems = std::move(read);
  return 1;
}
