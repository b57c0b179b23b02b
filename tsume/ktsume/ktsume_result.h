// Result codes of the proof-number mate solver's run. The computer player
// turns them into the numbers of its mate-problem answer.
#pragma once

enum class ktsume_result : int {
  mate = 0,
  no_mate = 2,
  opponent_in_check = 3,  // the side not to move is in check
  no_memory = 4,
  threshold_limit = 5,  // the root threshold passed 32,763
  time_limit = 6,
};
