// The legality filter: candidates, the own-king test after a move, pawn-drop mates.
#include "engine/legal_te.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "engine/board_cells.h"
#include "engine/do_te.h"
#include "engine/gen_all_te.h"
#include "engine/koma_tables.h"
#include "engine/pin_dir.h"

namespace {

int sign(int v) { return (v > 0) - (v < 0); }

bool gives_pawn_check(const kyokumen* k, const te* t) {
  if (t->from_x != TE_DROP_X || (t->my_koma & KIND_MASK) != FU) return false;
  int enemy = side_of(t->my_koma) ^ 1;
  const koma_record& king = k->koma[enemy];
  return king.x == t->to_x && king.y == t->to_y + forward_dy[side_of(t->my_koma)];
}

// True when the candidates list the non-promotion of t right after t (a rook, bishop or
// pawn promotion whose plain move may also be made).
[[gnu::always_inline]] inline bool has_plain_twin(int side, const te& t) {
  if (!t.naru) return false;
  const int piece = t.my_koma & PIECE_MASK;
  return (piece == HI || piece == KA || piece == FU) && !dead_square(side, piece, t.to_y);
}

}  // namespace

int candidate_te(const kyokumen* k, te* out, int capacity) {
  te pseudo[PERFT_TE_CAPACITY];
  int n = 0;
  gen_all_te(k, &n, pseudo, PERFT_TE_CAPACITY);
  int count = 0;
  for (int i = 0; i < n && count < capacity; ++i) {
    const te& t = pseudo[i];
    out[count++] = t;
    if (has_plain_twin(k->teban, t) && count < capacity) {
      out[count] = t;
      out[count++].naru = 0;
    }
  }
  return count;
}

bool leaves_king_safe(kyokumen* k, const te* t) {
  int side = k->teban;
  do_te(k, t, 0);
  bool safe = !king_attacked(k, side);
  undo_te(k, t, 0);
  return safe;
}

bool is_legal_te(kyokumen* k, const te* t) {
  int side = k->teban;
  do_te(k, t, 0);
  bool legal = !king_attacked(k, side);
  if (legal && gives_pawn_check(k, t)) legal = has_legal_te(k);
  undo_te(k, t, 0);
  return legal;
}

namespace {

// The mover's pieces pinned to its king, found once per position: a piece is
// pinned when it is the nearest piece from the king toward an enemy rook,
// bishop or lance that ranges back along that line and is the next piece
// beyond it.
struct king_pins {
  std::uint64_t ids = 0;             // bit per koma_id
  std::int8_t line[KOMA_ID_PIECES];  // the pin's direction, for the ids set
};

// The pieces that may range: rooks, bishops and lances (promoted or not; ranger_along decides).
constexpr koma_id ranging_ids[] = {KOMA_ID_ROOK,   KOMA_ID_ROOK + 1,  KOMA_ID_BISHOP,    KOMA_ID_BISHOP + 1,
                                   KOMA_ID_LANCE, KOMA_ID_LANCE + 1, KOMA_ID_LANCE + 2, KOMA_ID_LANCE + 3};

king_pins find_pins(const kyokumen* k) {
  king_pins pins;
  const int side = k->teban;
  const koma_record& king = k->koma[side];
  if (!on_board(king.x, king.y)) return pins;
  const std::int32_t* from_king = k->ray_table[cell_index(king.x, king.y)];
#pragma GCC unroll 8
  for (koma_id ranger : ranging_ids) {
    const koma_record& r = k->koma[ranger];
    if (r.x <= 0 || !owned_by(r.code, side ^ 1)) continue;
    const int d = line_dir_between(r.x - king.x, r.y - king.y);
    if (d < 0 || !ranger_along(r.code, d)) continue;
    const int id = from_king[d];
    if (id >= KOMA_ID_PIECES || !owned_by(k->koma[id].code, side)) continue;
    if (k->ray_table[cell_of(k->koma[id])][d] != ranger) continue;
    pins.ids |= std::uint64_t{1} << id;
    pins.line[id] = static_cast<std::int8_t>(d);
  }
  return pins;
}

// True when a board move of a piece pinned along line p keeps it on that line.
bool stays_on_pin_line(const te& t, int p) {
  if ((t.my_koma & PIECE_MASK) == KE) return false;  // a knight's jump always leaves the line
  return same_line(dir_of_sign(sign(t.to_x - t.from_x), sign(t.to_y - t.from_y)), p);
}

// Legality out of check read from the tables: a king step the generator
// allowed is safe, a board move of an unpinned piece is safe, a pinned piece's
// move is safe along its pin line, and a drop is legal unless it is the pawn
// drop onto the square in front of the enemy king that mates. A move and its
// plain twin are legal together: the mover's own promotion changes no attack
// on its king.
struct quiet_filter {
  kyokumen* k;
  king_pins pins;
  int pawn_check_x, pawn_check_y;  // where a dropped pawn checks the enemy king

  explicit quiet_filter(kyokumen* position) : k(position), pins(find_pins(position)) {
    const int side = position->teban;
    const koma_record& enemy_king = position->koma[side ^ 1];
    pawn_check_x = enemy_king.x;
    pawn_check_y = enemy_king.y - forward_dy[side];
  }

  bool drop_legal(const te& t) const {
    if (t.to_x != pawn_check_x || t.to_y != pawn_check_y || (t.my_koma & KIND_MASK) != FU) return true;
    return is_legal_te(k, &t);
  }
  [[gnu::always_inline]] bool board_move_legal(const te& t) const {
    if (!((pins.ids >> t.my_number) & 1)) return true;
    return stays_on_pin_line(t, pins.line[t.my_number]);
  }
  bool legal(const te& t) const { return t.from_x == TE_DROP_X ? drop_legal(t) : board_move_legal(t); }
};

// Legality in check read from the tables. Against two checkers only a king
// step can be legal; against one, a piece that is not pinned (a pinned piece
// can neither capture a checker off its line nor block another line) must
// capture the checker or, against a ranging check, stand between; a drop must
// stand between, and the pawn drop onto the square in front of the enemy king
// is made to test for mate. A king step the generator allowed is legal unless
// it backs away along the line of a ranging check.
struct evasion_filter {
  kyokumen* k;
  king_pins pins;
  int king_x, king_y;
  bool single = false;          // one checker
  int checker_x = 0, checker_y = 0;
  int block_dir = -1;           // from the king toward a single ranging checker
  int block_distance = 0;       // the squares between are 1..block_distance - 1 away
  unsigned barred_steps = 0;    // bit per direction the king may not step in
  int pawn_check_x, pawn_check_y;

  explicit evasion_filter(kyokumen* position) : k(position), pins(find_pins(position)) {
    const int side = position->teban;
    const koma_record& king = position->koma[side];
    king_x = king.x;
    king_y = king.y;
    const kiki_record& attacks = kiki_at(position, king.x, king.y);
    const int checkers = attacks.direct_count[side ^ 1];
    for (int i = 0; i < checkers; ++i) {
      const koma_record& c = position->koma[attacks.attackers[side ^ 1][i]];
      const int d = line_dir_between(c.x - king.x, c.y - king.y);
      const bool ranging = d >= 0 && ranger_along(c.code, d);
      if (ranging) barred_steps |= 1u << opposite_dir(d);
      if (checkers == 1) {
        single = true;
        checker_x = c.x;
        checker_y = c.y;
        if (ranging) {
          block_dir = d;
          block_distance = distance_from_king(c.x, c.y);
        }
      }
    }
    const koma_record& enemy_king = position->koma[side ^ 1];
    pawn_check_x = enemy_king.x;
    pawn_check_y = enemy_king.y - forward_dy[side];
  }

  int distance_from_king(int x, int y) const { return std::max(std::abs(x - king_x), std::abs(y - king_y)); }
  bool between(int x, int y) const {
    return block_dir >= 0 && line_dir_between(x - king_x, y - king_y) == block_dir &&
           distance_from_king(x, y) < block_distance;
  }
  bool king_step_legal(const te& t) const {
    return !((barred_steps >> line_dir_between(t.to_x - king_x, t.to_y - king_y)) & 1);
  }
  bool drop_legal(const te& t) const {
    if (!single || !between(t.to_x, t.to_y)) return false;
    if (t.to_x != pawn_check_x || t.to_y != pawn_check_y || (t.my_koma & KIND_MASK) != FU) return true;
    return is_legal_te(k, &t);
  }
  bool board_move_legal(const te& t) const {
    if (t.my_number == k->teban) return king_step_legal(t);
    if (!single || ((pins.ids >> t.my_number) & 1)) return false;
    return (t.to_x == checker_x && t.to_y == checker_y) || between(t.to_x, t.to_y);
  }
  bool legal(const te& t) const { return t.from_x == TE_DROP_X ? drop_legal(t) : board_move_legal(t); }
};

// Writes each legal move of pseudo[0..n-1] and its plain twin to out, in
// candidate order, at most capacity; returns their number.
template <typename Legal>
int write_legal(int side, const te* pseudo, int n, te* out, int capacity, Legal legal) {
  int count = 0;
  for (int i = 0; i < n && count < capacity; ++i) {
    const te& t = pseudo[i];
    if (!legal(t)) continue;
    out[count++] = t;
    if (has_plain_twin(side, t) && count < capacity) {
      out[count] = t;
      out[count++].naru = 0;
    }
  }
  return count;
}

// The number of legal moves of pseudo[0..n-1] and their plain twins in check.
int count_evasions(kyokumen* k, const te* pseudo, int n) {
  const evasion_filter filter(k);
  const int side = k->teban;
  int count = 0;
  for (int i = 0; i < n; ++i)
    if (filter.legal(pseudo[i])) count += 1 + has_plain_twin(side, pseudo[i]);
  return count;
}

// The same count out of check: the generator lists the drops first.
int count_quiet_legal(kyokumen* k, const te* pseudo, int n) {
  const quiet_filter filter(k);
  const int side = k->teban;
  int count = 0;
  int i = 0;
  for (; i < n && pseudo[i].from_x == TE_DROP_X; ++i) count += filter.drop_legal(pseudo[i]);
  if (filter.pins.ids == 0) {  // usually: every board move is legal
    count += n - i;
    for (; i < n; ++i) count += has_plain_twin(side, pseudo[i]);
    return count;
  }
  for (; i < n; ++i) {
    const te& t = pseudo[i];
    if (filter.board_move_legal(t)) count += 1 + has_plain_twin(side, t);
  }
  return count;
}

}  // namespace

int legal_te(kyokumen* k, te* out, int capacity) {
  te candidates[PERFT_TE_CAPACITY];
  int n = candidate_te(k, candidates, PERFT_TE_CAPACITY);
  int count = 0;
  for (int i = 0; i < n && count < capacity; ++i)
    if (is_legal_te(k, &candidates[i])) out[count++] = candidates[i];
  return count;
}

int legal_te_quick(kyokumen* k, te* out, int capacity) {
  te pseudo[PERFT_TE_CAPACITY];
  int n = 0;
  gen_all_te(k, &n, pseudo, PERFT_TE_CAPACITY);
  const int side = k->teban;
  if (king_attacked(k, side)) {
    const evasion_filter filter(k);
    return write_legal(side, pseudo, n, out, capacity, [&filter](const te& t) { return filter.legal(t); });
  }
  const quiet_filter filter(k);
  return write_legal(side, pseudo, n, out, capacity, [&filter](const te& t) { return filter.legal(t); });
}

int count_legal_te_quick(kyokumen* k) {
  te pseudo[PERFT_TE_CAPACITY];
  int n = 0;
  gen_all_te(k, &n, pseudo, PERFT_TE_CAPACITY);
  return king_attacked(k, k->teban) ? count_evasions(k, pseudo, n) : count_quiet_legal(k, pseudo, n);
}

bool has_legal_te(kyokumen* k) {
  te candidates[PERFT_TE_CAPACITY];
  int n = candidate_te(k, candidates, PERFT_TE_CAPACITY);
  for (int i = 0; i < n; ++i)
    if (is_legal_te(k, &candidates[i])) return true;
  return false;
}
