// The mate-problem file reader.
#include "tsume/tsume_problems.h"

#include <fstream>

namespace {

// Reads mate problems from text, one per line, with a position, a result and an optional solution
// between tabs. The reader skips blank and # lines, parses the others in turn and stops at the
// first bad one, leaving the problems before it in the list. Position and solution are kept as
// plain text without a check.
std::vector<std::string_view> split_tabs(std::string_view line) {
  std::vector<std::string_view> fields;
  size_t start = 0;
  for (;;) {
    size_t tab = line.find('\t', start);
    fields.push_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
    if (tab == std::string_view::npos) break;
    start = tab + 1;
  }
  return fields;
}

bool parse_result(std::string_view text, int* length) {
  if (text == "nomate") {
    *length = -1;
    return true;
  }
  if (text.substr(0, 5) != "mate ") return false;
  std::string digits(text.substr(5));
  // The limit of three digits keeps std::stoi in range.
  if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos || digits.size() > 3) return false;
  *length = std::stoi(digits);
  // Zero and even lengths fail: "mate 7" passes, "mate 8" does not.
  return *length > 0 && *length % 2 == 1;
}

}  // namespace

bool parse_mate_problem(std::string_view line, mate_problem* out, std::string* error) {
  // With CRLF line ends the last field would otherwise keep the carriage return, and "nomate"
  // would not match.
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  std::vector<std::string_view> fields = split_tabs(line);
  if (fields.size() < 2 || fields.size() > 3) {
    if (error) *error = "expected SFEN<TAB>result[<TAB>solution]";
    return false;
  }
  if (!parse_result(fields[1], &out->mate_length)) {
    if (error) *error = "result is neither 'mate N' (N odd) nor 'nomate': '" + std::string(fields[1]) + "'";
    return false;
  }
  out->sfen = std::string(fields[0]);
  out->solution = fields.size() == 3 ? std::string(fields[2]) : std::string();
  return true;
}

bool read_mate_problems(const std::string& path, std::vector<mate_problem>* out, std::string* error) {
  std::ifstream in(path);
  if (!in) {
    if (error) *error = "cannot open " + path;
    return false;
  }
  out->clear();
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    // Skipped lines count too, so the number matches the line in the file.
    ++number;
    if (line.empty() || line[0] == '#' || line == "\r") continue;
    mate_problem p;
    p.line_number = number;
    std::string why;
    if (!parse_mate_problem(line, &p, &why)) {
      if (error) *error = path + ":" + std::to_string(number) + ": " + why;
      return false;
    }
    out->push_back(std::move(p));
  }
  return true;
}
