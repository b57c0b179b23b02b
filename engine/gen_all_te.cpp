// All moves of the side to move by the move rules, and the moves of one piece.
//
// Pieces step over board cells (16x + y, the layout of ban), so that a target's
// occupant is one load from ban and one from the piece records; each piece
// kind's steps stand in a table in generation order, already turned toward
// the side's forward direction.
#include "engine/gen_all_te.h"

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
struct forward_tables {
  gen_steps gold, silver, knight, forward;
};
constexpr forward_tables forward_of[2] = {
    {turned(gold_steps_f, SENTE), turned(silver_steps_f, SENTE), turned(knight_steps_f, SENTE),
     turned(forward_step_f, SENTE)},
    {turned(gold_steps_f, GOTE), turned(silver_steps_f, GOTE), turned(knight_steps_f, GOTE),
     turned(forward_step_f, GOTE)},
};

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

// The moves of one piece of the side to move.
template <bool Link>
struct piece_mover {
  const kyokumen* k;
  list_writer<Link>& out;
  int side;
  int id;
  int x, y;
  koma_code code;

  const std::int32_t* ban() const { return &k->ban[0][0]; }
  bool zone(int ty) const { return zone_move(side, y, ty); }
  void move(int tx, int ty, int his, int naru) const {
    out.board(x, y, tx, ty, id, code, his, k->koma[his].code, naru);
  }

  // Each target of the steps that is not own, with its occupant's id.
  template <typename Each>
  void steps(const gen_steps& s, Each each) const {
    const int cell = cell_index(x, y);
    for (int i = 0; i < s.count; ++i) {
      const gen_step d = s.step[i];
      const int his = ban()[cell + d.offset];
      if (!owned_by(k->koma[his].code, side)) each(x + d.dx, y + d.dy, his);
    }
  }
  // Each cell along the rays up to the first occupant, that one when it is not own.
  template <typename Each>
  void rays(const gen_steps& s, Each each) const {
    for (int i = 0; i < s.count; ++i) {
      const gen_step d = s.step[i];
      const int offset = d.offset;
      int tx = x + d.dx, ty = y + d.dy, cell = cell_index(x, y) + offset;
      for (;;) {
        const int his = ban()[cell];
        if (owned_by(k->koma[his].code, side)) break;
        each(tx, ty, his);
        if (his != KOMA_ID_EMPTY) break;
        tx += d.dx, ty += d.dy, cell += offset;
      }
    }
  }

  void promote_then_plain(int tx, int ty, int his, int kind) const {
    if (zone(ty)) move(tx, ty, his, 1);
    if (!dead_square(side, kind, ty)) move(tx, ty, his, 0);
  }
  void ranging(const gen_steps& ray_dirs, const gen_steps& step_dirs, bool promoted) const {
    rays(ray_dirs, [&](int tx, int ty, int his) { move(tx, ty, his, !promoted && zone(ty)); });
    if (promoted) steps(step_dirs, [&](int tx, int ty, int his) { move(tx, ty, his, 0); });
  }

  void generate(bool test_king_steps) const {
    const forward_tables& f = forward_of[side];
    switch (code & PIECE_MASK) {
      case HI: ranging(rook_dirs, bishop_dirs, false); break;
      case RY: ranging(rook_dirs, bishop_dirs, true); break;
      case KA: ranging(bishop_dirs, rook_dirs, false); break;
      case UM: ranging(bishop_dirs, rook_dirs, true); break;
      case GI:
        steps(f.silver, [&](int tx, int ty, int his) { promote_then_plain(tx, ty, his, GI); });
        break;
      case KE:
        steps(f.knight, [&](int tx, int ty, int his) { promote_then_plain(tx, ty, his, KE); });
        break;
      case KY:
        rays(f.forward, [&](int tx, int ty, int his) { promote_then_plain(tx, ty, his, KY); });
        break;
      case FU:
        steps(f.forward, [&](int tx, int ty, int his) { move(tx, ty, his, in_zone(side, ty)); });
        break;
      case KI: case NG: case NK: case NY: case TO:
        steps(f.gold, [&](int tx, int ty, int his) { move(tx, ty, his, 0); });
        break;
      case OU:
        steps(king_dirs, [&](int tx, int ty, int his) {
          if (!test_king_steps || kiki_at(k, tx, ty).direct_count[side ^ 1] == 0) move(tx, ty, his, 0);
        });
        break;
      default: break;
    }
  }
};

void generate_drops(const kyokumen* k, list_writer<true>& out) {
  int side = k->teban;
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
  int side = k->teban;
  for (int id = 0; id < KOMA_ID_PIECES; ++id) {
    const koma_record& r = k->koma[id];
    if (!on_board(r.x, r.y) || !owned_by(r.code, side)) continue;
    piece_mover<true>{k, out, side, id, r.x, r.y, r.code}.generate(true);
  }
  *count = out.count();
  return out.finish();
}

int gen_piece_te(const kyokumen* k, int x, int y, te* array, int capacity) {
  if (!on_board(x, y)) return 0;
  koma_id id = id_at(k, x, y);
  koma_code code = k->koma[id].code;
  if (id >= KOMA_ID_PIECES || !owned_by(code, k->teban)) return 0;
  list_writer<false> out(array, capacity);
  piece_mover<false>{k, out, k->teban, id, x, y, code}.generate(false);
  return out.count();
}
