// The offence generator with no depth left: promotions onto squares where the
// piece holds, captures that win by the exchange value, then checks — moves
// and drops next to the enemy king, rook and bishop drops on its lines, and
// the side's rooks and bishops capturing a lone blocker or stepping onto a line.
#include <initializer_list>

#include "engine/see_exchange.h"
#include "search/gen/gen_offence_terms.h"

namespace gen_offence {
namespace {

// Does `piece` (code & 0x9f) attack the neighbour at (dx, dy forward-relative)
// with one step? Knights and kings never count as checking here.
bool checks_neighbour(int piece, int dx, int dy) {
  // Expects a neighbour offset, not (0, 0): exactly one zero component means an orthogonal step.
  bool orthogonal = (dx == 0) != (dy == 0);
  switch (piece) {
    case HI: return orthogonal;
    case KA: return !orthogonal;
    case RY:
    case UM: return true;
    // A silver covers all four diagonals and the cell straight ahead: (1, -1) and (0, 1) pass, (1,
    // 0) and (0, -1) do not.
    case GI: return dx != 0 ? dy != 0 : dy == 1;
    case FU:
    case KY: return dx == 0 && dy == 1;
    case KE:
    case OU: return false;
    default:
      return is_gold_like(piece) && (orthogonal || dy == 1);
  }
}

struct depth0 {
  context& c;
  const gen_terms::side_view& v;
  int threshold;

  explicit depth0(context& ctx) : c(ctx), v(ctx.v), threshold(depth0_capture_threshold[ctx.stage]) {}

  // The capture promotion rule.
  int promotion(int piece, int fy, int ty) const {
    bool promotable = !(piece & NARI) && piece != KI && piece != OU;
    return promotable && v.may_promote(fy, ty) ? 1 : 0;
  }
  // A piece that does not attack the cell directly gets -1000000, low enough to fail the tests
  // against 0 and -300 below without a separate check.
  int see_of(int fx, int fy, int tx, int ty) const {
    int value = 0;
    return c.see_move(fx, fy, tx, ty, &value, nullptr) ? value : -1000000;
  }
  // Writes a move only when no equal te was written in this call.
  void move_new(int fx, int fy, int tx, int ty, int naru) {
    // The check passes can reach a move that an earlier pass wrote, for example a winning capture
    // that also gives check.
    if (!c.written(fx, fy, tx, ty, v.code(fx, fy), naru)) c.move0(fx, fy, tx, ty, naru);
  }

  // --- promotions and captures ------------------------------------------------
  void rook_promotion(int x, int y) {
    if (v.in_zone(y)) return;
    const koma_record& p = v.nearest(x, y, v.rel_dir(0, 1));
    // Walks back from the far end of the open file, so the deepest zone cell the opponent does not
    // attack is chosen. An undefended enemy piece found first ends the search unwritten, since
    // captures belong to winning_captures.
    for (int ty = p.y; ty != y; ty -= v.f) {
      if (!on_board(x, ty)) continue;
      if (!v.in_zone(ty)) return;
      if (v.own(x, ty) || v.tot_o(x, ty) != 0) continue;
      if (v.empty(x, ty)) c.move0(x, y, x, ty, 1);
      return;
    }
  }
  // Along dir from the bishop: walking back from the nearest occupied cell, the
  // first cell (not the side's) inside the zone worth more than the threshold.
  void bishop_promotion_outside(int x, int y, int dir) {
    const koma_record& p = v.nearest(x, y, dir);
    int dx = dir_delta[dir].dx, dy = dir_delta[dir].dy;
    for (int tx = p.x, ty = p.y; tx != x || ty != y; tx -= dx, ty -= dy) {
      if (!on_board(tx, ty)) continue;
      if (!v.in_zone(ty)) return;
      if (v.own(tx, ty) || see_of(x, y, tx, ty) <= threshold) continue;
      // An enemy piece here has passed the same threshold that winning_captures applies, so the
      // move is left to that pass.
      if (v.empty(tx, ty)) c.move0(x, y, tx, ty, 1);
      return;
    }
  }
  void bishop_promotion_inside(int x, int y) {
    // Compares all four diagonals and keeps the best exchange value above -300; on a tie the cell
    // met first stays. If the best cell holds an enemy piece nothing is written here, not even the
    // best quiet move. Promotion needs no zone test on the target because the bishop starts inside
    // the zone.
    int best = -300, bx = 0, by = 0;
    for (int dir : diagonal_dirs) {
      const koma_record& p = v.nearest(x, y, dir);
      int dx = dir_delta[dir].dx, dy = dir_delta[dir].dy;
      for (int tx = p.x, ty = p.y; tx != x || ty != y; tx -= dx, ty -= dy) {
        if (!on_board(tx, ty) || v.own(tx, ty)) continue;
        int value = see_of(x, y, tx, ty);
        if (value > best) {
          best = value;
          bx = tx;
          by = ty;
        }
      }
    }
    if (bx != 0 && v.empty(bx, by)) c.move0(x, y, bx, by, 1);
  }
  void knight_promotion(int x, int y) {
    int ty = y + 2 * v.f;
    if (!v.in_zone(ty)) return;
    for (int tx : {x - 1, x + 1})
      if (v.empty(tx, ty) && see_of(x, y, tx, ty) > threshold) c.move0(x, y, tx, ty, 1);
  }
  void lance_promotion(int x, int y) {
    const koma_record& p = v.nearest(x, y, v.rel_dir(0, 1));
    // Unless the nearest piece or wall ahead lies in the zone or beyond it, the lance cannot reach
    // an empty zone cell.
    if (!c.zone_or_beyond(p.y)) return;
    // Starts at the first zone rank, as the cells before it are known to be empty, and takes the
    // nearest cell that passes, not the deepest. A SENTE lance on rank 7 with the first piece
    // ahead on rank 2 tests rank 3 only.
    int ty = v.in_zone(y) ? y + v.f : (v.s == SENTE ? 3 : 7);
    for (; v.empty(x, ty); ty += v.f) {
      if (see_of(x, y, x, ty) > threshold) {
        c.move0(x, y, x, ty, 1);
        return;
      }
    }
  }
  void pawn_promotion(int x, int y) {
    int ty = y + v.f;
    if (v.in_zone(ty) && v.empty(x, ty) && see_of(x, y, x, ty) > threshold) c.move0(x, y, x, ty, 1);
  }
  void promotions(const koma_record& p) {
    switch (p.code & PIECE_MASK) {
      case HI: rook_promotion(p.x, p.y); break;
      case KA:
        if (v.in_zone(p.y)) {
          bishop_promotion_inside(p.x, p.y);
        } else {
          const int forward_diagonals[2][2] = {{6, 7}, {4, 5}};
          for (int dir : forward_diagonals[v.s]) bishop_promotion_outside(p.x, p.y, dir);
        }
        break;
      case KE: knight_promotion(p.x, p.y); break;
      case KY: lance_promotion(p.x, p.y); break;
      case FU: pawn_promotion(p.x, p.y); break;
    }
  }
  void winning_captures(const koma_record& target) {
    const kiki_record& kr = v.kiki(target.x, target.y);
    int kind = target.code & PIECE_MASK;
    // Every direct attacker is tried as the first capturer, so one target can yield several te;
    // the loop index serves both see_value and the attackers list.
    for (int i = 0; i < kr.direct_count[v.s]; ++i) {
      if (see_value(v.k, v.s, kind, target.x, target.y, i, nullptr) <= threshold) continue;
      const koma_record& a = v.k->koma[kr.attackers[v.s][i]];
      c.move0(a.x, a.y, target.x, target.y, promotion(a.code & PIECE_MASK, a.y, target.y));
    }
  }
  void promotions_and_captures() {
    for (koma_id id = 0; id < KOMA_ID_PIECES; ++id) {
      const koma_record& p = v.k->koma[id];
      if (!on_board(p.x, p.y)) continue;
      // The side's own promoted pieces match neither branch: they have no promotion left, and
      // their captures are found from the target's side.
      if (owned_by(p.code, v.s) && !(p.code & NARI)) promotions(p);
      else if (owned_by(p.code, v.o)) winning_captures(p);
    }
  }

  // --- checks ---------------------------------------------------------------
  void checks_next_to_king() {
    // Offsets are forward-relative, so the king seen from the cell is the negated offset: the
    // entry (0, -1) gives kdx = 0, kdy = 1, where a pawn checks.
    static constexpr step around[8] = {{0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}};
    for (const step& s : around) {
      int cx = c.kx + s.dx, cy = c.ky + s.dy * v.f;
      if (v.own(cx, cy)) continue;
      // The king as seen from C, forward-relative.
      int kdx = c.kx - cx, kdy = (c.ky - cy) * v.f;
      const kiki_record& kr = v.kiki(cx, cy);
      for (int i = 0; i < kr.direct_count[v.s]; ++i) {
        const koma_record& a = v.k->koma[kr.attackers[v.s][i]];
        int piece = a.code & PIECE_MASK;
        int naru = promotion(piece, a.y, cy);
        // The check is judged with the piece as it stands after the move: a silver that promotes
        // must check like a gold-like piece.
        if (!checks_neighbour(naru ? (piece | NARI) : piece, kdx, kdy)) continue;
        // A check may lose up to 50 in the exchange and still be written.
        if (see_value(v.k, v.s, v.kind(cx, cy), cx, cy, i, nullptr) < -50) continue;
        move_new(a.x, a.y, cx, cy, naru);
      }
      if (!v.empty(cx, cy)) continue;
      for (int kind : {HI, KA, KI, GI, KE, KY, FU}) {
        if (v.hand(v.s, kind) == 0 || !checks_neighbour(kind, kdx, kdy)) continue;
        // A second unpromoted pawn on the same file is an illegal drop.
        if (kind == FU && v.has_pawn_on_file(v.s, cx)) continue;
        // Here the exchange is the opponent's, capturing the dropped piece: a gain of 50 is
        // accepted, 51 is not.
        if (see_value(v.k, v.o, kind, cx, cy, 0, nullptr) > 50) continue;
        if (!c.written(TE_DROP_X, 0, cx, cy, static_cast<koma_code>(kind | side_mask(v.s)), 0)) c.drop0(kind, cx, cy);
      }
    }
  }
  // A ranging drop on C along the king's line `from_king`: the other three
  // lines from C decide.
  bool ranging_drop_writes(int kind, int cx, int cy, int from_king, const int* dirs) const {
    // The direction back toward the king is left out. A check alone is not enough: the drop must
    // also aim at an enemy piece other than a pawn on one of the remaining lines. The order of
    // dirs matters, because the first deciding piece returns at once.
    int back = opposite_dir(from_king);
    int before_x = cx + dir_delta[back].dx, before_y = cy + dir_delta[back].dy;
    for (int i = 0; i < 4; ++i) {
      int d = dirs[i];
      if (d == back) continue;
      const koma_record& n = v.nearest(cx, cy, d);
      if (n.code == KABE || !owned_by(n.code, v.o)) continue;
      int pc = n.code & PIECE_MASK;
      if (pc == FU) continue;
      if (kind == HI && pc == HI) return false;
      if (kind == KA && pc == HI) return true;
      if (kind == KA && pc == KA) return false;
      // A target the opponent defends counts only if the side already attacks it as well.
      if (v.tot_o(n.x, n.y) != 0 && v.tot_s(n.x, n.y) == 0) continue;
      if (d == from_king && v.dir_o(before_x, before_y) == 0) continue;
      return true;
    }
    return false;
  }
  void ranging_drops_on_king_lines(int kind, const int* dirs) {
    if (v.hand(v.s, kind) == 0) return;
    for (int i = 0; i < 4; ++i) {
      int d = dirs[i], dx = dir_delta[d].dx, dy = dir_delta[d].dy;
      // Drops beside the king were judged by checks_next_to_king, so this walk starts two cells
      // away and needs the cell between to be empty. No cell is visited twice for one kind, which
      // is why drop0 is called without a duplicate test.
      if (!v.empty(c.kx + dx, c.ky + dy)) continue;
      for (int cx = c.kx + 2 * dx, cy = c.ky + 2 * dy; v.empty(cx, cy); cx += dx, cy += dy) {
        if (v.dir_o(cx, cy) > 0 && see_value(v.k, v.o, kind, cx, cy, 0, nullptr) > 0) continue;
        if (ranging_drop_writes(kind, cx, cy, d, dirs)) c.drop0(kind, cx, cy);
      }
    }
  }
  // From (fx, fy) toward the king along a line: the lone enemy blocker, not next
  // to the king, that the ranger captures with check.
  void capture_lone_blocker(int fx, int fy, int dir) {
    const koma_record& n = v.nearest(fx, fy, dir);
    if (n.code == KABE || !owned_by(n.code, v.o) || (n.code & PIECE_MASK) == OU) return;
    // Captures next to the king have already been examined by checks_next_to_king.
    if (std::abs(n.x - c.kx) <= 1 && std::abs(n.y - c.ky) <= 1) return;
    const koma_record& beyond = v.nearest(n.x, n.y, dir);
    // The next piece behind the blocker must be the king itself; otherwise the capture would not
    // open the line to it.
    if (beyond.x != c.kx || beyond.y != c.ky) return;
    if (see_of(fx, fy, n.x, n.y) < 0) return;
    move_new(fx, fy, n.x, n.y, promotion(v.code(fx, fy) & PIECE_MASK, fy, n.y));
  }
  // The ranger on (fx, fy) moves to T, from where its line reaches the king.
  bool line_move_ok(int fx, int fy, int tx, int ty) const {
    if (!on_board(tx, ty) || v.own(tx, ty) || c.attacker_index(v.s, tx, ty, v.k->ban[fx][fy]) < 0) return false;
    // The callers pass only cells that share a line with the king and are not its own cell, so the
    // signs form a real direction.
    int d = dir_of_sign(sign(c.kx - tx), sign(c.ky - ty));
    const koma_record& n = v.nearest(tx, ty, d);
    return n.x == c.kx && n.y == c.ky && see_of(fx, fy, tx, ty) >= 0;
  }
  void rook_checks(const koma_record& r) {
    if (r.x == c.kx || r.y == c.ky) {
      capture_lone_blocker(r.x, r.y, dir_of_sign(sign(c.kx - r.x), sign(c.ky - r.y)));
      return;
    }
    int piece = r.code & PIECE_MASK;
    // A rook off the king's lines has two crossing cells: from (2, 8) against a king on (5, 1)
    // they are (5, 8) and (2, 1). A crossing less than two cells from the king is left to
    // checks_next_to_king.
    if (std::abs(r.y - c.ky) >= 2 && line_move_ok(r.x, r.y, c.kx, r.y))
      move_new(r.x, r.y, c.kx, r.y, promotion(piece, r.y, r.y));
    if (std::abs(r.x - c.kx) >= 2 && line_move_ok(r.x, r.y, r.x, c.ky))
      c.move0(r.x, r.y, r.x, c.ky, promotion(piece, r.y, c.ky));
  }
  void bishop_checks(const koma_record& b) {
    int bx = b.x, by = b.y, piece = b.code & PIECE_MASK;
    if (std::abs(bx - c.kx) == std::abs(by - c.ky)) {
      capture_lone_blocker(bx, by, dir_of_sign(sign(c.kx - bx), sign(c.ky - by)));
      return;
    }
    // x - y keeps its parity along a diagonal, so an odd difference means the bishop can never
    // meet the king's diagonals. An even one also makes the halvings below exact.
    if (((c.kx - c.ky) - (bx - by)) % 2 != 0) return;
    // Each crossing joins one diagonal of the bishop with the king's diagonal of the other slant.
    // Bishop (2, 8) and king (5, 1) give (7, 3) and (0, 6); the second is off the board and is
    // skipped.
    const int crossings[2][2] = {{(bx + by + c.kx - c.ky) / 2, (bx + by - c.kx + c.ky) / 2},
                                 {(bx - by + c.kx + c.ky) / 2, (by - bx + c.kx + c.ky) / 2}};
    for (const auto& q : crossings) {
      if (!on_board(q[0], q[1])) continue;
      int d = dir_of_sign(sign(q[0] - bx), sign(q[1] - by));
      const koma_record& n = v.nearest(bx, by, d);
      if (std::abs(n.x - bx) < std::abs(q[0] - bx)) continue;  // blocked before the crossing
      if (line_move_ok(bx, by, q[0], q[1])) move_new(bx, by, q[0], q[1], promotion(piece, by, q[1]));
    }
  }
  void ranger_checks() {
    // Relies on the rook ids coming directly before the two bishop ids. Promoted rooks and bishops
    // are included, since the test is on id and owner, not on kind.
    for (koma_id id = KOMA_ID_ROOK; id < KOMA_ID_BISHOP + 2; ++id) {
      const koma_record& p = v.k->koma[id];
      if (!on_board(p.x, p.y) || !owned_by(p.code, v.s)) continue;
      if (id < KOMA_ID_BISHOP) rook_checks(p);
      else bishop_checks(p);
    }
  }

  void run() {
    // Runs first because it needs no king position, and so that move_new in the check passes can
    // see what was written.
    promotions_and_captures();
    if (c.kx == 0) return;
    checks_next_to_king();
    ranging_drops_on_king_lines(HI, orthogonal_dirs);
    ranging_drops_on_king_lines(KA, diagonal_dirs);
    ranger_checks();
  }
};

}  // namespace

void offence_depth0(context& c) { depth0(c).run(); }

}  // namespace gen_offence
