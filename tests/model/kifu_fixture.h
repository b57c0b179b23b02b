// Records for the record and game-object tests: moves played into a Kifu
// the way the front end appends them, and a long seeded random game.
#pragma once

#include <gtest/gtest.h>

#include <random>
#include <string_view>
#include <vector>

#include "model/banmen.h"
#include "model/banmen_sfen.h"
#include "model/kifu.h"
#include "model/tsume_verify.h"

// Appends a move given in USI to the record and plays it on the position.
inline void PlayUsi(Kifu& kifu, Banmen& position, std::string_view usi, int seconds = 0) {
  const Sashite move = UsiMove(position, usi);
  kifu.Append(move, position, seconds);
  ASSERT_TRUE(position.DoMove(move, 1)) << usi;
}

// Appends a marker made by the side to move.
inline void AppendMarker(Kifu& kifu, const Banmen& position, int kind) {
  kifu.Append(Sashite::Marker(kind, position.teban), position, 0);
}

// A record of `plies` random legal moves from `start` (fewer when the game
// ends); `position` ends after the last move. Captures, promotions and drops
// all come up within a hundred moves or so.
inline void RandomGame(uint32_t seed, int plies, Kifu& kifu, Banmen& position) {
  std::mt19937 rng(seed);
  for (int ply = 0; ply < plies; ++ply) {
    const std::vector<Sashite> legal = banmen_legal_moves(position);
    if (legal.empty()) return;
    const Sashite move = legal[rng() % legal.size()];
    kifu.Append(move, position, int(rng() % 60));
    ASSERT_TRUE(position.DoMove(move, 1));
  }
}

// The position after the first n nodes of a record, replayed from `start`.
inline Banmen FreshReplay(const Banmen& start, const Kifu& kifu, int n) {
  Banmen position = start;
  EXPECT_TRUE(RedoMoves(position, kifu.Head(), n));
  return position;
}
