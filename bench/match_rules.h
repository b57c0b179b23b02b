// The rules the match tool referees by, over the game model: the legal moves
// of a position (no move that leaves one's own king attacked, no pawn-drop
// mate), a mate in one, and the end of a game by repetition.
#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "model/banmen.h"
#include "model/sashite.h"

// Every legal move of the side to move, completed.
std::vector<Sashite> LegalMoves(const Banmen& position);
// The legal move with the squares and promotion of `move`; false when none.
bool FindLegalMove(const Banmen& position, const Sashite& move, Sashite* legal);
// A legal move after which the opponent is in check with no legal move.
bool FindMateInOne(const Banmen& position, Sashite* mate);

// Fourfold repetition: the same position with the same side to move a fourth
// time. When one side gave check with every move since the first time, that
// side loses; otherwise the game is drawn.
class RepetitionWatch {
 public:
  enum Verdict { kGoOn, kDraw, kSenteLoses, kGoteLoses };
  // The position after a move and whether that move gave check.
  Verdict Add(const Banmen& position, bool gave_check);

 private:
  std::map<std::pair<std::pair<uint32_t, uint32_t>, int>, std::vector<int>> seen_;
  std::vector<bool> checks_;  // per ply: the move gave check
  std::vector<int> movers_;   // per ply: the side that moved
};
