// The offence generator's drops: for each held kind (rook, bishop, gold,
// silver, knight, lance, pawn) and each empty square, a kind-specific count of
// what the dropped piece would attack, with traps for enemy rooks and bishops
// and instant writes next to the enemy king.
#include <initializer_list>

#include "engine/see_exchange.h"
#include "search/gen/gen_offence_terms.h"

namespace gen_offence {
namespace {

// Outcome of looking at one target: keep counting, write the drop at once, or give it up.
enum class verdict { count, write, give_up };

// Judges one drop on one empty square and answers only yes or no; offence_drops does the writing.
// It keeps a reference to the context and its view, so it must not outlive them. The outside-zone
// tests add up targets line by line, and a write verdict from a helper becomes an immediate true.
struct dropper {
  context& c;
  const gen_terms::side_view& v;
  int x, y;  // Q

  explicit dropper(context& ctx, int qx, int qy) : c(ctx), v(ctx.v), x(qx), y(qy) {}

  // The nearest-piece lookup can end on a wall record, so KABE is ruled out before ownership is
  // asked. A wall is therefore neither enemy nor own.
  bool enemy(const koma_record& p) const { return p.code != KABE && owned_by(p.code, v.o); }
  bool own(const koma_record& p) const { return p.code != KABE && owned_by(p.code, v.s); }
  static int piece(const koma_record& p) { return p.code & PIECE_MASK; }

  // --- rook --------------------------------------------------------------
  // An enemy rook in the side's own camp that the drop attacks along dir: +1
  // when either perpendicular line offers it an escape, else trapped.
  verdict rook_trap(const koma_record& p, int dir, int& count) const {
    // Adding 1 or 3 modulo 4 turns the direction a quarter either way: dir 0 gives 1 and 3, dir 3
    // gives 0 and 2.
    for (int side_dir : {(dir + 1) & 3, (dir + 3) & 3})
      if (c.line_has_escape(p.x, p.y, side_dir)) {
        ++count;
        return verdict::count;
      }
    return verdict::write;
  }
  // An enemy bishop or horse in the side's own camp attacked along rook line
  // `dir`: the horse's orthogonal steps off Q's lines, then its diagonals.
  verdict bishop_trap_from_rook(const koma_record& p, int& count) const {
    if (piece(p) == UM) {
      for (int sd : orthogonal_dirs) {
        int sx = p.x + dir_delta[sd].dx, sy = p.y + dir_delta[sd].dy;
        // This must come before the shared-line test below, which Q itself would also satisfy. A
        // horse next to the rook simply takes it, so the line adds nothing to the count.
        if (sx == x && sy == y) return verdict::count;  // it takes the rook
        if (sx == x || sy == y) continue;
        // A cell holding one of the side's own pieces also counts as an escape, provided nothing
        // of the side attacks it, since the horse can capture there.
        if (!v.wall(sx, sy) && !v.enemy(sx, sy) && v.tot_s(sx, sy) == 0) {
          ++count;
          return verdict::count;
        }
      }
    }
    for (int dd : diagonal_dirs)
      if (c.line_has_escape(p.x, p.y, dd)) {
        ++count;
        return verdict::count;
      }
    return verdict::write;
  }
  // Adds weights over the four lines instead of counting targets. An enemy knight and lance that
  // are both not over-defended give 2 + 2 = 4, enough at any depth; a lone gold gives 3, enough by
  // itself only from depth 5.
  bool rook_in_zone() const {
    int score = 0;
    for (int dir : orthogonal_dirs) {
      const koma_record& p = v.nearest(x, y, dir);
      if (!enemy(p)) continue;
      int pc = piece(p);
      bool held = v.not_over_defended(p.x, p.y);
      if (pc == KA || pc == UM) score += 3;
      else if (pc == KI || pc == GI || pc == NG) score += held ? 3 : 0;
      else if (pc == KE || pc == KY || pc == NK || pc == NY || pc == TO) score += held ? 2 : 0;
      else if (pc == FU) score += (c.d > 4 && held) ? 1 : 0;
      else if (pc == OU) {
        // If the king is adjacent, the next cell toward it is the king's own square, which is
        // occupied, so contact with the king accepts the drop at once.
        if (c.toward_king_blocked(x, y)) return true;
        score += 3;
      }
    }
    if (score >= 4 || (score == 3 && c.d >= 5)) return true;
    if (c.d == 1 || score == 0) return false;
    // A middling score still passes if the neighbour on the side away from the king is occupied or
    // attacked by the opponent. With the king on file 5 and Q on file 9 that neighbour is file 10,
    // a wall, which counts as occupied.
    int bx = c.kx <= x ? x + 1 : x - 1;
    return c.occupied(bx, y) || v.dir_o(bx, y) > 0;
  }
  bool rook_outside_zone() const {
    int count = 0;
    const int forward = v.rel_dir(0, 1);
    for (int dir : orthogonal_dirs) {
      const koma_record& p = v.nearest(x, y, dir);
      if (p.code == KABE) continue;
      int pc = piece(p);
      if (own(p)) {
        // Behind or beside the rook an own piece just closes the line. Ahead of it, a lance or
        // pawn may gain from the rook's backing.
        if (dir != forward) continue;
        if (pc == KY) {
          // Looks through the own lance to the next piece on the file, the one that lance and rook
          // would attack together.
          const koma_record& t = v.nearest(p.x, p.y, forward);
          if (enemy(t) && v.in_zone(t.y) && v.not_over_defended(t.x, t.y)) ++count;
        } else if (pc == FU) {
          // The pawn is judged by its next square: it must lie in the zone with no more opposing
          // than own attacks, so 2 against 2 passes and 2 against 1 does not.
          int fy = p.y + v.f;
          if (v.in_zone(fy) && v.tot_o(p.x, fy) <= v.tot_s(p.x, fy)) ++count;
        }
        continue;
      }
      verdict r = verdict::count;
      if (pc == HI || pc == RY) {
        // When these conditions fail the enemy rook adds nothing, not even one to the count.
        if (c.d > 3 && c.stage != 2 && v.in_own_camp(p.y)) r = rook_trap(p, dir, count);
      } else if (pc == KA || pc == UM) {
        if (c.d <= 0) continue;
        if (!v.in_own_camp(p.y)) ++count;
        else r = bishop_trap_from_rook(p, count);
      } else if (pc == FU) {
        if (v.in_zone(p.y) && v.not_over_defended(p.x, p.y)) ++count;
      } else if (pc == OU) {
        if (c.toward_king_blocked(x, y)) r = verdict::write;
        else ++count;
      } else if (v.not_over_defended(p.x, p.y)) {
        ++count;
      }
      // A write verdict settles the drop whatever the count is, and the remaining directions are
      // not looked at.
      if (r == verdict::write) return true;
    }
    return count >= 2;
  }
  bool rook() const {
    // Equal totals pass, including 0 against 0. Only a square the opponent attacks more often is
    // refused here.
    if (v.tot_s(x, y) < v.tot_o(x, y) || v.enemy_pawn_in_front(x, y)) return false;
    return v.in_zone(y) ? rook_in_zone() : rook_outside_zone();
  }

  // --- bishop ---------------------------------------------------------------
  bool bishop_in_zone() const {
    // Inside the zone the targets matter only at depth 1 or less, or at depth 2 in stage 2;
    // otherwise the bishop is accepted without looking at them.
    if (c.d > 1 && !(c.d == 2 && c.stage == 2)) return true;
    int count = 0;
    for (int dir : diagonal_dirs) {
      const koma_record& p = v.nearest(x, y, dir);
      if (!enemy(p)) continue;
      int pc = piece(p);
      if (pc == HI || pc == OU || pc == RY) ++count;
      else if (pc == KA || pc == UM || pc == FU) continue;
      else if (v.not_over_defended(p.x, p.y)) ++count;
    }
    return count >= 2;
  }
  // A defended target of a battery: an enemy piece with defenders that the side outnumbers or matches.
  bool battery_target(int tx, int ty, bool pawn_in_zone_only) const {
    if (!v.enemy(tx, ty)) return false;
    if (pawn_in_zone_only && v.kind(tx, ty) == FU && !v.in_zone(ty)) return false;
    // An undefended piece is no battery target: 0 defenders fail however many attackers there are,
    // while 2 defenders against 2 attackers pass.
    return v.tot_o(tx, ty) != 0 && v.tot_o(tx, ty) <= v.tot_s(tx, ty);
  }
  verdict bishop_skewer(const koma_record& p, int dir, int& count) const {
    if (c.d >= 4) return verdict::write;
    // The cell on the far side of Q from the attacked rook, on the same diagonal. At depths 1 to 3
    // the piece behind the rook is examined only if this cell is occupied or attacked by the
    // opponent.
    int bx = x - dir_delta[dir].dx, by = y - dir_delta[dir].dy;
    if (c.d >= 1 && (c.occupied(bx, by) || v.tot_o(bx, by) != 0)) {
      const koma_record& b = v.nearest(p.x, p.y, dir);
      if (enemy(b)) {
        int bc = piece(b);
        if (bc == HI || bc == RY || bc == OU) return verdict::write;
        if (bc == FU) {
          if (v.in_zone(b.y) && v.not_over_defended(b.x, b.y)) return verdict::write;
        } else if (bc != KA && bc != UM && v.not_over_defended(b.x, b.y)) {
          return verdict::write;
        }
      }
    }
    ++count;
    return verdict::count;
  }
  bool bishop_outside_zone() const {
    int count = 0;
    for (int dir : diagonal_dirs) {
      const koma_record& p = v.nearest(x, y, dir);
      if (p.code == KABE) continue;
      int pc = piece(p);
      verdict r = verdict::count;
      if (own(p)) {
        if (pc == KA || pc == UM) {
          // The own bishop is looked through: the dropped one would stand behind it on the same
          // diagonal and back its attack on the next piece.
          const koma_record& b = v.nearest(p.x, p.y, dir);
          if (b.code != KABE && battery_target(b.x, b.y, true)) ++count;
        } else if (is_gold_like(pc) && dir_delta[dir].dy == v.f) {
          // A gold mover reaches only one cell, so the target is the cell directly beyond it and
          // not the nearest piece on the line.
          int bx = p.x + dir_delta[dir].dx, by = p.y + dir_delta[dir].dy;
          if (battery_target(bx, by, false)) ++count;
        }
        continue;
      }
      if (pc == HI || pc == RY) {
        r = bishop_skewer(p, dir, count);
      } else if (pc == KA || pc == UM) {
        bool escape = false;
        // The diagonals are numbered 4 to 7, so the quarter turn is taken on dir - 4: dir 4 gives
        // 5 and 7, dir 7 gives 4 and 6.
        for (int side_dir : {4 + ((dir - 4 + 1) & 3), 4 + ((dir - 4 + 3) & 3)})
          escape = escape || c.line_has_escape(p.x, p.y, side_dir);
        if (escape) ++count;
        else r = verdict::write;
      } else if (pc == FU) {
        if (v.in_zone(p.y) && v.not_over_defended(p.x, p.y)) ++count;
      } else if (pc == OU) {
        if (c.toward_king_blocked(x, y)) r = verdict::write;
        else ++count;
      } else if (v.not_over_defended(p.x, p.y)) {
        ++count;
      }
      if (r == verdict::write) return true;
    }
    return count >= 2;
  }
  bool bishop() const {
    // The attack test comes first, so the exchange is computed only where the opponent can
    // capture. A capture of the dropped bishop worth more than 600 to the opponent rules the
    // square out.
    if (v.dir_o(x, y) > 0 && see_value(v.k, v.o, KA, x, y, 0, nullptr) > 600) return false;
    return v.in_zone(y) ? bishop_in_zone() : bishop_outside_zone();
  }

  // --- gold and silver ----------------------------------------------------------
  bool near_king_cell(int tx, int ty) const {
    // Accepts the king's rank and the rank just short of it as seen from the side. The file test
    // alone would match file 1 for a king recorded at 0, hence the kx > 0 guard.
    return c.kx > 0 && std::abs(tx - c.kx) <= 1 && (ty == c.ky || ty + v.f == c.ky);
  }
  bool gold_or_silver(int kind) const {
    if (v.enemy_pawn_in_front(x, y) && see_value(v.k, v.o, kind, x, y, 0, nullptr) > 600) return false;
    // One extra opposing attack is tolerated, two are not: 2 against 1 passes, 3 against 1 fails
    // unless an own pawn stands directly behind Q.
    if (v.tot_o(x, y) > v.tot_s(x, y) + 1 && !v.holds(x, y - v.f, v.s, FU)) return false;
    if (c.d <= 2 && v.tot_s(x, y) == 0 && v.tot_o(x, y) > 0) return false;
    static constexpr step gold_cells[6] = {{0, 1}, {1, 1}, {1, 0}, {0, -1}, {-1, 1}, {-1, 0}};
    static constexpr step silver_cells[5] = {{0, 1}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
    const bool gold = kind == KI;
    const step* cells = gold ? gold_cells : silver_cells;
    const int n = gold ? 6 : 5;
    int count = 0;
    for (int i = 0; i < n; ++i) {
      // The tables are written forward-relative, so only dy is multiplied by v.f to suit the side.
      int tx = x + cells[i].dx, ty = y + cells[i].dy * v.f;
      if (v.wall(tx, ty)) continue;
      if (!v.enemy(tx, ty)) {
        // From depth 4 a cell without an enemy piece is enough if it touches the king from the
        // front or side.
        if (c.d >= 4 && near_king_cell(tx, ty)) return true;
        continue;
      }
      int pc = v.kind(tx, ty);
      if (pc == HI || pc == KA || pc == KI || pc == GI || pc == RY || pc == UM || pc == NG) {
        ++count;
      } else if (pc == KE || pc == KY) {
        if (v.not_over_defended(tx, ty) && (c.stage != 2 || c.king_table_value_above(tx, ty, 100))) ++count;
      } else if (pc == OU) {
        return true;
      } else if (pc == NK || pc == NY || pc == TO) {
        bool undefended = v.tot_o(tx, ty) == 0;
        if (c.d >= 5) {
          count += undefended ? 1 : 0;
        } else if (gold || i == 0 || i == 1 || i == 4) {
          return false;
        } else {
          count += undefended ? 1 : 0;
        }
      }
    }
    // One target suffices except at depth 1, which asks for two.
    return count >= (c.d == 1 ? 2 : 1);
  }

  // --- knight -------------------------------------------------------------
  verdict knight_takes_pawn(int tx, int ty) const {
    // give_up makes knight() refuse the whole drop, whereas count only moves on to the other
    // landing cell.
    if (c.d < 2) return verdict::give_up;
    if (v.in_zone(ty) && v.not_over_defended(tx, ty)) {
      if (c.stage == 2 && c.d < 5 && !c.king_table_value_above(tx, ty, 40)) return verdict::count;
      return verdict::write;
    }
    // The pawn stands directly in front of the king with one more defender than attackers, say 2
    // against 1. The dropped knight adds an attacker and evens the numbers.
    if (tx == c.kx && ty == c.ky - v.f && c.kx > 0 && v.tot_o(tx, ty) == v.tot_s(tx, ty) + 1)
      return c.d > 3 ? verdict::write : verdict::count;
    // Looks one jump further, from the pawn's square. With the next rank on the board, the landing
    // cells lie at most one rank outside it.
    if (c.d > 3 && on_board(tx, ty + v.f)) {
      int heavy = 0;
      for (int jx : {tx - 1, tx + 1}) {
        int jy = ty + 2 * v.f;
        if (!v.enemy(jx, jy)) continue;
        int pc = v.kind(jx, jy);
        if (pc == OU) return verdict::write;
        if (pc == HI || pc == KA || pc == KI || pc == GI || pc == RY || pc == UM) ++heavy;
      }
      // The king on either landing cell was enough by itself; other strong pieces must stand on
      // both.
      if (heavy == 2) return verdict::write;
    }
    return verdict::count;
  }
  bool knight() const {
    // From the last two ranks a knight could never move, so such a drop is illegal.
    if (v.relative_rank(y) < 3) return false;
    if (v.enemy_pawn_in_front(x, y) && v.tot_s(x, y + v.f) == 0) return false;
    int ty = y + 2 * v.f;
    for (int tx : {x - 1, x + 1}) {
      bool second = tx == x + 1;
      if (v.wall(tx, ty)) {
        if (c.d < 2) return false;
        continue;
      }
      if (!v.enemy(tx, ty)) {
        // From depth 4, landing on a cell without an enemy piece is accepted if the king is on the
        // next rank and at most one file away.
        if (c.kx > 0 && std::abs(tx - c.kx) <= 1 && ty + v.f == c.ky && c.d > 3) return true;
        continue;
      }
      int pc = v.kind(tx, ty);
      if (pc == KE) {
        if (c.d > 1) return true;
        continue;
      }
      if (pc == FU) {
        verdict r = knight_takes_pawn(tx, ty);
        if (r == verdict::write) return true;
        if (r == verdict::give_up) return false;
        continue;
      }
      if (pc == OU || c.d > 1 || second) return true;
    }
    return false;
  }

  // --- lance and pawn -------------------------------------------------------------
  bool pawn_droppable_here() const { return v.hand(v.s, FU) > 0 && !v.has_pawn_on_file(v.s, x); }
  bool lance() const {
    if (y == v.last_rank()) return false;
    // A lance on that free cell behind, which the square loop also tries, covers the same file
    // through Q, so the nearer drop is left out.
    if (v.empty(x, y - v.f) && v.tot_o(x, y - v.f) == 0) return false;
    if (v.enemy_pawn_in_front(x, y)) return false;
    if (v.wall(x, y + 2 * v.f) && pawn_droppable_here()) return false;
    const int forward = v.rel_dir(0, 1);
    // At shallow depth the opponent may block with a pawn. One cell ahead that the opponent
    // attacks and the side does not is enough to refuse the lance. Walls are not empty, so the
    // walk stops at the edge.
    if (c.d < 3 && v.hand(v.o, FU) > 0 && !v.has_pawn_on_file(v.o, x) && v.empty(x, y + v.f)) {
      for (int ty = y + v.f; v.empty(x, ty); ty += v.f)
        if (v.dir_o(x, ty) > 0 && v.dir_s(x, ty) == 0) return false;
    }
    const koma_record& p = v.nearest(x, y, forward);
    if (enemy(p)) {
      if (piece(p) != FU) return true;
      return c.d > 2 && v.in_zone(p.y) && v.not_over_defended(p.x, p.y);
    }
    // Two lances in a row work together, so the piece beyond the own lance is the target, and here
    // even a pawn will do.
    if (own(p) && piece(p) == KY) return enemy(v.nearest(p.x, p.y, forward));
    return false;
  }
  bool pawn() const {
    // Both are rules of the game: no second unpromoted pawn on a file, and no pawn where it could
    // never move.
    if (v.has_pawn_on_file(v.s, x) || y == v.last_rank()) return false;
    int cy = y + v.f;
    if (v.empty(x, cy)) {
      // The pawn's next step would bring it right in front of the king or diagonally so, since the
      // king is two ranks ahead and within one file.
      if (c.d > 3 && c.kx > 0 && std::abs(c.kx - x) <= 1 && c.ky == y + 2 * v.f) return true;
      return v.in_zone(cy) && !(c.stage == 2 && c.d == 1);
    }
    // Up to depth 2 an enemy pawn ahead is not worth attacking; any other enemy piece is.
    if (v.enemy(x, cy)) return c.d > 2 || v.kind(x, cy) != FU;
    return false;
  }

  bool worth(int kind) const {
    switch (kind) {
      case HI: return rook();
      case KA: return bishop();
      case KI:
      case GI: return gold_or_silver(kind);
      case KE: return knight();
      case KY: return lance();
      case FU: return pawn();
    }
    return false;
  }
};

}  // namespace

void offence_drops(context& c) {
  const gen_terms::side_view& v = c.v;
  for (int kind : {HI, KA, KI, GI, KE, KY, FU}) {
    if (v.hand(v.s, kind) == 0) continue;
    for (int x = 1; x <= 9; ++x) {
      for (int y = 1; y <= 9; ++y) {
        // Checked before every square, so a full array ends the whole generation and the kinds not
        // yet reached get no drops.
        if (c.out.full()) return;
        if (!v.empty(x, y)) continue;
        // Below depth 2 a square that the opponent attacks and the side does not is skipped for
        // all kinds, before any kind-specific test.
        if (v.tot_s(x, y) == 0 && v.tot_o(x, y) > 0 && c.d < 2) continue;
        // A yes only proposes the drop; it still has to pass the exchange filter inside c.drop.
        if (dropper(c, x, y).worth(kind)) c.drop(kind, x, y);
      }
    }
  }
}

}  // namespace gen_offence
