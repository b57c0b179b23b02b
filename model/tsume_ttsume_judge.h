// Judging a polished mate line of the deep mate search with the
// game model's rules. The deep search follows the mate-problem convention that
// futile interpositions are not played, so a line may end where the defender
// has only drops left, each of which the attacker still answers with a short
// mate; such an end is accepted. Every other rule of the mate-line verifier
// holds (legal moves, every attacker move a check, no pawn-drop mate).
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct ttsume_line_verdict {
  bool ok = false;
  bool ends_in_futile_drops = false;  // the last position is no mate, only futile drops are left
  std::string error;
};

ttsume_line_verdict judge_ttsume_line(std::string_view sfen, const std::vector<std::string>& line);

// True when the defender of the SFEN position (the side not to move) has a piece in hand.
bool defender_holds_pieces(std::string_view sfen);
