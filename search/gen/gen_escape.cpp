// Escapes of a threatened piece, by kind: stepping pieces try their steps in
// a fixed order, slides walk their lines without capturing, and with
// first_safe the first fully safe destination ends the search (for a slide,
// its direction). Also the bishop's cross-diagonal step, the moves of a
// threatened piece's neighbours, and the EVADE stage over all threatened pieces.
#include "search/gen/gen_escape.h"

#include <initializer_list>

#include "engine/gen_all_te.h"
#include "engine/te.h"
#include "search/gen/gen_escape_terms.h"
#include "search/gen/gen_escape_threat.h"

using gen_terms::side_view;
using gen_terms::te_out;

namespace {

struct step {
  int dx;
  int dy;  // forward-relative
};

constexpr step silver_steps[] = {{0, 1}, {1, 1}, {1, -1}, {-1, -1}, {-1, 1}};
constexpr step knight_jumps[] = {{-1, 2}, {1, 2}};
constexpr int orthogonal_dirs[] = {0, 1, 2, 3};
constexpr int diagonal_dirs[] = {4, 5, 6, 7};

bool is_gold_class(int piece) { return piece == KI || piece == OU || (piece >= NG && piece <= TO); }

// One escaping piece on (x, y) with the caller's options.
struct escaper {
  const side_view& v;
  te_out& out;
  int x, y;
  int piece;  // code & 0x9f
  int depth;
  bool first_safe;
  int excl_x, excl_y;

  bool excluded(int tx, int ty) const { return tx == excl_x && ty == excl_y; }

  // The general destination test: not the excluded square (when tested), no
  // own piece or wall, acceptable.
  bool usable(int tx, int ty, bool test_excluded) const {
    if (test_excluded && excluded(tx, ty)) return false;
    if (v.own(tx, ty)) return false;
    return v.acceptable(tx, ty);
  }
  // Writes the te; true when first_safe asks to stop after it.
  bool write(int tx, int ty, int naru) {
    out.move(v.k, x, y, tx, ty, naru);
    return first_safe && v.fully_safe(tx, ty);
  }

  void pawn() {
    int ty = y + v.f;
    if (!v.empty(x, ty) || v.in_zone(ty) || !v.acceptable(x, ty)) return;
    out.move(v.k, x, y, x, ty, 0);
  }

  void lance() {
    for (int n = 1; n <= 2; ++n) {
      int ty = y + n * v.f;
      if (v.own(x, ty)) return;
      bool was_empty = v.empty(x, ty);
      bool only_lance_covers = depth <= 3 && was_empty && !v.in_zone(ty) && v.dir_s(x, ty) == 1;
      if (v.acceptable(x, ty) && !only_lance_covers) out.move(v.k, x, y, x, ty, v.in_zone(ty) ? 1 : 0);
      if (!was_empty) return;
    }
  }

  void steps(const step* list, int n, bool test_excluded, bool knight) {
    for (int i = 0; i < n; ++i) {
      int tx = x + list[i].dx, ty = y + list[i].dy * v.f;
      if (!usable(tx, ty, test_excluded)) continue;
      int naru = knight ? (v.in_zone(ty) ? 1 : 0) : (piece == GI && v.may_promote(y, ty) ? 1 : 0);
      if (write(tx, ty, naru)) return;
    }
  }

  void gold_like() {
    int d = (y >= 1 && y <= 4) ? 1 : -1;
    const step list[] = {{0, -1}, {d, 0}, {-d, 0}, {0, 1}, {d, 1}, {-d, 1}};
    steps(list, 6, true, false);
  }

  // A cell on which a slide may stop: not excluded, acceptable, no enemy pawn in front.
  bool slide_cell_ok(int tx, int ty) const {
    return !excluded(tx, ty) && v.acceptable(tx, ty) && !v.enemy_pawn_in_front(tx, ty);
  }
  int slide_naru(int ty) const {
    bool unpromoted = piece == HI || piece == KA;
    return unpromoted && v.may_promote(y, ty) ? 1 : 0;
  }
  void slide(int d) {
    int dx = dir_delta[d].dx, dy = dir_delta[d].dy;
    for (int tx = x + dx, ty = y + dy; v.empty(tx, ty); tx += dx, ty += dy) {
      if (!slide_cell_ok(tx, ty)) continue;
      out.move(v.k, x, y, tx, ty, slide_naru(ty));
      if (first_safe && v.fully_safe(tx, ty)) return;
    }
  }
  // The one-cell steps of a dragon or horse; true when first_safe ends the function.
  bool king_steps(const int* dirs) {
    for (int i = 0; i < 4; ++i) {
      int tx = x + dir_delta[dirs[i]].dx, ty = y + dir_delta[dirs[i]].dy;
      if (!usable(tx, ty, true)) continue;
      if (write(tx, ty, 0)) return true;
    }
    return false;
  }

  // first_safe's quick retreat of a rook or dragon; true when it wrote one.
  bool rook_quick_retreat() {
    bool rook_outside_zone = piece == HI && !v.in_zone(y);
    int naru = piece == HI && v.in_zone(y) ? 1 : 0;
    auto try_cell = [&](int tx, int ty) {
      if (excluded(tx, ty) || !v.fully_safe(tx, ty)) return false;
      out.move(v.k, x, y, tx, ty, naru);
      return true;
    };
    for (int dx : {-1, 1}) {
      for (int tx = x + dx; v.empty(tx, y); tx += dx) {
        if (rook_outside_zone) {
          const koma_record& behind = v.nearest(tx, y, v.rel_dir(0, -1));
          if (behind.code != KABE && owned_by(behind.code, v.s) && (behind.code & PIECE_MASK) == FU) continue;
        }
        if (try_cell(tx, y)) return true;
      }
    }
    const koma_record& stop = v.nearest(x, y, v.rel_dir(0, -1));
    for (int ty = stop.y + v.f; ty != y; ty += v.f)
      if (try_cell(x, ty)) return true;
    return false;
  }

  void rook() {
    if (first_safe && rook_quick_retreat()) return;
    for (int d : orthogonal_dirs) slide(d);
    if (piece == RY) king_steps(diagonal_dirs);
  }

  void bishop() {
    const int dirs[] = {v.rel_dir(-1, -1), v.rel_dir(1, -1), v.rel_dir(1, 1), v.rel_dir(-1, 1)};
    for (int d : dirs) slide(d);
    if (piece == UM) king_steps(orthogonal_dirs);
  }

  void run() {
    switch (piece) {
      case FU: pawn(); break;
      case KY: lance(); break;
      case KE: steps(knight_jumps, 2, false, true); break;
      case GI: steps(silver_steps, 5, true, false); break;
      case HI:
      case RY: rook(); break;
      case KA:
      case UM: bishop(); break;
      default:
        if (is_gold_class(piece)) gold_like();
        break;
    }
  }
};

// Appends every move of the side's piece on (x, y), when there is one.
void append_piece_moves(const side_view& v, int x, int y, te_out& out) {
  if (!v.own_piece(x, y) || out.full()) return;
  out.advance(gen_piece_te(v.k, x, y, out.tail(), out.room()));
}

}  // namespace

int gen_escape_te(const kyokumen* k, int x, int y, int depth, int first_safe, int excl_x, int excl_y, te* out_array,
                  int capacity) {
  side_view v(k);
  if (!on_board(x, y) || !v.own_piece(x, y)) return 0;
  te_out out(out_array, capacity);
  escaper{v, out, x, y, v.kind(x, y), depth, first_safe != 0, excl_x, excl_y}.run();
  return out.count();
}

int gen_cross_diagonal_te(const kyokumen* k, int x, int y, int ax, int ay, te* out_array, int capacity) {
  side_view v(k);
  if (!on_board(x, y) || ay == y || std::abs(ax - x) != std::abs(ay - y)) return 0;  // not on one diagonal
  int q = (ax - x) * v.f / (y - ay);
  int first = dir_of_sign(q, v.f);
  te_out out(out_array, capacity);
  bool unpromoted = !(v.code(x, y) & NARI);
  for (int d : {first, opposite_dir(first)}) {
    int dx = dir_delta[d].dx, dy = dir_delta[d].dy;
    for (int tx = x + dx, ty = y + dy; v.empty(tx, ty); tx += dx, ty += dy) {
      if (!v.acceptable(tx, ty) || v.enemy_pawn_in_front(tx, ty)) continue;
      out.move(k, x, y, tx, ty, unpromoted && v.may_promote(y, ty) ? 1 : 0);
    }
  }
  return out.count();
}

int gen_counter_te(const kyokumen* k, int x, int y, te* out_array, int capacity) {
  side_view v(k);
  if (!on_board(x, y) || !v.own_piece(x, y)) return 0;
  te_out out(out_array, capacity);
  int piece = v.kind(x, y);
  auto line_neighbours = [&](const int* dirs) {
    for (int i = 0; i < 4; ++i) {
      const koma_record& n = v.nearest(x, y, dirs[i]);
      append_piece_moves(v, n.x, n.y, out);
    }
  };
  auto step_cells = [&](const step* list, int n) {
    for (int i = 0; i < n; ++i) append_piece_moves(v, x + list[i].dx, y + list[i].dy * v.f, out);
  };
  static constexpr step gold_cells[] = {{0, 1}, {1, 1}, {1, 0}, {0, -1}, {-1, 0}, {-1, 1}};
  if (piece == HI || piece == RY) {
    line_neighbours(orthogonal_dirs);
  } else if (piece == KA || piece == UM) {
    line_neighbours(diagonal_dirs);
  } else if (piece == KI || (piece >= NG && piece <= TO)) {
    step_cells(gold_cells, 6);
  } else if (piece == GI) {
    step_cells(silver_steps, 5);
  } else if (piece == KE) {
    step_cells(knight_jumps, 2);
  }
  return out.count();
}

te* gen_evade_te(const kyokumen* k, int* count_out, int depth, int excl_x, int excl_y, te* out_array, int capacity) {
  side_view v(k);
  int count = 0;
  for (int x = 1; x <= 9; ++x) {
    for (int y = 1; y <= 9; ++y) {
      if (!v.own_piece(x, y) || v.kind(x, y) == FU || !is_threatened_square(k, x, y)) continue;
      count += gen_escape_te(k, x, y, depth, 1, excl_x, excl_y, out_array + count, capacity - count);
    }
  }
  *count_out = count;
  return link_te_array(out_array, count);
}
