// Mate-problem files, read by the problem-set tools and the tests. One problem per line: an SFEN, a tab, the
// expected result ("mate N", N the shortest mate in plies, or "nomate"), and
// optionally a tab and a solution line of USI moves. '#' starts a comment line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct mate_problem {
  int line_number = 0;
  std::string sfen;
  int mate_length = -1;  // -1: no mate by checks
  std::string solution;  // USI moves separated by spaces, may be empty
  bool expects_mate() const { return mate_length > 0; }
};

// Reads a problem file; false (and *error says where and why) on bad input.
bool read_mate_problems(const std::string& path, std::vector<mate_problem>* out, std::string* error);
// Parses one problem line; false with *error on bad input.
bool parse_mate_problem(std::string_view line, mate_problem* out, std::string* error);
