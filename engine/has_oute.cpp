// Whether the side to move has a check: a lenient, fast test that stops at the
// first hit (no pin tests, no safety test of a king that moves).
#include "engine/check_rules.h"
#include "engine/check_tables.h"
#include "engine/gen_oute.h"
#include "engine/gen_oute_nige.h"

namespace {

// Tests for a check without listing the checks. If the side to move is itself in check, only an
// evasion that also checks counts, so has_oute generates the evasions and classifies them.
// Otherwise four probes run in turn, for drops, ranging pieces, stepping pieces and discoveries,
// and the first hit ends the search. The probes ignore pins and king safety, so a result of 1 may
// rest on a move that is not legal.
struct check_probe : check_context {
  using check_context::check_context;

  bool drop_check() const {
    // Relies on the hand kinds being numbered without gaps from HI to FU.
    for (int kind = HI; kind <= FU; ++kind) {
      if (k->mochigoma[side][kind] == 0) continue;
      const koma_move_entry& moves = koma_moves[kind];
      for (int i = 0; i < moves.step_count; ++i) {
        int x = kx - sign * moves.steps[i].dx, y = ky - sign * moves.steps[i].dy;
        if (on_board(x, y) && empty(x, y) && (kind != FU || k->fu_rank[side][x] == 0)) return true;
      }
      for (int i = 0; i < moves.ray_count; ++i) {
        int d = line_from_king(moves.rays[i]);
        int x = kx + dir_delta[d].dx, y = ky + dir_delta[d].dy;
        // The nearest square decides the whole line: if empty, a drop there checks; if not, it
        // blocks every drop farther out.
        if (on_board(x, y) && empty(x, y)) return true;
      }
    }
    return false;
  }

  // need_promotion is set for squares from which only the promoted form reaches the king: the
  // piece must be promoted already or promote on this move.
  bool has_line_attacker(int x, int y, check_line_filter filter, bool need_promotion) const {
    const kiki_record& r = kiki_at(k, x, y);
    for (int i = 0; i < r.direct_count[side]; ++i) {
      const koma_record& a = k->koma[r.attackers[side][i]];
      if (!passes_line_filter(a.code, filter)) continue;
      if (!need_promotion || (a.code & NARI) || zone(a.y, y)) return true;
    }
    return false;
  }

  bool ranging_check() const {
    for (const check_line_kind& pass : check_line_kinds) {
      const koma_move_entry& moves = koma_moves[pass.code];
      for (int i = 0; i < moves.step_count; ++i) {
        int x = kx - sign * moves.steps[i].dx, y = ky - sign * moves.steps[i].dy;
        if (on_board(x, y) && !own(x, y) && has_line_attacker(x, y, pass.filter, true)) return true;
      }
      for (int i = 0; i < moves.ray_count; ++i) {
        int d = line_from_king(moves.rays[i]);
        for (int x = kx + dir_delta[d].dx, y = ky + dir_delta[d].dy; on_board(x, y) && !own(x, y);
             x += dir_delta[d].dx, y += dir_delta[d].dy) {
          if (has_line_attacker(x, y, pass.filter, false)) return true;
          // An enemy piece was already tried as a capture, but nothing beyond it can reach the
          // king.
          if (!empty(x, y)) break;
        }
      }
    }
    return false;
  }

  bool stepping_check() const {
    for (const check_source_row& row : check_source_table) {
      int sx = ox(row.source), sy = oy(row.source);
      if (!on_board(sx, sy) || !own(sx, sy)) continue;
      int cls = check_class_of_code(code_at(k, sx, sy));
      if (cls == CHECK_CLASS_NONE) continue;
      check_columns columns = columns_of_class[cls];
      if (columns.promoting >= 0) {
        const check_destinations& to = row.column[columns.promoting];
        for (int i = 0; i < to.count; ++i)
          if (zone(sy, oy(to.to[i])) && !own(ox(to.to[i]), oy(to.to[i]))) return true;
      }
      const check_destinations& to = row.column[columns.plain];
      for (int i = 0; i < to.count; ++i)
        if (!own(ox(to.to[i]), oy(to.to[i]))) return true;
    }
    return false;
  }

  bool discovering_check() const {
    for (int d = 0; d < DIR_COUNT; ++d) {
      int id = ray_at(k, kx, ky, d);
      if (id >= KOMA_ID_PIECES || !owned_by(k->koma[id].code, side)) continue;
      const koma_record& p = k->koma[id];
      const int ranger = ranger_behind(k, side, id, d);
      if (ranger < 0 || ranger >= KOMA_ID_PIECES) continue;
      const koma_move_entry& moves = koma_moves[p.code & PIECE_MASK];
      for (int i = 0; i < moves.step_count; ++i) {
        int dx = sign * moves.steps[i].dx, dy = sign * moves.steps[i].dy;
        int sd = step_dir(dx, dy);
        if (sd != DIR_NONE && same_line(sd, d)) continue;
        // The king counts as a discovering piece too, even if its new square is attacked.
        if (on_board(p.x + dx, p.y + dy) && !own(p.x + dx, p.y + dy)) return true;
      }
      for (int i = 0; i < moves.ray_count; ++i) {
        int rd = side == SENTE ? moves.rays[i] : moves.rays[i] ^ 2;
        if (same_line(rd, d)) continue;
        int x = p.x + dir_delta[rd].dx, y = p.y + dir_delta[rd].dy;
        // The first square settles the ray: stepping there already leaves the line, and an own
        // piece there closes the rest.
        if (on_board(x, y) && !own(x, y)) return true;
      }
    }
    return false;
  }
};

// In check: is there an evasion that gives check?
int has_checking_evasion(const kyokumen* k, int kx, int ky) {
  te evasions[TE_LIST_CAPACITY];
  int n = 0;
  // This overwrites the evasion counters, so a caller that still needs the old values must read
  // them before has_oute.
  gen_oute_nige(k, &n, evasions, TE_LIST_CAPACITY);
  // The twin bit is masked off because it alone would make an evasion without check count.
  for (int i = 0; i < n; ++i)
    if (oute_kind(k, &evasions[i], kx, ky) & ~OUTE_TWIN) return 1;
  return 0;
}

}  // namespace

int has_oute(const kyokumen* k) {
  check_probe probe(k);
  if (!probe.enemy_king_on_board()) return 0;
  // A position may lack the own king; then there is no check to answer and the probes run.
  if (on_board(probe.mx, probe.my) && kiki_at(k, probe.mx, probe.my).direct_count[probe.side ^ 1] > 0)
    return has_checking_evasion(k, probe.kx, probe.ky);
  return probe.drop_check() || probe.ranging_check() || probe.stepping_check() || probe.discovering_check();
}
