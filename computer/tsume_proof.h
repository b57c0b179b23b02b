// Checks the mate proof that the quick mate search left in its
// table, move by move with the game model's rules. From the claimed first
// move on, every defender reply the rules allow is followed; at each attacker
// node a check is taken that the table holds as mating (its best move first)
// and judged legal and checking by Banmen; every line must end in mate
// without a repetition. The longest line found is given back, so that a
// claimed mate can be shown as a solution and checked once more as a line.
#pragma once

#include <string>
#include <string_view>
#include <vector>


struct proof_verdict {
  bool ok = false;
  std::string error;
  int length = 0;                 // plies of the longest line
  std::vector<std::string> line;  // that line, in USI
  long nodes = 0;                 // positions visited
};

// The table's proof after `first` (USI) from the position, whose side to move
// is the attacker of the last search, within budget positions.
proof_verdict check_ntsume_proof(std::string_view sfen, const std::string& first, long budget = 200000);
