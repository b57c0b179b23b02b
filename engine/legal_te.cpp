// The legality filter: candidates, the own-king test after a move, pawn-drop mates.
#include "engine/legal_te.h"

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

// A move that is legal unless its piece is pinned off its line (not in check, not the king).
bool keeps_pin_line(const kyokumen* k, const te* t) {
  int side = k->teban;
  const koma_record& king = k->koma[side];
  int p = pin_dir(k, side ^ 1, king.x, king.y, t->from_x, t->from_y, t->my_number);
  if (p < 0) return true;
  if ((t->my_koma & PIECE_MASK) == KE) return false;  // a knight's jump always leaves the line
  return same_line(dir_of_sign(sign(t->to_x - t->from_x), sign(t->to_y - t->from_y)), p);
}

}  // namespace

int candidate_te(const kyokumen* k, te* out, int capacity) {
  te pseudo[PERFT_TE_CAPACITY];
  int n = 0;
  gen_all_te(k, &n, pseudo, PERFT_TE_CAPACITY);
  int count = 0;
  for (int i = 0; i < n && count < capacity; ++i) {
    out[count++] = pseudo[i];
    const te& t = pseudo[i];
    int piece = t.my_koma & PIECE_MASK;
    bool missing_twin = t.naru && (piece == HI || piece == KA || piece == FU) && !dead_square(k->teban, piece, t.to_y);
    if (missing_twin && count < capacity) {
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

// Legality read from the tables where that is sure, made and unmade otherwise:
// out of check, a king step the generator allowed is safe, other board moves
// need only the pin test, and drops only the pawn-drop-mate test.
bool is_legal_quick(kyokumen* k, const te* t, bool in_check) {
  if (in_check) return is_legal_te(k, t);
  if (t->from_x == TE_DROP_X) return !gives_pawn_check(k, t) || is_legal_te(k, t);
  if (t->my_number == k->teban) return true;
  return keeps_pin_line(k, t);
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
  te candidates[PERFT_TE_CAPACITY];
  int n = candidate_te(k, candidates, PERFT_TE_CAPACITY);
  bool in_check = king_attacked(k, k->teban);
  int count = 0;
  for (int i = 0; i < n && count < capacity; ++i)
    if (is_legal_quick(k, &candidates[i], in_check)) out[count++] = candidates[i];
  return count;
}

int count_legal_te_quick(kyokumen* k) {
  te candidates[PERFT_TE_CAPACITY];
  int n = candidate_te(k, candidates, PERFT_TE_CAPACITY);
  bool in_check = king_attacked(k, k->teban);
  int count = 0;
  for (int i = 0; i < n; ++i) count += is_legal_quick(k, &candidates[i], in_check);
  return count;
}

bool has_legal_te(kyokumen* k) {
  te candidates[PERFT_TE_CAPACITY];
  int n = candidate_te(k, candidates, PERFT_TE_CAPACITY);
  for (int i = 0; i < n; ++i)
    if (is_legal_te(k, &candidates[i])) return true;
  return false;
}
