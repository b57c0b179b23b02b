// A legal move of the side to move, picked by a fixed sequence of numbers: the
// user's moves of the whole games the front-end tests play against the computer.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "model/banmen.h"

inline Sashite PickLegalMove(const Banmen& position, uint32_t& state) {
  std::vector<Sashite> legal;
  Sashite moves[Banmen::kMaxMoves];
  const int n = position.GenMoves(moves);
  for (int i = 0; i < n; ++i) {
    Banmen after = position;
    if (position.CheckMove(moves[i], 1) == Banmen::kIllegal || !after.DoMove(moves[i], 1)) continue;
    if (after.IsOute(position.teban)) continue;
    legal.push_back(moves[i]);
  }
  EXPECT_FALSE(legal.empty());
  state = state * 1103515245u + 12345u;
  return legal[(state >> 8) % legal.size()];
}
