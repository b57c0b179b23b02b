// Running the proof-number mate solver the way the computer player's
// mate-problem request does (one run with its own table), on SFEN positions.
// The header holds no engine types (the result codes stand alone); the
// solution line is checked with the game model's rules by
// computer/tsume_ktsume_check.h.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tsume/ktsume/ktsume_result.h"

// Table size and time of a run of the tests and the problem-set tools: 16 MB,
// 10 seconds.
inline constexpr long long KTSUME_TEST_TABLE_KB = 16384;
inline constexpr int KTSUME_TEST_TIME_CS = 1000;

struct ktsume_outcome {
  std::optional<ktsume_result> result;  // the run's result; empty: bad SFEN
  std::vector<std::string> line;   // the solution in USI on a mate
  unsigned calls = 0;              // moves and calls the search counted
  std::string position_change;     // how the position differs after the run; empty when it does not
  std::string usi_line() const;    // the line joined by spaces
};

// One ktsume run on the SFEN position (its side to move attacks).
ktsume_outcome ktsume_solve_sfen(std::string_view sfen, long long table_kb = KTSUME_TEST_TABLE_KB,
                                 int time_cs = KTSUME_TEST_TIME_CS);
