// The DEFENSE stage, generated inline from the threat line (the moves M found
// after O's pass): for each threat move O escapes, defends, blocks the drop
// square and interposes on the attacking lines; a capture threat is traced
// back to the threatened piece; then O's own moves of the line are replayed
// when they are still playable.
#include <algorithm>
#include <cstdlib>

#include "engine/koma_tables.h"
#include "search/gen/gen_escape.h"
#include "search/gen/gen_escape_terms.h"
#include "search/gen/gen_defence.h"
#include "search/gen/gen_special.h"
#include "search/stages/reply_stages.h"

namespace {

struct square {
  int x;
  int y;
};

int sign(int v) { return (v > 0) - (v < 0); }

struct defense_builder {
  const stage_request& req;
  gen_terms::side_view v;  // O's view: O is to move
  te* moves;
  int capacity;
  int n = 0;

  int room() const { return capacity - n; }
  void add(int written) { n += written; }
  te* add_move(int fx, int fy, int tx, int ty, int naru) {
    gen_terms::te_out w(moves + n, room());
    te* t = w.move(v.k, fx, fy, tx, ty, naru);
    n += w.count();
    return t;
  }
  void add_drop(int kind, int x, int y) {
    gen_terms::te_out w(moves + n, room());
    w.drop(v.k, v.s, kind, x, y);
    n += w.count();
  }

  bool may_drop(int kind, int x, int y) const {
    if (v.hand(v.s, kind) == 0 || !v.empty(x, y) || dead_square(v.s, kind, y)) return false;
    return kind != FU || !v.has_pawn_on_file(v.s, x);
  }
  // Drops the first kind of the list that O holds and may drop on (x, y).
  template <int N>
  void first_drop(const int (&kinds)[N], int x, int y) {
    for (int kind : kinds)
      if (may_drop(kind, x, y)) {
        add_drop(kind, x, y);
        return;
      }
  }

  // Escape of the threatened piece (its bishop attacked along a diagonal
  // steps onto the crossing diagonal), and the defences of the target.
  void escape_and_defend(packed_te w, square to) {
    const bool board_move = packed_from_x(w) != 0;
    if (board_move) {
      const square from{packed_from_x(w), packed_from_y(w)};
      const bool bishop_threat = (packed_my_koma(w) & KIND_MASK) == KA;
      const bool diagonal = std::abs(to.x - from.x) == std::abs(to.y - from.y);
      if (bishop_threat && v.holds(to.x, to.y, v.s, KA) && diagonal)
        add(gen_cross_diagonal_te(v.k, to.x, to.y, from.x, from.y, moves + n, room()));
      else
        add(gen_escape_te(v.k, to.x, to.y, req.remaining, 0, 0, 0, moves + n, room()));
    }
    add(gen_defend_te(v.k, to.x, to.y, req.remaining, 0, moves + n, room()));
    if (req.ply < 4) add(gen_line_support_te(v.k, to.x, to.y, moves + n, room()));
    if (!board_move && v.empty(to.x, to.y)) {
      static constexpr int blockers[] = {FU, KY, KE, GI};
      first_drop(blockers, to.x, to.y);
    }
  }

  // M's ranging attacker a reaches the target along a line of at least two cells.
  bool line_attacker(const koma_record& a, square to) const {
    const int dx = a.x - to.x, dy = a.y - to.y, piece = a.code & PIECE_MASK;
    const int dist = std::max(std::abs(dx), std::abs(dy));
    if (piece == HI || piece == RY) return (dx == 0 || dy == 0) && dist >= 2;
    if (piece == KA || piece == UM) return std::abs(dx) == std::abs(dy) && dist >= 2;
    return piece == KY && dx == 0 && dy * v.f > 0;
  }
  // Interpositions on an empty cell of an attacking line that O attacks.
  void interpose(int x, int y) {
    if (!v.empty(x, y) || v.dir_s(x, y) == 0) return;
    if (v.dir_s(x, y) > 1 && v.holds(x, y - v.f, v.s, FU)) add_move(x, y - v.f, x, y, v.in_zone(y) ? 1 : 0);
    static constexpr int interposers[] = {FU, KY, KE, GI, KI};
    first_drop(interposers, x, y);
  }
  void interpose_lines(square to) {
    const kiki_record& r = v.kiki(to.x, to.y);
    for (int i = 0; i < r.direct_count[v.o]; ++i) {
      const koma_record& a = v.k->koma[r.attackers[v.o][i]];
      if (!line_attacker(a, to)) continue;
      const int sx = sign(a.x - to.x), sy = sign(a.y - to.y);
      for (int x = to.x + sx, y = to.y + sy; x != a.x || y != a.y; x += sx, y += sy) interpose(x, y);
    }
  }

  // O's dragon on (x, y) moves out along a rank or file to the cell nearest
  // the line's end that holds no O piece and that M does not attack; at most
  // one such move.
  void dragon_refuge(int x, int y) {
    for (int d = 0; d < 4; ++d) {
      const koma_record& nearest = v.nearest(x, y, d);
      const int dx = dir_delta[d].dx, dy = dir_delta[d].dy;
      for (int cx = nearest.x, cy = nearest.y; cx != x || cy != y; cx -= dx, cy -= dy) {
        if (v.own(cx, cy) || v.dir_o(cx, cy) != 0) continue;
        add_move(x, y, cx, cy, 0);
        return;
      }
    }
  }
  // A capture threat (word P + 3) of something more than a pawn or lance: the
  // threatened piece is found where it stands now, before O's move of the line.
  void trace_captured_piece(packed_te w, square to) {
    const int captured = packed_his_koma(w) & PIECE_MASK;
    if (captured == 0 || captured == FU || captured == KY) return;
    square at = to;
    if (req.threat_line_length > 1 && req.threat_line[1] != PACKED_PASS && packed_to_x(req.threat_line[1]) == to.x &&
        packed_to_y(req.threat_line[1]) == to.y)
      at = {packed_from_x(req.threat_line[1]), packed_from_y(req.threat_line[1])};
    if (!on_board(at.x, at.y)) return;
    add(gen_counter_te(v.k, at.x, at.y, moves + n, room()));
    if (req.ply == 1 && v.holds(at.x, at.y, v.s, RY)) dragon_refuge(at.x, at.y);
  }

  void answer_threat(packed_te w, bool second) {
    const square to{packed_to_x(w), packed_to_y(w)};
    if (!on_board(to.x, to.y)) return;
    escape_and_defend(w, to);
    if (req.ply <= 3) interpose_lines(to);
    if (second) trace_captured_piece(w, to);
  }

  // O's own moves of the line (words P + 2, P + 4, ...) up to the first pass.
  void replay_own_moves() {
    for (int i = 1; i < req.threat_line_length && n < capacity; i += 2) {
      if (req.threat_line[i] == PACKED_PASS) break;
      unpack_te(v.k, req.threat_line[i], &moves[n]);
      if (te_still_legal(v.k, &moves[n])) ++n;
    }
  }
};

}  // namespace

int gen_defense_stage_te(const stage_request& req, te* moves, int capacity) {
  defense_builder b{req, gen_terms::side_view(req.position), moves, capacity};
  for (int i = 0; i <= 2 && i < req.threat_line_length; i += 2) {
    if (req.threat_line[i] == PACKED_PASS) continue;
    b.answer_threat(req.threat_line[i], i == 2);
  }
  b.replay_own_moves();
  return remove_duplicate_te(moves, b.n);
}
