// gen_defend_te: the moves and drops that cover one square T of the side to
// move. The board phase (pawn push, stepping defenders, rooks, bishops,
// knights, the king) may stop early under first_safe; the fifth-rank pawn
// pattern, the drops and the bishop that opens a file follow.
#include "search/gen/gen_defence.h"

#include <algorithm>
#include <cstdlib>
#include <initializer_list>

#include "engine/eval/eval_progress.h"
#include "search/gen/gen_defence_squares.h"
#include "search/gen/gen_defence_steps.h"
#include "search/gen/gen_escape_terms.h"

using gen_terms::side_view;
using gen_terms::te_out;
namespace steps = gen_defence_steps;
namespace squares = gen_defence_squares;

namespace {

bool is_gold_class(int piece) { return piece == KI || (piece >= NG && piece <= TO); }
int sign(int v) { return (v > 0) - (v < 0); }

// The state of one query about T. It keeps references to the view and the output, which must
// outlive it, and board_stopped is never reset, so each query needs a fresh object. Ranks are
// offset by v.f, the side's forward step, so y - v.f is the cell behind T for either side.
struct defender {
  const side_view& v;
  te_out& out;
  int x, y;  // T
  int depth;
  bool first_safe;
  bool board_stopped = false;  // first_safe ended the board phase

  // A board move of the defence; with first_safe a fully safe destination
  // (any destination for the king) ends the board phase.
  void write_move(int fx, int fy, int tx, int ty, int naru, bool any_stops = false) {
    // A move that te_out does not take must not end the board phase, so the stop test comes after
    // this return.
    if (!out.move(v.k, fx, fy, tx, ty, naru)) return;
    if (first_safe && (any_stops || v.fully_safe(tx, ty))) board_stopped = true;
  }
  // The destination test of the stepping pieces and knights.
  bool step_target_ok(int tx, int ty) const {
    // Enemy pieces are not excluded, so a step may capture.
    return !v.own(tx, ty) && !v.enemy_pawn_in_front(tx, ty) && v.acceptable(tx, ty);
  }
  // From (fx, fy) along the line toward (tx, ty): is the first occupied cell (tx, ty) or beyond it?
  bool clear_to(int fx, int fy, int tx, int ty) const {
    // Used for the line from a destination to T, where T itself may be occupied: from (5,5) toward
    // (5,3), a piece on (5,3) passes here but fails clear_through, which needs the target cell
    // empty too.
    int d = dir_of_sign(sign(tx - fx), sign(ty - fy));
    const koma_record& n = v.nearest(fx, fy, d);
    return std::abs(n.x - fx) >= std::abs(tx - fx) && std::abs(n.y - fy) >= std::abs(ty - fy);
  }
  // From (fx, fy) toward (tx, ty): is the first occupied cell strictly beyond (tx, ty)?
  bool clear_through(int fx, int fy, int tx, int ty) const {
    int d = dir_of_sign(sign(tx - fx), sign(ty - fy));
    const koma_record& n = v.nearest(fx, fy, d);
    return std::abs(n.x - fx) + std::abs(n.y - fy) > std::abs(tx - fx) + std::abs(ty - fy);
  }

  void pawn_push() {
    // The pawn two ranks behind T steps to the cell just behind it and then attacks T. With v.f =
    // -1 and T on rank 5, it goes from rank 7 to rank 6.
    int by = y - v.f;
    if (!v.empty(x, by) || v.in_zone(by)) return;
    if (v.holds(x, y - 2 * v.f, v.s, FU)) write_move(x, y - 2 * v.f, x, by, 0);
  }

  void step_list(int px, int py, steps::list_kind kind, int naru) {
    steps::step list[8];
    // The rank offset is multiplied by v.f to look up the steps as seen by the side to move, and
    // each step's dy is multiplied by v.f again to get back to board ranks.
    int n = steps::defender_steps(kind, px - x, (py - y) * v.f, list);
    for (int i = 0; i < n && !board_stopped; ++i) {
      int tx = px + list[i].dx, ty = py + list[i].dy * v.f;
      if (step_target_ok(tx, ty)) write_move(px, py, tx, ty, naru);
    }
  }
  void stepping_defenders() {
    // Two cells each way are enough: a piece that moves one step and must then cover T from a
    // neighbouring cell cannot start farther off.
    for (int px = std::max(1, x - 2); px <= std::min(9, x + 2); ++px) {
      for (int py = std::max(1, y - 2); py <= std::min(9, y + 2); ++py) {
        if (board_stopped) return;
        if ((px == x && py == y) || !v.own_piece(px, py)) continue;
        int piece = v.kind(px, py);
        if (piece == GI) {
          // Promoting steps go first, so under first_safe a fully safe one leaves the plain silver
          // steps unwritten.
          promoting_silver(px, py);
          step_list(px, py, steps::list_kind::silver, 0);
        } else if (is_gold_class(piece)) {
          step_list(px, py, steps::list_kind::gold, 0);
        }
      }
    }
  }
  // The silver's promoting steps, each written only when that move may promote.
  void promoting_silver(int px, int py) {
    steps::step list[8];
    int n = steps::defender_steps(steps::list_kind::silver_promoting, px - x, (py - y) * v.f, list);
    for (int i = 0; i < n && !board_stopped; ++i) {
      int tx = px + list[i].dx, ty = py + list[i].dy * v.f;
      if (v.may_promote(py, ty) && step_target_ok(tx, ty)) write_move(px, py, tx, ty, 1);
    }
  }

  bool own_piece_of(koma_id id, int kind_unpromoted) const {
    // The board test drops pieces without a square. KIND_MASK lets the promoted form match as
    // well, so callers test NARI themselves where it matters.
    const koma_record& r = v.k->koma[id];
    return on_board(r.x, r.y) && owned_by(r.code, v.s) && (r.code & KIND_MASK) == kind_unpromoted;
  }

  void rooks() {
    for (koma_id id = KOMA_ID_ROOK; id < KOMA_ID_ROOK + 2 && !board_stopped; ++id) {
      if (!own_piece_of(id, HI)) continue;
      const koma_record& r = v.k->koma[id];
      int rx = r.x, ry = r.y;
      // A rook off T's file and rank has two crossing cells: with T on (5,5) and the rook on (2,8)
      // they are (5,8) and (2,5). A rook already sharing a line with T is left alone.
      if (rx == x || ry == y) continue;
      bool unpromoted = !(r.code & NARI);
      // The rook itself attacks the crossing cell, so a total of 2 means that another effect backs
      // it there. A sideways move keeps its rank, so only ry decides promotion; the move along the
      // file below looks at both ends.
      if (clear_through(rx, ry, x, ry) && !v.enemy_pawn_in_front(x, ry) &&
          (v.tot_s(x, ry) >= 2 || v.tot_o(x, ry) == 0) && clear_to(x, ry, x, y))
        write_move(rx, ry, x, ry, unpromoted && v.in_zone(ry) ? 1 : 0);
      if (board_stopped) return;
      if (clear_through(rx, ry, rx, y) && !v.enemy_pawn_in_front(rx, y) && v.acceptable(rx, y) &&
          clear_to(rx, y, x, y))
        write_move(rx, ry, rx, y, unpromoted && (v.in_zone(ry) || v.in_zone(y)) ? 1 : 0);
    }
  }

  // A bishop's crossing cell P of T's diagonals.
  void bishop_to(int bx, int by, int px, int py, bool unpromoted) {
    if (!on_board(px, py) || board_stopped) return;
    if (!clear_through(bx, by, px, py) || !clear_to(px, py, x, y)) return;
    if (v.enemy_pawn_in_front(px, py) || !v.acceptable(px, py)) return;
    write_move(bx, by, px, py, unpromoted && (v.in_zone(by) || v.in_zone(py)) ? 1 : 0);
  }
  // A horse off T's colour: onto an orthogonal neighbour of T along its own
  // diagonal, or step orthogonally onto T's diagonal.
  void horse_off_colour(int bx, int by) {
    // dm and da tell how far the horse's two diagonals lie from T's. Both are odd here, and a
    // value of 1 or -1 means neighbouring diagonals, which a single orthogonal step can bridge.
    int dm = (x - y) - (bx - by), da = (x + y) - (bx + by);
    if (std::abs(dm) != 1 && std::abs(da) != 1) return;
    // On an orthogonal neighbour the horse covers T already.
    if (std::abs(bx - x) + std::abs(by - y) == 1) return;
    // Example: T (5,5) and horse (2,3) give dm = 1, so d = yd = 1. The slides go to (4,5) and
    // (5,6), next to T; the steps go to (3,3) and (2,2), on T's diagonal.
    int d = std::abs(dm) == 1 ? dm : da;
    int yd = std::abs(dm) == 1 ? d : -d;  // the rank offsets for the diagonal kind
    const int slide_targets[2][2] = {{x - d, y}, {x, y + yd}};
    const int step_targets[2][2] = {{bx + d, by}, {bx, by - yd}};
    for (const auto& p : slide_targets) {
      if (board_stopped || !on_board(p[0], p[1])) continue;
      if (clear_through(bx, by, p[0], p[1]) && !v.enemy_pawn_in_front(p[0], p[1]) && v.acceptable(p[0], p[1]))
        write_move(bx, by, p[0], p[1], 0);
    }
    for (const auto& p : step_targets) {
      if (board_stopped || !v.empty(p[0], p[1])) continue;
      if (clear_to(p[0], p[1], x, y) && !v.enemy_pawn_in_front(p[0], p[1]) && v.acceptable(p[0], p[1]))
        write_move(bx, by, p[0], p[1], 0);
    }
  }
  void bishops() {
    for (koma_id id = KOMA_ID_BISHOP; id < KOMA_ID_BISHOP + 2 && !board_stopped; ++id) {
      if (!own_piece_of(id, KA)) continue;
      const koma_record& b = v.k->koma[id];
      int bx = b.x, by = b.y;
      bool unpromoted = !(b.code & NARI);
      // An odd difference means the bishop stands on the other colour, where the diagonals meet in
      // no cell and the halvings below would not be exact.
      if (((x - y) - (bx - by)) % 2 == 0) {
        // P1 has the bishop's x + y and T's x - y; P2 has the reverse. For T (5,5) and a bishop on
        // (2,6), P1 is (4,4) and P2 is (3,7).
        int p1x = (bx + by + x - y) / 2, p1y = (bx + by - x + y) / 2;
        int p2x = (bx - by + x + y) / 2, p2y = (x + y - bx + by) / 2;
        // P1 falls on the bishop when both share x - y, and on T when both share x + y, so this
        // one test covers both diagonals.
        if (p1x == bx || p1x == x) continue;  // already on a diagonal of T
        bishop_to(bx, by, p1x, p1y, unpromoted);
        bishop_to(bx, by, p2x, p2y, unpromoted);
      } else if (!unpromoted) {
        horse_off_colour(bx, by);
      }
    }
  }

  void knights() {
    // Two jumps back from T: the knight lands two ranks behind T on a neighbouring file and covers
    // T from there. With ky on the board, ty lies between it and y and needs no test. The jump is
    // written unpromoted because a promoted knight no longer jumps.
    int ky = y - 4 * v.f, ty = y - 2 * v.f;
    if (ky < 1 || ky > 9) return;
    const int jumps[4][3] = {{x - 2, x - 1}, {x + 2, x + 1}, {x, x - 1}, {x, x + 1}};
    for (const auto& j : jumps) {
      if (board_stopped) return;
      if (!v.holds(j[0], ky, v.s, KE)) continue;
      if (v.empty(j[1], ty) && !v.enemy_pawn_in_front(j[1], ty) && v.acceptable(j[1], ty))
        write_move(j[0], ky, j[1], ty, 0);
    }
  }

  void king() {
    const koma_record& kr = v.k->koma[v.s];
    if (!on_board(kr.x, kr.y) || board_stopped) return;
    // A nearer king covers T already, and a farther one cannot get next to it in one step.
    if (std::max(std::abs(kr.x - x), std::abs(kr.y - y)) != 2) return;
    static constexpr steps::step king_steps[8] = {{0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}};
    for (const auto& s : king_steps) {
      if (board_stopped) return;
      int tx = kr.x + s.dx, ty = kr.y + s.dy;
      // Only empty cells free of any opposing effect remain, which is why any king move written
      // may end the board phase.
      if (std::abs(tx - x) > 1 || std::abs(ty - y) > 1 || !v.empty(tx, ty) || v.tot_o(tx, ty) != 0) continue;
      write_move(kr.x, kr.y, tx, ty, 0, true);
    }
  }

  void fifth_rank_pattern() {
    if (eval_stage != 0 && eval_stage != 1) return;
    if (y != 5) return;
    // Two cases call for support: an own pawn on T, or an empty T between facing pawns with the
    // opponent's unpromoted rook as the first piece beyond its pawn.
    bool pawn_on_t = v.holds(x, y, v.s, FU);
    bool rook_behind_pawn = false;
    if (!pawn_on_t && v.empty(x, y) && v.holds(x, 5 - v.f, v.s, FU) && v.holds(x, 5 + v.f, v.o, FU)) {
      const koma_record& n = v.nearest(x, 5 + v.f, v.rel_dir(0, 1));
      rook_behind_pawn = n.code != KABE && owned_by(n.code, v.o) && (n.code & PIECE_MASK) == HI;
    }
    if (!pawn_on_t && !rook_behind_pawn) return;
    // Golds and silvers that directly attack the three cells two ranks behind T move up there.
    // These moves bypass write_move, so first_safe does not limit them.
    int ty = 5 - 2 * v.f;
    for (int tx : {x - v.f, x, x + v.f}) {
      if (!v.empty(tx, ty) || v.dir_s(tx, ty) == 0) continue;
      const kiki_record& kr = v.kiki(tx, ty);
      for (int i = 0; i < kr.direct_count[v.s]; ++i) {
        const koma_record& a = v.k->koma[kr.attackers[v.s][i]];
        int piece = a.code & PIECE_MASK;
        if (piece == KI || piece == GI) out.move(v.k, a.x, a.y, tx, ty, 0);
      }
    }
  }

  // --- drops ----------------------------------------------------------------
  bool can_drop_pawn_on_file(int fx) const { return v.hand(v.s, FU) > 0 && !v.has_pawn_on_file(v.s, fx); }
  // The drop test of knights, golds and silvers.
  bool small_drop_ok(int tx, int ty) const {
    // A cell under direct attack is accepted only when the side attacks it directly too.
    return v.empty(tx, ty) && !v.enemy_pawn_in_front(tx, ty) && (v.dir_s(tx, ty) > 0 || v.dir_o(tx, ty) == 0);
  }
  // Writes a drop; true when first_safe ends the function after it.
  bool write_drop(int kind, int tx, int ty) {
    out.drop(v.k, v.s, kind, tx, ty);
    return first_safe;
  }

  bool pawn_drop() {
    int by = y - v.f;
    if (!v.empty(x, by) || !can_drop_pawn_on_file(x)) return false;
    if (squares::bishop_square_drop_refused(v, x, by, depth)) return false;
    return write_drop(FU, x, by);
  }
  bool lance_drops() {
    if (v.hand(v.s, KY) == 0) return false;
    // Walks back from T; the loop has no bounds test and relies on v.empty being false beyond the
    // edge.
    for (int ty = y - v.f; v.empty(x, ty); ty -= v.f) {
      // The cell next to T is left to the cheaper pawn when one can be dropped on this file.
      if (ty == y - v.f && can_drop_pawn_on_file(x)) continue;
      int rear = ty - v.f;
      // While the next cell back is empty and unattacked, the lance goes farther back. With v.f =
      // -1, T (5,4) and an empty, unattacked file, ranks 5 to 8 are passed over and the lance
      // lands on (5,9).
      if (v.empty(x, rear) && v.tot_o(x, rear) == 0) continue;
      if (v.dir_s(x, ty) == 0 && v.dir_o(x, ty) > 0) continue;
      if (write_drop(KY, x, ty)) return true;
    }
    return false;
  }
  bool knight_drops() {
    int ty = y - 2 * v.f;
    if (v.hand(v.s, KE) == 0 || ty < 1 || ty > 9) return false;
    for (int tx : {x - 1, x + 1})
      if (small_drop_ok(tx, ty) && write_drop(KE, tx, ty)) return true;
    return false;
  }
  bool gold_silver_drops() {
    // Offsets from T with dy forward: the cells from which each piece attacks T. A gold therefore
    // fits beside T or straight ahead of it but not diagonally ahead, and a silver the other way
    // round.
    static constexpr steps::step gold_cells[] = {{0, -1}, {-1, -1}, {-1, 0}, {0, 1}, {1, -1}, {1, 0}};
    static constexpr steps::step silver_cells[] = {{0, -1}, {-1, -1}, {-1, 1}, {1, -1}, {1, 1}};
    struct kind_cells {
      int kind;
      const steps::step* cells;
      int n;
    };
    const kind_cells kinds[] = {{KI, gold_cells, 6}, {GI, silver_cells, 5}};
    for (const kind_cells& kc : kinds) {
      if (v.hand(v.s, kc.kind) == 0) continue;
      for (int i = 0; i < kc.n; ++i) {
        int tx = x + kc.cells[i].dx, ty = y + kc.cells[i].dy * v.f;
        if (small_drop_ok(tx, ty) && write_drop(kc.kind, tx, ty)) return true;
      }
    }
    return false;
  }
  // Along each direction, the cell farthest from T before the first occupied
  // cell, walking back toward T, that the opponent does not attack at all.
  // One drop per direction; `once` stops after the first drop altogether.
  void ranging_drops(int kind, const int* dirs, bool once) {
    for (int i = 0; i < 4; ++i) {
      const koma_record& n = v.nearest(x, y, dirs[i]);
      int dx = dir_delta[dirs[i]].dx, dy = dir_delta[dirs[i]].dy;
      // Starts just short of the first occupied cell. If that cell adjoins T, the start is T
      // itself and nothing is dropped.
      for (int tx = n.x - dx, ty = n.y - dy; tx != x || ty != y; tx -= dx, ty -= dy) {
        if (kind == KA && depth <= 2 && squares::is_corner_side_cell(v.s, tx, ty)) continue;
        if (v.tot_o(tx, ty) != 0) continue;
        out.drop(v.k, v.s, kind, tx, ty);
        if (once) return;
        break;
      }
    }
  }
  void drops() {
    // Each of these returns true only under first_safe, so without it all four run and the ranging
    // drops follow.
    if (pawn_drop() || lance_drops() || knight_drops() || gold_silver_drops()) return;
    static constexpr int diagonals[] = {4, 5, 6, 7};
    static constexpr int orthogonals[] = {0, 1, 2, 3};
    if (v.hand(v.s, KA) > 0) ranging_drops(KA, diagonals, false);
    // A rook is spent on defence only when no gold or silver is in hand, and then only once.
    if (v.hand(v.s, HI) > 0 && v.hand(v.s, KI) == 0 && v.hand(v.s, GI) == 0) ranging_drops(HI, orthogonals, true);
    opening_the_file();
  }

  void opening_the_file() {
    const koma_record& b = v.nearest(x, y, v.rel_dir(0, -1));
    if (b.code == KABE || !owned_by(b.code, v.s) || (b.code & PIECE_MASK) != KA) return;
    const koma_record& behind = v.nearest(b.x, b.y, v.rel_dir(0, -1));
    int piece = behind.code & PIECE_MASK;
    if (behind.code == KABE || !owned_by(behind.code, v.s) || (piece != HI && piece != KY)) return;
    // The bishop retreats one rank diagonally so that the rook or lance behind it bears on T. With
    // v.f = -1, T (5,4), bishop (5,6) and rook (5,8), it goes to (6,7) or (4,7). A retreat cannot
    // enter the zone, so only its starting rank decides promotion.
    int ty = b.y - v.f, naru = v.in_zone(b.y) ? 1 : 0;
    for (int tx : {x - v.f, x + v.f})
      if (v.empty(tx, ty)) out.move(v.k, b.x, b.y, tx, ty, naru);
  }

  void run() {
    // The order is the priority: under first_safe an earlier step's safe move keeps the later ones
    // from running. The pattern and the drops run even then, so the result can hold both a board
    // move and a drop.
    void (defender::*board_steps[])() = {&defender::pawn_push, &defender::stepping_defenders, &defender::rooks,
                                         &defender::bishops,   &defender::knights,            &defender::king};
    for (auto step_fn : board_steps) {
      if (board_stopped) break;
      (this->*step_fn)();
    }
    fifth_rank_pattern();
    drops();
  }
};

}  // namespace

int gen_defend_te(const kyokumen* k, int x, int y, int depth, int first_safe, te* out_array, int capacity) {
  if (!on_board(x, y)) return 0;
  side_view v(k);
  te_out out(out_array, capacity);
  defender{v, out, x, y, depth, first_safe != 0}.run();
  return out.count();
}
