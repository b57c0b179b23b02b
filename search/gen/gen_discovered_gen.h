// Internal to the discovered-attack generator: the writer that the three line
// sections (rook, bishop, lance) share, with the exchange filter and the
// target tests they have in common.
#pragma once

#include "engine/kyokumen.h"
#include "engine/te.h"
#include "search/gen/gen_escape_terms.h"

namespace aki {

struct aki_gen {
  gen_terms::side_view v;
  gen_terms::te_out w;
  int depth;  // remaining depth, for the exchange filter

  // A piece of the side, walls excluded.
  bool side_piece(const koma_record& p) const { return p.code != KABE && owned_by(p.code, v.s); }
  bool enemy(const koma_record& p) const { return p.code != KABE && owned_by(p.code, v.o); }
  static int kind(const koma_record& p) { return p.code & PIECE_MASK; }
  static bool is_major_or_king(int kind) { return kind == HI || kind == KA || kind == OU || kind == RY || kind == UM; }
  static bool gold_like(int kind) { return kind == KI || kind == NG || kind == NK || kind == NY || kind == TO; }
  int fwd_dir() const { return v.s == SENTE ? 3 : 1; }
  // An enemy piece worth threatening: a rook, bishop, king, dragon or horse, or
  // a piece the side attacks at least as often as the opponent defends it.
  bool worth_threat(const koma_record& n) const {
    return enemy(n) && (is_major_or_king(kind(n)) || v.tot_s(n.x, n.y) >= v.tot_o(n.x, n.y));
  }
  // Writes the move of the piece on (fx, fy) that uncovers the line onto target
  // q, when the exchange filter lets it pass.
  void emit(int fx, int fy, int tx, int ty, int naru, const koma_record& q);
  bool passes_exchange_filter(int fx, int fy, int tx, int ty, int naru, const koma_record& q) const;
};

void rook_lines(aki_gen& g);
void bishop_lines(aki_gen& g);
void lance_files(aki_gen& g);

}  // namespace aki
