// One game of the match tool: the computer player, driven through the
// computer thread exactly as the game drives it (CompCall over the real
// engine, the whole game record, the book), against an outside USI engine,
// from an opening given as USI moves. The game is refereed by the model's
// rules; the computer's faults (an illegal move, no answer, a resignation
// or another move while it had a mate in one) are noted.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "bench/match_usi_engine.h"
#include "computer/comp_call.h"
#include "platform/fake_message_post.h"

struct MatchSettings {
  int move_ms = 1000;     // time a move for both sides
  int level = 6;          // the computer's level
  int max_plies = 400;    // a game this long is drawn
  int grace_ms = 10000;   // an answer later than the time a move plus this counts as none
};

struct GameOutcome {
  int score = 0;  // +1 the computer won, 0 a draw, -1 it lost
  std::string reason;
  int plies = 0;
  std::vector<std::string> faults;
  // The computer's moves and the time they took, from the request to the answer.
  int computer_moves = 0;
  uint64_t computer_ms = 0;
  // A fault after which the computer thread cannot be used any more.
  bool thread_stuck = false;
  std::string moves;  // the game in USI moves
};

// The computer thread, its message receiver and the game start it needs.
struct ComputerSide {
  CompCall& call;
  FakeMessagePoster& poster;
  MessageTarget target;
};

GameOutcome PlayMatchGame(ComputerSide computer, UsiEngine& engine, const std::vector<std::string>& opening,
                          int computer_side, const MatchSettings& settings);
