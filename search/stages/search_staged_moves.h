// Per-move steps that the staged and the deep search share: the own-king
// test (the engine's king_attacked), the exchange flag of a move, the
// search-path slot of a move, the mate-threat test against a side's threat
// record, and small move facts.
#pragma once

#include "engine/kyokumen.h"
#include "engine/te.h"
#include "search/packed_te.h"
#include "search/stages/search_ctx.h"

// The exchange flag of the side to move's te (not yet made): not a pass, not
// the king, the opponent attacks the destination directly and check_te_safe
// accepts it.
bool exchange_flag_of(const kyokumen* k, const te* t);
// path_te[p] := t with its two flags.
void set_path_slot(int p, const te* t, bool in_check, bool exchange);

// The threat record of the side that made the move at ply p still mates: 1
// with the mating move in *mate.
bool threat_still_mates(const threat_rec& rec, int p, te* mate);

inline bool is_pawn_drop(const te* t) { return is_drop(*t) && (t->my_koma & KIND_MASK) == FU; }
inline bool same_destination(const te* a, const te* b) { return a->to_x == b->to_x && a->to_y == b->to_y; }
inline bool is_board_move(const te* t) { return t->from_x >= 1; }
inline bool captures(const te* t) { return t->his_koma != 0; }
// A silver, knight or lance (the pieces whose promotion is a real choice).
inline bool is_minor_promoter(const te* t) {
  const int kind = t->my_koma & KIND_MASK;
  return kind == GI || kind == KE || kind == KY;
}
