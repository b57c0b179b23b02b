// Perft over the legality filter.
#include "engine/perft.h"

#include "engine/do_te.h"
#include "engine/legal_te.h"

std::uint64_t perft(kyokumen* k, int depth, bool bulk) {
  if (depth <= 0) return 1;
  // One ply above the leaves, the number of legal moves is already the leaf count.
  if (bulk && depth == 1) return static_cast<std::uint64_t>(count_legal_te_quick(k));
  te moves[PERFT_TE_CAPACITY];
  int n = bulk ? legal_te_quick(k, moves, PERFT_TE_CAPACITY) : legal_te(k, moves, PERFT_TE_CAPACITY);
  std::uint64_t leaves = 0;
  // Each move is undone before the next is made, because the list holds only for this position.
  for (int i = 0; i < n; ++i) {
    do_te(k, &moves[i], 0);
    leaves += perft(k, depth - 1, bulk);
    undo_te(k, &moves[i], 0);
  }
  return leaves;
}
