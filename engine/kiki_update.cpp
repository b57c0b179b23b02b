// Incremental maintenance of the attack lists and the nearest-piece table.
//
// The walks run on board cells (16x + y) and reach the attack records through
// a cell-to-square table, so that the frame test and the square index are one
// load each. Entries are inserted and removed one at a time, in the order the
// walks meet them: the tracked change lists depend on that order.
#include "engine/kiki_update.h"

#include <utility>

#include "engine/board_cells.h"
#include "engine/kiki_change.h"
#include "engine/koma_tables.h"

namespace {

// Sort key of an attacker entry: (koma_id_rank, koma_id) ascending.
constexpr int entry_key_of(int id) { return koma_id_rank[id] * 64 + id; }
struct entry_key_table {
  std::int16_t key[KOMA_ID_COUNT] = {};
  constexpr entry_key_table() {
    for (int id = 0; id < KOMA_ID_COUNT; ++id) key[id] = static_cast<std::int16_t>(entry_key_of(id));
  }
};
constexpr entry_key_table entry_keys;
inline int entry_key(int id) { return entry_keys.key[id]; }

// Occupant state of code for a ray of side in direction rel (relative to side):
// 3 x-ray for one more cell, 2 x-ray running on, 4 the ray ends.
inline int occupant_state(int code, int side, int rel) {
  if (code & side_mask(side)) {
    int cls = xray_class[rel][code & PIECE_MASK];
    return cls == 1 ? KIKI_XRAY_ONE : cls == 2 ? KIKI_XRAY : KIKI_NONE;
  }
  if ((code & PIECE_MASK) == OU && code != 0) return KIKI_XRAY_ONE;  // the other side's king
  return KIKI_NONE;
}

// Sorted insertion of id into one group of a list: the entries after the
// insertion point move up one slot (the slot past the list is overwritten).
template <bool Track>
inline void insert_entry(kyokumen* k, int square, int side, int id, bool direct) {
  kiki_record& r = k->kiki[square];
  std::int32_t* list = r.attackers[side];
  const int total = r.total_count[side];
  const int key = entry_key(id);
  int i = total;
  if (direct) {
    const int direct_end = r.direct_count[side];
    for (; i > direct_end; --i) list[i] = list[i - 1];  // the x-ray group moves up
    r.direct_count[side] = direct_end + 1;
  }
  const int begin = direct ? 0 : r.direct_count[side];
  for (; i > begin && entry_key(list[i - 1]) > key; --i) list[i] = list[i - 1];
  list[i] = id;
  r.total_count[side] = total + 1;
  if (Track) mark_kiki_change_square(square, side, id, +1);
}

// Removal of id from one group of a list: the entries after it move down one
// slot, and the last slot keeps its old value.
template <bool Track>
inline void remove_entry(kyokumen* k, int square, int side, int id, bool direct) {
  kiki_record& r = k->kiki[square];
  std::int32_t* list = r.attackers[side];
  const int last = r.total_count[side] - 1;
  // Walk down from the end carrying each entry one slot lower, up to id's slot
  // (an id stands at most once in a list, so the walk meets the same slot as a
  // search from the start of the group).
  std::int32_t carried = list[last];
  for (int i = last; carried != id;) {
    --i;
    std::int32_t here = list[i];
    list[i] = carried;
    carried = here;
  }
  r.total_count[side] = last;
  if (direct) --r.direct_count[side];
  if (Track) mark_kiki_change_square(square, side, id, -1);
}

// The ray walk of one ranging piece of side with id, in direction dir from
// cell, removing entries of remove_group and inserting entries of insert_group
// (KIKI_NONE: none) square by square until both walks are done.
template <bool Track>
void walk_ray(kyokumen* k, board_cell cell, int dir, int side, int id, int remove_group, int insert_group) {
  const int rel = side == SENTE ? dir : dir ^ 2;
  const int step = cell_step[dir];
  for (;;) {
    const int b = k->ray_table[cell][dir];
    if (remove_group == insert_group) return;
    const koma_record& br = k->koma[b];
    const board_cell b_cell = cell_of(br);
    for (board_cell c = cell + step;; c += step) {
      const int square = square_of_cell(c);
      if (square < 0) break;
      if (remove_group != KIKI_NONE) {
        remove_entry<Track>(k, square, side, id, remove_group < KIKI_XRAY);
        if (remove_group == KIKI_XRAY_ONE) {
          remove_group = KIKI_NONE;
          if (insert_group == KIKI_NONE) return;
        }
      }
      if (insert_group != KIKI_NONE) {
        insert_entry<Track>(k, square, side, id, insert_group < KIKI_XRAY);
        if (insert_group == KIKI_XRAY_ONE) {
          insert_group = KIKI_NONE;
          if (remove_group == KIKI_NONE) return;
        }
      }
      if (c == b_cell) break;
    }
    if (remove_group == insert_group || b >= KOMA_ID_WALL) return;
    const int state = occupant_state(br.code, side, rel);
    if (state == KIKI_XRAY_ONE) {
      if (remove_group != KIKI_NONE) remove_group = KIKI_XRAY_ONE;
      if (insert_group != KIKI_NONE) insert_group = KIKI_XRAY_ONE;
    } else if (state == KIKI_XRAY) {
      if (remove_group == KIKI_DIRECT) remove_group = KIKI_XRAY;
      if (insert_group == KIKI_DIRECT) insert_group = KIKI_XRAY;
    } else {
      return;
    }
    cell = b_cell;
  }
}

// The ranging piece class of each id for collect_line_sliders: 1 rook, 2 bishop, 3 lance, 0 none.
constexpr int slider_class_of(int id) {
  if (id >= KOMA_ID_ROOK && id < KOMA_ID_BISHOP) return 1;
  if (id >= KOMA_ID_BISHOP && id < KOMA_ID_GOLD) return 2;
  if (id >= KOMA_ID_LANCE && id < KOMA_ID_PAWN) return 3;
  return 0;
}
struct slider_class_table {
  std::uint8_t cls[KOMA_ID_COUNT] = {};
  constexpr slider_class_table() {
    for (int id = 0; id < KOMA_ID_COUNT; ++id) cls[id] = static_cast<std::uint8_t>(slider_class_of(id));
  }
};
constexpr slider_class_table slider_classes;

}  // namespace

void insert_kiki_entry(kyokumen* k, int x, int y, int side, int id, int mode, int track) {
  if (track)
    insert_entry<true>(k, square_index(x, y), side, id, mode < KIKI_XRAY);
  else
    insert_entry<false>(k, square_index(x, y), side, id, mode < KIKI_XRAY);
}

void remove_kiki_entry(kyokumen* k, int x, int y, int side, int id, int mode, int track) {
  if (track)
    remove_entry<true>(k, square_index(x, y), side, id, mode < KIKI_XRAY);
  else
    remove_entry<false>(k, square_index(x, y), side, id, mode < KIKI_XRAY);
}

namespace {

// All attacks of a piece put down (Put) or taken off, but those along skip_line.
template <bool Put, bool Track>
void update_piece_kiki(kyokumen* k, board_cell cell, int id, int skip_line) {
  const koma_code code = k->koma[id].code;
  const int side = side_of(code);
  const int piece = code & PIECE_MASK;
  const koma_step_cells& steps = koma_step_offsets.cells[side][piece];
  for (int i = 0; i < steps.count; ++i) {
    const int square = square_of_cell(cell + steps.offset[i]);
    if (square < 0) continue;
    if (Put)
      insert_entry<Track>(k, square, side, id, true);
    else
      remove_entry<Track>(k, square, side, id, true);
  }
  const koma_move_entry& moves = koma_moves[piece];
  for (int i = moves.ray_count - 1; i >= 0; --i) {
    const int rd = moves.rays[i];
    if (same_line(rd, skip_line)) continue;
    // A piece put down walks its rays inserting direct entries; one taken off removes them.
    walk_ray<Track>(k, cell, side == SENTE ? rd : rd ^ 2, side, id, Put ? KIKI_NONE : KIKI_DIRECT,
                    Put ? KIKI_DIRECT : KIKI_NONE);
  }
}

}  // namespace

void update_koma_kiki(kyokumen* k, int x, int y, int id, int skip_line, int delta, int track) {
  const board_cell cell = cell_index(x, y);
  if (delta > 0 && track)
    update_piece_kiki<true, true>(k, cell, id, skip_line);
  else if (delta > 0)
    update_piece_kiki<true, false>(k, cell, id, skip_line);
  else if (track)
    update_piece_kiki<false, true>(k, cell, id, skip_line);
  else
    update_piece_kiki<false, false>(k, cell, id, skip_line);
}

void update_ranging_kiki(kyokumen* k, const ray_update* u, int track) {
  const int side = side_of(static_cast<koma_code>(u->code));
  const int dir = u->dir;
  board_cell cell;
  int remove_group, insert_group;
  if (u->start_x == 0) {
    cell = cell_index(u->x, u->y);
    remove_group = u->old_code ? KIKI_NONE : u->base_state;
    insert_group = u->new_code ? KIKI_NONE : u->base_state;
  } else {
    const int rel = side == SENTE ? dir : dir ^ 2;
    cell = cell_index(u->start_x, u->start_y);
    remove_group = u->old_code ? occupant_state(u->old_code, side, rel) : u->base_state;
    insert_group = u->new_code ? occupant_state(u->new_code, side, rel) : u->base_state;
  }
  if (remove_group == KIKI_NONE && insert_group == KIKI_NONE) return;
  if (track)
    walk_ray<true>(k, cell, dir, side, u->id, remove_group, insert_group);
  else
    walk_ray<false>(k, cell, dir, side, u->id, remove_group, insert_group);
}

namespace {

// The entries for direction D of the cells behind (x, y) seen from D: toward
// the nearest piece the other way (the cell's own entry toward D ^ 2), or,
// along the line of a move, the dist cells it crossed.
template <int D>
inline void fill_ray_behind(kyokumen* k, board_cell cell, const std::int32_t* own, int id, int line_dir, int dist) {
  constexpr int back = D ^ 2;
  constexpr int step = cell_step[back];
  if (back == line_dir) return;  // the cells toward the move's line keep their entries
  std::int32_t (*rays)[DIR_COUNT] = k->ray_table;
  const std::int32_t value = id == KOMA_ID_EMPTY ? own[D] : id;
  board_cell c = cell;
  if (D == line_dir) {
    for (int i = 0; i < dist; ++i) rays[c += step][D] = value;
    return;
  }
  // The walk ends at the nearest occupied cell the table names, and at the
  // latest at the wall, so that an entry naming a piece off this line cannot
  // carry it past the edge of the table.
  const board_cell last_cell = cell_of(k->koma[own[back]]);
  do {
    c += step;
    rays[c][D] = value;
  } while (c != last_cell && square_of_cell(c) >= 0);
}

template <int... D>
inline void fill_rays_behind(kyokumen* k, board_cell cell, const std::int32_t* own, int id, int line_dir, int dist,
                             std::integer_sequence<int, D...>) {
  (fill_ray_behind<D>(k, cell, own, id, line_dir, dist), ...);
}

}  // namespace

void update_ray_table(kyokumen* k, int x, int y, int id, int line_dir, int dist) {
  const board_cell cell = cell_index(x, y);
  std::int32_t own[DIR_COUNT];
  for (int d = 0; d < DIR_COUNT; ++d) own[d] = k->ray_table[cell][d];
  fill_rays_behind(k, cell, own, id, line_dir, dist, std::make_integer_sequence<int, DIR_COUNT>());
}

namespace {

template <bool Track>
void walk_line_sliders(kyokumen* k, int x, int y, int exclude_id, int old_code, int new_code) {
  // The walks run beyond (x, y) and never change its own lists, so that each
  // ranging piece is walked as soon as it is found.
  const kiki_record& r = k->kiki[square_index(x, y)];
  const board_cell cell = cell_index(x, y);
  for (int side = 0; side < 2; ++side) {
    const int total = r.total_count[side];
    for (int i = 0; i < total; ++i) {
      const int id = r.attackers[side][i];
      const int cls = slider_classes.cls[id];
      if (cls == 0 || id == exclude_id) continue;
      const koma_record& p = k->koma[id];
      bool ranging;
      if (cls == 1)
        ranging = p.x == x || p.y == y;
      else if (cls == 2)
        ranging = p.x - x == p.y - y || p.x - x == y - p.y;
      else
        ranging = (p.code & PIECE_MASK) == KY;
      if (!ranging) continue;
      const int sx = (x > p.x) - (x < p.x), sy = (y > p.y) - (y < p.y);
      const int dir = dir_of_sign(sx, sy);
      const bool xray = i >= r.direct_count[side];
      if (xray) {
        // The ray runs on past this square only when it came here running.
        koma_code next = k->koma[k->ban[x - sx][y - sy]].code;
        int rel = side_of(next) == SENTE ? dir : dir ^ 2;
        if (next != KomaNASHI && xray_class[rel][next & PIECE_MASK] != 2) continue;
      }
      const int base = xray ? KIKI_XRAY : KIKI_DIRECT;
      const int slider_side = side_of(p.code);
      const int rel = slider_side == SENTE ? dir : dir ^ 2;
      const int remove_group = old_code ? occupant_state(old_code, slider_side, rel) : base;
      const int insert_group = new_code ? occupant_state(new_code, slider_side, rel) : base;
      if (remove_group == KIKI_NONE && insert_group == KIKI_NONE) continue;
      walk_ray<Track>(k, cell, dir, slider_side, id, remove_group, insert_group);
    }
  }
}

}  // namespace

void update_line_sliders(kyokumen* k, int x, int y, int exclude_id, int old_code, int new_code, int track) {
  if (track)
    walk_line_sliders<true>(k, x, y, exclude_id, old_code, new_code);
  else
    walk_line_sliders<false>(k, x, y, exclude_id, old_code, new_code);
}
