// The deep search's reply generators: winning captures and quiet promotions
// (gen_advance_te), and moves onto the squares the last move changed in
// exchange mode (gen_marked_square_te).
#include "search/gen/gen_deep.h"

#include <algorithm>

#include "engine/eval/eval_progress.h"
#include "engine/kiki_change.h"
#include "engine/see_exchange.h"
#include "search/gen/gen_escape_terms.h"
#include "search/gen/gen_recapture.h"

namespace {

// Gain a capture must exceed, by stage and by plies beyond the horizon (0..3).
constexpr int gain_threshold[3][4] = {
    {50, 50, 100, 200},
    {100, 100, 250, 400},
    {200, 200, 400, 600},
};

struct deep_gen {
  gen_terms::side_view v;
  gen_terms::te_out w;
  int threshold;

  bool is_side_piece(koma_code code, koma_code piece) const {
    return code != KABE && owned_by(code, v.s) && (code & PIECE_MASK) == piece;
  }
  bool gains(int victim, int x, int y, int index) const {
    return see_value(v.k, v.s, victim, x, y, index, nullptr) > threshold;
  }
  // The side's direct captures of the piece on (x, y) that win enough.
  void winning_captures(int x, int y) {
    const kiki_record& r = v.kiki(x, y);
    const int victim = v.kind(x, y);
    for (int i = 0; i < r.direct_count[v.s]; ++i) {
      if (!gains(victim, x, y, i)) continue;
      const koma_record& a = v.k->koma[r.attackers[v.s][i]];
      w.move(v.k, a.x, a.y, x, y, capture_naru(a.code, v.s, a.y, y));
    }
  }
  // The unpromoted rook on (x, y) outside the zone promotes on the file ahead:
  // on the zone cell nearest the first blocker that the opponent leaves alone.
  void quiet_rook_promotion(int x, int y) {
    const koma_record& n = v.nearest(x, y, v.f < 0 ? 3 : 1);
    const bool blocker_open = owned_by(n.code, v.s) || v.dir_o(n.x, n.y) > 0;
    if (!blocker_open) return;  // an undefended enemy piece: its capture is judged as a capture
    for (int r = n.y - v.f; v.in_zone(r); r -= v.f) {
      if (v.dir_o(x, r) == 0) {
        w.move(v.k, x, y, x, r, 1);
        return;
      }
    }
  }
  int attacker_index(const kiki_record& r, koma_id id) const {
    for (int i = 0; i < r.direct_count[v.s]; ++i)
      if (r.attackers[v.s][i] == id) return i;
    return -1;
  }
  // The unpromoted pawn on (x, y) pushes into the zone and promotes when the
  // exchange on the empty square ahead wins enough.
  void promoting_push(koma_id id, int x, int y) {
    const int ty = y + v.f;
    if (!on_board(x, ty) || !v.empty(x, ty) || !v.in_zone(ty)) return;
    const int i = attacker_index(v.kiki(x, ty), id);
    if (i >= 0 && gains(0, x, ty, i)) w.move(v.k, x, y, x, ty, 1);
  }
  // Moves onto the empty zone square (x, y) that the last move changed.
  void onto_marked_empty(int x, int y) {
    const kiki_record& r = v.kiki(x, y);
    for (int i = 0; i < r.direct_count[v.s]; ++i) {
      const koma_record& a = v.k->koma[r.attackers[v.s][i]];
      if (is_side_piece(a.code, FU)) {
        if (gains(0, x, y, i)) w.move(v.k, x, y - v.f, x, y, 1);
      } else if (is_side_piece(a.code, HI) && !v.in_zone(a.y) && v.dir_o(x, y) == 0) {
        w.move(v.k, a.x, a.y, x, y, 1);
      }
    }
  }
};

deep_gen make_gen(const kyokumen* k, int a, te* out, int capacity) {
  return deep_gen{gen_terms::side_view(k), gen_terms::te_out(out, capacity), deep_gain_threshold(eval_stage, a)};
}

}  // namespace

int deep_gain_threshold(int stage, int a) {
  return gain_threshold[std::clamp(stage, 0, 2)][std::clamp(a, 0, 3)];
}

te* gen_advance_te(const kyokumen* k, int* count_out, int a, te* out, int capacity) {
  deep_gen g = make_gen(k, a, out, capacity);
  for (koma_id id = KOMA_ID_ROOK; id < KOMA_ID_PIECES; ++id) {
    const koma_record& p = k->koma[id];
    if (p.x < 1) continue;
    if (owned_by(p.code, g.v.o)) {
      g.winning_captures(p.x, p.y);
    } else if ((p.code & PIECE_MASK) == HI && !g.v.in_zone(p.y)) {
      g.quiet_rook_promotion(p.x, p.y);
    } else if ((p.code & PIECE_MASK) == FU) {
      g.promoting_push(id, p.x, p.y);
    }
  }
  *count_out = g.w.count();
  return out;
}

te* gen_marked_square_te(const kyokumen* k, int* count_out, int a, te* out, int capacity) {
  deep_gen g = make_gen(k, a, out, capacity);
  const int ply = search_ply - 1;
  if (ply >= 0 && ply < KIKI_CHANGE_PLIES) {
    for (const kiki_change* c = kiki_change_head[ply]; c; c = c->next) {
      if (g.v.empty(c->x, c->y)) {
        if (g.v.in_zone(c->y)) g.onto_marked_empty(c->x, c->y);
      } else if (g.v.enemy(c->x, c->y)) {
        g.winning_captures(c->x, c->y);
      }
    }
  }
  *count_out = g.w.count();
  return out;
}
