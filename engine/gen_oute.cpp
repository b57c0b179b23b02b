// Check generation from the enemy king outward: drops, stepping pieces near the
// king, ranging pieces onto the king's lines, and discovered checks.
#include "engine/gen_oute.h"

#include <cstring>

#include "engine/check_rules.h"
#include "engine/check_tables.h"
#include "engine/gen_oute_nige.h"
#include "engine/pin_dir.h"
#include "engine/te.h"
#include "engine/te_writer.h"

// Builds the list of checks in four passes: drops, stepping pieces, ranging pieces, then pieces
// that uncover a ranger. The passes share one te_writer and te_index, which maps each board move
// to its place in the list. The discovery pass has to come last: it looks its moves up in
// te_index, so one that already checks directly becomes a double check instead of a second entry.
// reset_index then restores -1 for the next call, so two calls must not overlap. gen_gyaku_oute
// works the other way round, filtering the evasions with oute_kind.
std::int32_t te_index[81 * 81][2];

// Bytes of 0xff make each 32-bit entry -1, the mark of a move not in the list.
void clear_te_index() { std::memset(te_index, 0xff, sizeof te_index); }

namespace {

// te_index starts all -1 even before the first clear_te_index call.
const bool te_index_ready = (clear_te_index(), true);

constexpr int drop_check_order[7] = {FU, KY, KE, GI, KI, KA, HI};

// Coordinates run from 1 to 9, so 7,7 to 7,6 lands in row (6*9 + 6)*81 + 6*9 + 5 = 4919. A drop
// has no origin square and must not be looked up here.
inline std::int32_t& index_entry(int fx, int fy, int tx, int ty, int naru) {
  return te_index[((fx - 1) * 9 + (fy - 1)) * 81 + (tx - 1) * 9 + (ty - 1)][naru];
}

struct check_generator : check_context {
  te_writer& out;

  check_generator(const kyokumen* position, te_writer& writer) : check_context(position), out(writer) {}

  // A board move with its class, recorded in te_index.
  te* board_move(int fx, int fy, int tx, int ty, int id, int naru, std::uint16_t flags) {
    te* t = out.move(k, fx, fy, tx, ty, id, naru, flags);
    // A te that was not written is not indexed, so an entry never points past the list.
    if (t) index_entry(fx, fy, tx, ty, naru) = out.count - 1;
    return t;
  }
  // The non-promoting te of a promotion pair: both get the twin bit when the
  // promoting one is already in the list.
  void mark_twin(te* plain) {
    // Finds the twin only if the promoting te was generated first; both callers keep that order.
    std::int32_t twin = index_entry(plain->from_x, plain->from_y, plain->to_x, plain->to_y, 1);
    if (twin < 0) return;
    plain->te_flags |= OUTE_TWIN;
    out.array[twin].te_flags |= OUTE_TWIN;
  }

  void drop_on(int kind, int x, int y, int distance) {
    // A drop at distance 5 gets 0x08 | 4 = 0x0c. The distance is at most 8 on this board, so
    // distance - 1 fits in the three low bits.
    std::uint16_t flags = distance >= 3 ? static_cast<std::uint16_t>(OUTE_DROP_FAR | (distance - 1)) : OUTE_DIRECT;
    out.drop(k, side, kind, x, y, flags);
  }

  // Walks each hand piece's moves backward from the king. No last-rank test is needed, since a
  // piece that attacks the king from its square has a move there.
  void drops() {
    for (int kind : drop_check_order) {
      if (k->mochigoma[side][kind] == 0) continue;
      const koma_move_entry& moves = koma_moves[kind];
      for (int i = 0; i < moves.step_count; ++i) {
        int x = kx - sign * moves.steps[i].dx, y = ky - sign * moves.steps[i].dy;
        if (!on_board(x, y) || !empty(x, y)) continue;
        if (kind == FU && k->fu_rank[side][x] != 0) continue;
        drop_on(kind, x, y, 1);
      }
      for (int i = 0; i < moves.ray_count; ++i) {
        int d = line_from_king(moves.rays[i]);
        int x = kx + dir_delta[d].dx, y = ky + dir_delta[d].dy;
        // The first occupied square ends the line, because a piece dropped beyond it would be
        // blocked.
        for (int distance = 1; on_board(x, y) && empty(x, y); ++distance) {
          drop_on(kind, x, y, distance);
          x += dir_delta[d].dx, y += dir_delta[d].dy;
        }
      }
    }
  }

  void stepping_pieces() {
    for (const check_source_row& row : check_source_table) {
      int sx = ox(row.source), sy = oy(row.source);
      if (!on_board(sx, sy) || !own(sx, sy)) continue;
      int id = id_at(k, sx, sy);
      int cls = check_class_of_code(k->koma[id].code);
      if (cls == CHECK_CLASS_NONE) continue;
      check_columns columns = columns_of_class[cls];
      // A negative column means the class has no promoting check. This column goes before the
      // plain one so that mark_twin can find its te.
      if (columns.promoting >= 0) {
        const check_destinations& to = row.column[columns.promoting];
        for (int i = 0; i < to.count; ++i) {
          int tx = ox(to.to[i]), ty = oy(to.to[i]);
          if (zone(sy, ty) && !own(tx, ty) && pin_allows(id, sx, sy, tx, ty)) board_move(sx, sy, tx, ty, id, 1, OUTE_DIRECT);
        }
      }
      const check_destinations& to = row.column[columns.plain];
      for (int i = 0; i < to.count; ++i) {
        int tx = ox(to.to[i]), ty = oy(to.to[i]);
        if (own(tx, ty) || !pin_allows(id, sx, sy, tx, ty)) continue;
        if (te* t = board_move(sx, sy, tx, ty, id, 0, OUTE_DIRECT)) mark_twin(t);
      }
    }
  }

  // Takes the movers from the attack table, so no path to the square is walked. promote_ok is
  // false for lances, because a promoted lance no longer ranges.
  void line_attackers_of(int tx, int ty, check_line_filter filter, bool promote_ok) {
    const kiki_record& r = kiki_at(k, tx, ty);
    for (int i = 0; i < r.direct_count[side]; ++i) {
      int id = r.attackers[side][i];
      const koma_record& a = k->koma[id];
      if (!passes_line_filter(a.code, filter) || !pin_allows(id, a.x, a.y, tx, ty)) continue;
      te* promoting = nullptr;
      if (promote_ok && !(a.code & NARI) && zone(a.y, ty)) promoting = board_move(a.x, a.y, tx, ty, id, 1, OUTE_DIRECT);
      te* plain = board_move(a.x, a.y, tx, ty, id, 0, OUTE_DIRECT);
      if (promoting && plain) {
        promoting->te_flags |= OUTE_TWIN;
        plain->te_flags |= OUTE_TWIN;
      }
    }
  }

  void ranging_pieces() {
    for (const check_line_kind& pass : check_line_kinds) {
      const koma_move_entry& moves = koma_moves[pass.code];
      for (int i = 0; i < moves.step_count; ++i) {
        int tx = kx - sign * moves.steps[i].dx, ty = ky - sign * moves.steps[i].dy;
        if (!on_board(tx, ty) || own(tx, ty)) continue;
        const kiki_record& r = kiki_at(k, tx, ty);
        for (int j = 0; j < r.direct_count[side]; ++j) {
          int id = r.attackers[side][j];
          const koma_record& a = k->koma[id];
          if (!passes_line_filter(a.code, pass.filter) || !pin_allows(id, a.x, a.y, tx, ty)) continue;
          // From these squares only the promoted form reaches the king, so an unpromoted piece
          // must promote on the way and has no plain twin.
          if (!(a.code & NARI)) {
            if (zone(a.y, ty)) board_move(a.x, a.y, tx, ty, id, 1, OUTE_DIRECT);
          } else {
            board_move(a.x, a.y, tx, ty, id, 0, OUTE_DIRECT);
          }
        }
      }
      for (int i = 0; i < moves.ray_count; ++i) {
        int d = line_from_king(moves.rays[i]);
        // An own piece stops the walk before its square, an enemy piece after it, since capturing
        // that piece also gives check.
        for (int x = kx + dir_delta[d].dx, y = ky + dir_delta[d].dy; on_board(x, y) && !own(x, y);
             x += dir_delta[d].dx, y += dir_delta[d].dy) {
          line_attackers_of(x, y, pass.filter, pass.filter != FILTER_LANCE);
          if (!empty(x, y)) break;
        }
      }
    }
  }

  // One destination of a discovering piece: an existing te gains the discovery,
  // otherwise a new te is made.
  void discovered_move(int id, int fx, int fy, int tx, int ty, int naru, int distance) {
    std::int32_t& existing = index_entry(fx, fy, tx, ty, naru);
    if (existing >= 0) {
      // The bits are added, so a direct 0x01 becomes 0xc1 and a twin bit survives; the ranger's
      // distance is not stored.
      out.array[existing].te_flags |= OUTE_DOUBLE;
      return;
    }
    // With the ranger four squares from the king the flags are 0x40 | 3 = 0x43.
    te* t = board_move(fx, fy, tx, ty, id, naru, static_cast<std::uint16_t>(OUTE_DISCOVERED | (distance - 1)));
    if (t && !naru) mark_twin(t);
  }
  void discovered_destination(int id, int fx, int fy, int tx, int ty, int distance) {
    koma_code code = k->koma[id].code;
    if (!pin_allows(id, fx, fy, tx, ty)) return;
    if (can_promote(code) && zone(fy, ty)) discovered_move(id, fx, fy, tx, ty, 1, distance);
    // A discovering piece need not attack the king from its new square, so here the last-rank test
    // is needed.
    if (!dead_square(side, code & PIECE_MASK, ty)) discovered_move(id, fx, fy, tx, ty, 0, distance);
  }

  // In each direction the first piece seen from the king must be the side's own, with a ranger
  // behind it; a move off that line uncovers the check.
  void discovered_checks() {
    for (int d = 0; d < DIR_COUNT; ++d) {
      int id = ray_at(k, kx, ky, d);
      if (id >= KOMA_ID_PIECES || !owned_by(k->koma[id].code, side)) continue;
      const koma_record& p = k->koma[id];
      const int ranger = ranger_behind(k, side, id, d);
      if (ranger < 0 || ranger >= KOMA_ID_PIECES) continue;
      int distance = cell_distance(kx, ky, k->koma[ranger].x, k->koma[ranger].y);
      bool is_king = id == side;
      const koma_move_entry& moves = koma_moves[p.code & PIECE_MASK];
      for (int i = 0; i < moves.step_count; ++i) {
        int dx = sign * moves.steps[i].dx, dy = sign * moves.steps[i].dy;
        int sd = step_dir(dx, dy);
        // A step along the line keeps it closed. One with DIR_NONE lies on no line, so it opens
        // it.
        if (sd != DIR_NONE && same_line(sd, d)) continue;
        int tx = p.x + dx, ty = p.y + dy;
        if (!on_board(tx, ty) || own(tx, ty)) continue;
        if (is_king && kiki_at(k, tx, ty).total_count[side ^ 1] != 0) continue;
        discovered_destination(id, p.x, p.y, tx, ty, distance);
      }
      for (int i = 0; i < moves.ray_count; ++i) {
        int rd = side == SENTE ? moves.rays[i] : moves.rays[i] ^ 2;
        if (same_line(rd, d)) continue;
        for (int tx = p.x + dir_delta[rd].dx, ty = p.y + dir_delta[rd].dy; on_board(tx, ty) && !own(tx, ty);
             tx += dir_delta[rd].dx, ty += dir_delta[rd].dy) {
          discovered_destination(id, p.x, p.y, tx, ty, distance);
          if (!empty(tx, ty)) break;
        }
      }
    }
  }

  // Undoes just the entries this list made, instead of clearing all 13122.
  void reset_index() {
    for (int i = 0; i < out.count; ++i) {
      const te& t = out.array[i];
      if (t.from_x != TE_DROP_X) index_entry(t.from_x, t.from_y, t.to_x, t.to_y, t.naru) = -1;
    }
  }
};

}  // namespace

te* gen_oute(const kyokumen* k, int* count, te* array, int capacity) {
  te_writer out{array, capacity};
  check_generator gen(k, out);
  if (gen.enemy_king_on_board()) {
    gen.drops();
    gen.stepping_pieces();
    gen.ranging_pieces();
    gen.discovered_checks();
    gen.reset_index();
  }
  *count = out.count;
  return link_te_array(array, out.count);
}

// The evasions fill the caller's array and are then compacted in place; kept never passes i, so no
// unread te is overwritten. capacity must therefore cover all evasions, not just the checking
// ones.
te* gen_gyaku_oute(const kyokumen* k, int* count, te* array, int capacity) {
  int n = 0;
  gen_oute_nige(k, &n, array, capacity);
  const koma_record& king = k->koma[k->teban ^ 1];
  int kept = 0;
  if (on_board(king.x, king.y)) {
    for (int i = 0; i < n; ++i) {
      // OUTE_TWIN and NIGE_TWIN are both 0x20, so with the bit left in, a promotion pair that
      // gives no check would be kept.
      int kind = oute_kind(k, &array[i], king.x, king.y) & ~OUTE_TWIN;
      if (kind == 0) continue;
      array[kept] = array[i];
      array[kept++].te_flags = static_cast<std::uint16_t>(kind);
    }
  }
  *count = kept;
  return link_te_array(array, kept);
}
