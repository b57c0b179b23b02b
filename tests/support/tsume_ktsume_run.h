// Test support: running the proof-number mate solver the way the computer
// player's mate-problem request does (one run with its own table), on SFEN
// positions, and checking the solution it gives with the game model's rules.
// The header holds no engine or model types (the result codes stand alone),
// so either side may include it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tsume/ktsume/ktsume_result.h"

// Table size and time of a test run: 16 MB, 10 seconds.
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

struct ktsume_line_verdict {
  bool ok = false;
  std::string error;
  bool ends_before_futile_drops = false;  // the line stops where only futile drops remain
};

// Checks a solution line from the SFEN position with the game model's rules:
// every move legal, every attacker move a check, and the line ends in mate;
// or it ends with a check whose every answer is a drop, and after each of
// them a new run finds a mate that checks out the same way (depth levels of
// such endings at most).
ktsume_line_verdict ktsume_check_line(std::string_view sfen, const std::vector<std::string>& line, int depth = 3);
