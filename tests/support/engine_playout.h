// Test support: seeded random play-outs over legal moves, for traversal tests
// that check every position and move along the way.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/kyokumen.h"
#include "engine/te.h"

struct playout_hooks {
  // Called at every position reached (before its move is chosen).
  std::function<void(kyokumen&)> position;
  // Called with the move about to be made, before and after do_te.
  std::function<void(kyokumen&, const te&)> before_move;
  std::function<void(kyokumen&, const te&)> after_move;
};

// Plays total_moves random legal moves, starting over from the next start
// position (SFEN) whenever a game ends or reaches max_plies. Captures are
// preferred now and then so that the hands fill and promoted pieces get taken.
void random_playouts(std::uint32_t seed, long total_moves, const std::vector<std::string>& starts, int max_plies,
                     const playout_hooks& hooks);
