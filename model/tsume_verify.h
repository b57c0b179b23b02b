// Judging mate lines with the game model's own rules (Banmen),
// a path independent of the engine: every move legal (own king safe, no
// pawn-drop mate), every attacker move a check, the last position mate, the
// last move not a pawn drop. Also a small exhaustive mate search over Banmen
// that settles the project's hand-made problems.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/banmen.h"

struct mate_verdict {
  bool ok = false;
  std::string error;  // why not, for test messages
};

// Plays m on b when it is a legal move of the side to move; false (b unchanged) otherwise.
bool banmen_play_legal(Banmen& b, const Sashite& m);
// Every legal move of the side to move.
std::vector<Sashite> banmen_legal_moves(const Banmen& b);
// True when the side to move is checkmated.
bool banmen_is_mate(const Banmen& b);

// Checks a mate line (attacker first) from start.
mate_verdict verify_mate_line(const Banmen& start, const std::vector<Sashite>& line);
// The same for USI moves separated by spaces.
mate_verdict verify_mate_line_usi(const Banmen& start, std::string_view moves);
// USI moves as that text: separated by single spaces.
std::string usi_line(const std::vector<std::string>& moves);

// The shortest mate by checks in at most max_plies plies (odd), or -1 when
// there is none within them. Exhaustive: for small positions only.
int banmen_shortest_mate(const Banmen& start, int max_plies);
