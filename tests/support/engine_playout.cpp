// Seeded random play-outs (test support).
#include "tests/support/engine_playout.h"

#include <random>
#include <stdexcept>

#include "engine/do_te.h"
#include "engine/kyokumen_sfen.h"
#include "engine/legal_te.h"

namespace {

// A random legal move, or false when there is none.
bool choose_move(kyokumen* k, std::mt19937& rng, te* chosen) {
  te moves[PERFT_TE_CAPACITY];
  int n = legal_te(k, moves, PERFT_TE_CAPACITY);
  if (n == 0) return false;
  int pick = static_cast<int>(rng() % static_cast<unsigned>(n));
  // A quiet pick is reconsidered one time in three, with up to eight draws for a capture. When
  // none turns up the quiet move stands, so a position without captures needs no special case.
  if (moves[pick].his_Number == KOMA_ID_EMPTY && rng() % 3 == 0) {
    for (int tries = 0; tries < 8; ++tries) {
      int other = static_cast<int>(rng() % static_cast<unsigned>(n));
      if (moves[other].his_Number != KOMA_ID_EMPTY) {
        pick = other;
        break;
      }
    }
  }
  *chosen = moves[pick];
  return true;
}

}  // namespace

// The same seed and starts give the same games, since one generator serves them all. starts must
// not be empty, and at least one start needs a legal move, because only moves made count towards
// total_moves.
void random_playouts(std::uint32_t seed, long total_moves, const std::vector<std::string>& starts, int max_plies,
                     const playout_hooks& hooks) {
  std::mt19937 rng(seed);
  long played = 0;
  for (std::size_t game = 0; played < total_moves; ++game) {
    kyokumen k;
    std::string error;
    if (!sfen_to_kyokumen(starts[game % starts.size()], &k, &error)) throw std::invalid_argument(error);
    for (int ply = 0; ply < max_plies && played < total_moves; ++ply, ++played) {
      // The hook runs before the move is chosen, so it also sees final positions without a legal
      // move.
      if (hooks.position) hooks.position(k);
      te t;
      if (!choose_move(&k, rng, &t)) break;
      if (hooks.before_move) hooks.before_move(k, t);
      do_te(&k, &t, 0);
      if (hooks.after_move) hooks.after_move(k, t);
    }
  }
}
