// The legality filter: candidates, the own-king test after a move, pawn-drop mates.
#include "engine/legal_te.h"

#include <cstdint>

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
bool has_plain_twin(int side, const te& t) {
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
// pinned when it is the nearest piece from the king along a line and the next
// piece beyond it is an enemy ranging along that line back at the king.
struct king_pins {
  std::uint64_t ids = 0;                // bit per koma_id
  std::int8_t line[KOMA_ID_PIECES];     // the pin's direction, for the ids set
};

king_pins find_pins(const kyokumen* k) {
  king_pins pins;
  const int side = k->teban;
  const koma_record& king = k->koma[side];
  if (!on_board(king.x, king.y)) return pins;
  const std::int32_t* nearest = k->ray_table[cell_index(king.x, king.y)];
  for (int d = 0; d < DIR_COUNT; ++d) {
    const int id = nearest[d];
    if (id >= KOMA_ID_PIECES || !owned_by(k->koma[id].code, side)) continue;
    if (ranger_behind(k, side ^ 1, id, d) < 0) continue;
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

// Legality read from the tables where that is sure, made and unmade otherwise:
// out of check, a king step the generator allowed is safe, a board move of an
// unpinned piece is safe, a pinned piece's move is safe along its pin line,
// and a drop needs only the pawn-drop-mate test. A move and its plain twin are
// legal together: the mover's own promotion changes no attack on its king.
struct quick_filter {
  kyokumen* k;
  bool in_check;
  king_pins pins;

  explicit quick_filter(kyokumen* position)
      : k(position), in_check(king_attacked(position, position->teban)), pins(in_check ? king_pins{} : find_pins(position)) {}

  bool legal(const te& t) const {
    if (in_check) return is_legal_te(k, &t);
    if (t.from_x == TE_DROP_X) return !gives_pawn_check(k, &t) || is_legal_te(k, &t);
    if (!((pins.ids >> t.my_number) & 1)) return true;
    return stays_on_pin_line(t, pins.line[t.my_number]);
  }
};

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
  const quick_filter filter(k);
  int count = 0;
  for (int i = 0; i < n && count < capacity; ++i) {
    const te& t = pseudo[i];
    if (!filter.legal(t)) continue;
    out[count++] = t;
    if (has_plain_twin(k->teban, t) && count < capacity) {
      out[count] = t;
      out[count++].naru = 0;
    }
  }
  return count;
}

int count_legal_te_quick(kyokumen* k) {
  te pseudo[PERFT_TE_CAPACITY];
  int n = 0;
  gen_all_te(k, &n, pseudo, PERFT_TE_CAPACITY);
  const quick_filter filter(k);
  const int side = k->teban;
  int count = 0;
  for (int i = 0; i < n; ++i) {
    const te& t = pseudo[i];
    if (filter.legal(t)) count += 1 + has_plain_twin(side, t);
  }
  return count;
}

bool has_legal_te(kyokumen* k) {
  te candidates[PERFT_TE_CAPACITY];
  int n = candidate_te(k, candidates, PERFT_TE_CAPACITY);
  for (int i = 0; i < n; ++i)
    if (is_legal_te(k, &candidates[i])) return true;
  return false;
}
