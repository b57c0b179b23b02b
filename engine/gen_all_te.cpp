// All moves of the side to move by the move rules, and the moves of one piece.
//
// Pieces step over board cells (16x + y, the layout of ban), so that a target's
// occupant is one load from ban and one from the piece records. The generator
// is built once per side: each piece kind's steps are constants in generation
// order, already turned toward the side's forward direction, and unrolled.
#include "engine/gen_all_te.h"

#include <cstring>
#include <utility>

#include "engine/board_cells.h"
#include "engine/koma_tables.h"

namespace {

struct gen_step {
  std::int8_t dx, dy;
  std::int8_t offset = 0;  // 16 dx + dy, the step on the board cells (with_offsets)
};
struct gen_steps {
  int count;
  gen_step step[8];
};
constexpr gen_steps with_offsets(gen_steps s) {
  for (int i = 0; i < s.count; ++i) s.step[i].offset = static_cast<std::int8_t>(16 * s.step[i].dx + s.step[i].dy);
  return s;
}

constexpr gen_steps rook_dirs = with_offsets({4, {{-1, 0}, {0, 1}, {1, 0}, {0, -1}}});
constexpr gen_steps bishop_dirs = with_offsets({4, {{-1, 1}, {1, 1}, {1, -1}, {-1, -1}}});
constexpr gen_steps king_dirs =
    with_offsets({8, {{0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}}});
// Gold, silver, knight, pawn and lance steps with dy in units of the side's forward step.
constexpr gen_steps gold_steps_f = {6, {{0, 1}, {1, 1}, {1, 0}, {0, -1}, {-1, 0}, {-1, 1}}};
constexpr gen_steps silver_steps_f = {5, {{0, 1}, {1, 1}, {1, -1}, {-1, -1}, {-1, 1}}};
constexpr gen_steps knight_steps_f = {2, {{-1, 2}, {1, 2}}};
constexpr gen_steps forward_step_f = {1, {{0, 1}}};

constexpr gen_steps turned(const gen_steps& s, int side) {
  gen_steps out = s;
  for (int i = 0; i < s.count; ++i) out.step[i].dy = static_cast<std::int8_t>(s.step[i].dy * forward_dy[side]);
  return with_offsets(out);
}
// Drop kinds in generation order.
constexpr int drop_order[7] = {HI, KA, KI, GI, KE, KY, FU};

// Appends te to the caller's array, at most capacity of them; with Link each
// record is chained to its neighbours as it is written (the last one's next is
// cleared by finish).
template <bool Link>
struct list_writer {
  te* array;
  te* end;       // array + capacity
  te* cursor;    // the next record to write
  te* previous;  // the record written last, null before the first

  list_writer(te* a, int capacity) : array(a), end(a + (capacity > 0 ? capacity : 0)), cursor(a), previous(nullptr) {}

  int count() const { return static_cast<int>(cursor - array); }
  te* start(int tx, int ty, int id, koma_code code, int his, koma_code his_code, int naru) {
    if (cursor == end) return nullptr;
    te* t = cursor++;
    t->to_x = tx;
    t->to_y = ty;
    t->my_number = id;
    t->his_Number = his;
    if (Link) {
      t->prev = previous;
      t->next = cursor;
      previous = t;
    }
    t->te_flags = 0;
    t->my_koma = code;
    t->his_koma = his_code;
    t->naru = static_cast<std::uint8_t>(naru);
    return t;
  }
  void board(int fx, int fy, int tx, int ty, int id, koma_code code, int his, koma_code his_code, int naru) {
    if (te* t = start(tx, ty, id, code, his, his_code, naru)) {
      t->from_x = fx;
      t->from_y = fy;
    }
  }
  // A drop leaves from_y as it was.
  void drop(int tx, int ty, int id, koma_code code) {
    if (te* t = start(tx, ty, id, code, KOMA_ID_EMPTY, KomaNASHI, 0)) t->from_x = TE_DROP_X;
  }
  te* finish() {
    if (cursor == array) return nullptr;
    if (Link) previous->next = nullptr;
    return array;
  }
};

// The moves of the pieces of Side (the side to move).
template <int Side, bool Link, bool TestKingSteps>
struct side_mover {
  const kyokumen* k;
  list_writer<Link>& out;

  // The piece whose moves are written.
  struct piece {
    int id;
    int x, y;
    koma_code code;
  };

  const std::int32_t* ban() const { return &k->ban[0][0]; }
  bool own(int id) const { return owned_by(k->koma[id].code, Side); }
  static bool zone(const piece& p, int ty) { return zone_move(Side, p.y, ty); }
  void move(const piece& p, int tx, int ty, int his, int naru) const {
    out.board(p.x, p.y, tx, ty, p.id, p.code, his, k->koma[his].code, naru);
  }

  // Each target of the steps S that is not own, with its occupant's id.
  template <gen_steps S, typename Each>
  void steps(const piece& p, Each each) const {
    const board_cell cell = cell_index(p.x, p.y);
    [&]<int... I>(std::integer_sequence<int, I...>) {
      (step_to<S.step[I]>(p, cell, each), ...);
    }(std::make_integer_sequence<int, S.count>());
  }
  template <gen_step D, typename Each>
  void step_to(const piece& p, board_cell cell, Each& each) const {
    const int his = ban()[cell + D.offset];
    if (!own(his)) each(p.x + D.dx, p.y + D.dy, his);
  }
  // Each cell along the rays S up to the first occupant, that one when it is not own.
  template <gen_steps S, typename Each>
  void rays(const piece& p, Each each) const {
    const board_cell cell = cell_index(p.x, p.y);
    [&]<int... I>(std::integer_sequence<int, I...>) {
      (ray_to<S.step[I]>(p, cell, each), ...);
    }(std::make_integer_sequence<int, S.count>());
  }
  template <gen_step D, typename Each>
  void ray_to(const piece& p, board_cell cell, Each& each) const {
    int tx = p.x + D.dx, ty = p.y + D.dy;
    for (cell += D.offset;; cell += D.offset) {
      const int his = ban()[cell];
      if (own(his)) break;
      each(tx, ty, his);
      if (his != KOMA_ID_EMPTY) break;
      tx += D.dx, ty += D.dy;
    }
  }

  void promote_then_plain(const piece& p, int tx, int ty, int his, int kind) const {
    if (zone(p, ty)) move(p, tx, ty, his, 1);
    if (!dead_square(Side, kind, ty)) move(p, tx, ty, his, 0);
  }
  template <gen_steps RayDirs, gen_steps StepDirs, bool Promoted>
  void ranging(const piece& p) const {
    rays<RayDirs>(p, [&](int tx, int ty, int his) { move(p, tx, ty, his, !Promoted && zone(p, ty)); });
    if (Promoted) steps<StepDirs>(p, [&](int tx, int ty, int his) { move(p, tx, ty, his, 0); });
  }

  void generate(const piece& p) const {
    switch (p.code & PIECE_MASK) {
      case HI: ranging<rook_dirs, bishop_dirs, false>(p); break;
      case RY: ranging<rook_dirs, bishop_dirs, true>(p); break;
      case KA: ranging<bishop_dirs, rook_dirs, false>(p); break;
      case UM: ranging<bishop_dirs, rook_dirs, true>(p); break;
      case GI:
        steps<turned(silver_steps_f, Side)>(p, [&](int tx, int ty, int his) { promote_then_plain(p, tx, ty, his, GI); });
        break;
      case KE:
        steps<turned(knight_steps_f, Side)>(p, [&](int tx, int ty, int his) { promote_then_plain(p, tx, ty, his, KE); });
        break;
      case KY:
        rays<turned(forward_step_f, Side)>(p, [&](int tx, int ty, int his) { promote_then_plain(p, tx, ty, his, KY); });
        break;
      case FU:
        steps<turned(forward_step_f, Side)>(p, [&](int tx, int ty, int his) { move(p, tx, ty, his, in_zone(Side, ty)); });
        break;
      case KI: case NG: case NK: case NY: case TO:
        steps<turned(gold_steps_f, Side)>(p, [&](int tx, int ty, int his) { move(p, tx, ty, his, 0); });
        break;
      case OU:
        steps<king_dirs>(p, [&](int tx, int ty, int his) {
          if (!TestKingSteps || kiki_at(k, tx, ty).direct_count[Side ^ 1] == 0) move(p, tx, ty, his, 0);
        });
        break;
      default: break;
    }
  }

  // Every board move of Side, by piece id.
  void all_pieces() const {
    for (int id = 0; id < KOMA_ID_PIECES; ++id) {
      const koma_record& r = k->koma[id];
      if (!owned_by(r.code, Side) || !on_board(r.x, r.y)) continue;
      generate({id, r.x, r.y, r.code});
    }
  }
};

void generate_drops(const kyokumen* k, list_writer<true>& out) {
  int side = k->teban;
  std::uint64_t hand;  // the side's eight hand counts at once
  std::memcpy(&hand, k->mochigoma[side], sizeof hand);
  if (hand == 0) return;
  for (int kind : drop_order) {
    if (k->mochigoma[side][kind] == 0) continue;
    const koma_id id = hand_top_id(k, kind);
    const koma_code code = static_cast<koma_code>(kind | side_mask(side));
    for (int x = 1; x <= 9; ++x) {
      if (kind == FU && k->fu_rank[side][x] != 0) continue;
      for (int y = 1; y <= 9; ++y)
        if (id_at(k, x, y) == KOMA_ID_EMPTY && !dead_square(side, kind, y))
          out.drop(x, y, id, code);
    }
  }
}

}  // namespace

te* gen_all_te(const kyokumen* k, int* count, te* array, int capacity) {
  list_writer<true> out(array, capacity);
  generate_drops(k, out);
  if (k->teban == SENTE)
    side_mover<SENTE, true, true>{k, out}.all_pieces();
  else
    side_mover<GOTE, true, true>{k, out}.all_pieces();
  *count = out.count();
  return out.finish();
}

int gen_piece_te(const kyokumen* k, int x, int y, te* array, int capacity) {
  if (!on_board(x, y)) return 0;
  koma_id id = id_at(k, x, y);
  koma_code code = k->koma[id].code;
  if (id >= KOMA_ID_PIECES || !owned_by(code, k->teban)) return 0;
  list_writer<false> out(array, capacity);
  if (k->teban == SENTE)
    side_mover<SENTE, false, false>{k, out}.generate({id, x, y, code});
  else
    side_mover<GOTE, false, false>{k, out}.generate({id, x, y, code});
  return out.count();
}
