// The reference perft counts (tests/data/perft.txt) as test cases, shared
// by the game model's and the engine's perft tests.
#pragma once

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// One line of a reference file of perft counts: SFEN, depth and leaf count,
// separated by tabs ('#' starts a comment line).
struct PerftCase {
  std::string sfen;
  int depth;
  std::uint64_t leaves;
};

// The cases of a reference file; empty when it cannot be read.
inline std::vector<PerftCase> read_perft_cases(const std::string& path) {
  std::vector<PerftCase> cases;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    PerftCase c;
    std::string depth, leaves;
    if (std::getline(fields, c.sfen, '\t') && std::getline(fields, depth, '\t') && std::getline(fields, leaves, '\t')) {
      c.depth = std::stoi(depth);
      c.leaves = std::stoull(leaves);
      cases.push_back(c);
    }
  }
  return cases;
}
