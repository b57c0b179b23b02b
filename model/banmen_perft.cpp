// Perft over the game model's rules.
#include "model/banmen_perft.h"

#include <cstdio>
#include <cstdlib>

bool play_if_legal(Banmen& position, const Sashite& move) {
  // DoMove passes the turn on, so the mover is noted first.
  const int mover = position.teban;
  if (!position.DoMove(move, 1)) {
    std::fprintf(stderr, "model_perft: the generator gave a move that DoMove refuses\n");
    std::abort();
  }
  // The pawn-drop test needs the move already played: it generates replies for teban, now the
  // defender.
  if (!position.IsOute(mover) && !position.IsUchifuzume(move)) return true;
  position.UndoMove(move);
  return false;
}

uint64_t model_perft(Banmen& position, int depth) {
  if (depth == 0) return 1;
  Sashite moves[Banmen::kMaxMoves];
  const int count = position.GenMoves(moves);
  uint64_t leaves = 0;
  // With no legal move the loop adds nothing, so a mated position above depth 0 counts 0 leaves.
  for (int i = 0; i < count; ++i) {
    if (!play_if_legal(position, moves[i])) continue;
    leaves += depth == 1 ? 1 : model_perft(position, depth - 1);
    position.UndoMove(moves[i]);
  }
  return leaves;
}
