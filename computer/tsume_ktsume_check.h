// Checking a solution line of the proof-number mate solver with the game
// model's rules, where the engine's solver and the game model meet: a line
// that stops before futile drops is followed up by new solver runs.
#pragma once

#include <string>
#include <string_view>
#include <vector>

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
