// What the three sections of the offence generator (drops, board moves, the
// depth-0 mode) share: the side-relative view with the remaining depth and the
// enemy king, the stage constants, the exchange-mode filter every te passes,
// and small questions about pieces, lines and the king tables.
#pragma once

#include <cstdlib>

#include "engine/kyokumen.h"
#include "engine/te.h"
#include "search/gen/gen_escape_terms.h"

namespace gen_offence {

// Stage constants by eval_stage 0, 1, 2.
inline constexpr int depth0_capture_threshold[3] = {-100, -100, 150};
inline constexpr int gold_gain_high[3] = {50, 250, 300};
inline constexpr int gold_gain_low[3] = {10, 120, 160};
inline constexpr int silver_gain_high[3] = {50, 250, 300};
inline constexpr int silver_gain_low[3] = {20, 60, 160};
inline constexpr int shallow_exchange_floor = -500;

struct step {
  int dx;
  int dy;  // forward-relative
};
inline constexpr step gold_steps[6] = {{0, 1}, {1, 1}, {1, 0}, {0, -1}, {-1, 0}, {-1, 1}};
inline constexpr step silver_steps[5] = {{0, 1}, {1, 1}, {1, -1}, {-1, -1}, {-1, 1}};
inline constexpr int orthogonal_dirs[4] = {0, 1, 2, 3};
inline constexpr int diagonal_dirs[4] = {4, 5, 6, 7};

inline bool is_small_promoted(int piece) { return piece >= NG && piece <= TO; }
inline bool is_gold_like(int piece) { return piece == KI || is_small_promoted(piece); }
inline int sign(int v) { return (v > 0) - (v < 0); }

struct context {
  gen_terms::side_view v;
  gen_terms::te_out out;
  const te* last;
  int d;
  int stage;         // eval_stage, clamped to 0..2
  int kx, ky;        // the enemy king's square (0, 0 when it is not on the board)
  bool exchange;     // exchange mode is on

  context(const kyokumen* k, const te* last_move, int depth, te* array, int capacity);

  const kyokumen* k() const { return v.k; }

  // The count threshold of quiet moves.
  int count_threshold() const { return (d < 1 || d > 3) ? 1 : 2; }

  // --- writing, through the exchange filter ------------------------------------
  // A board move by the piece on (fx, fy); the id-based filter (drops and board moves).
  te* move(int fx, int fy, int tx, int ty, int naru);
  te* drop(int kind, int tx, int ty);
  // The depth-0 mode's writers: the code-based filter (use_key 1 for drops).
  te* move0(int fx, int fy, int tx, int ty, int naru);
  te* drop0(int kind, int tx, int ty);
  // Was a te with this destination, mover code, origin and promotion written already?
  bool written(int fx, int fy, int tx, int ty, koma_code code, int naru) const;

  // --- questions -----------------------------------------------------------------
  // On the board and occupied by anything (walls count as occupied).
  bool occupied(int x, int y) const { return !v.empty(x, y); }
  // The next cell from (x, y) toward the enemy king (one step along the signs).
  bool toward_king_blocked(int x, int y) const {
    int nx = x + sign(kx - x), ny = y + sign(ky - y);
    return occupied(nx, ny) || v.dir_o(nx, ny) > 0;
  }
  // A cell (a wall included) that stands in the side's zone or beyond it.
  bool zone_or_beyond(int y) const { return v.relative_rank(y) <= 3; }
  // Index of piece id among the side's direct attackers of (x, y), or -1.
  int attacker_index(int side, int x, int y, koma_id id) const;
  // see_value for the side moving the piece on (fx, fy) to (tx, ty); *gain the first gain.
  bool see_move(int fx, int fy, int tx, int ty, int* value, int* gain) const;
  // The opponent's own_king_table (its king) or enemy_king_table (the side's king)
  // value of the opponent's piece on (x, y) is above `limit`.
  bool king_table_value_above(int x, int y, int limit) const;
  // The escape test of the trap rules: walking from (x, y) along direction dir,
  // up to and including the first occupied cell and stopping before any enemy
  // piece or wall, is there a cell the side does not attack at all?
  bool line_has_escape(int x, int y, int dir) const;
};

// The sections of gen_offense_te.
void offence_drops(context& c);
void offence_board_moves(context& c);
void offence_depth0(context& c);

}  // namespace gen_offence
