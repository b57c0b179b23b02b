// Incremental maintenance of the attack lists and the nearest-piece table.
#include "engine/kiki_update.h"

#include "engine/kiki_change.h"
#include "engine/koma_tables.h"

namespace {

// Sort key of an attacker entry: (koma_id_rank, koma_id) ascending.
constexpr int entry_key_of(int id) { return koma_id_rank[id] * 64 + id; }
struct entry_key_table {
  int key[KOMA_ID_COUNT] = {};
  constexpr entry_key_table() {
    for (int id = 0; id < KOMA_ID_COUNT; ++id) key[id] = entry_key_of(id);
  }
};
constexpr entry_key_table entry_keys;
inline int entry_key(int id) { return entry_keys.key[id]; }

// The board-index step of each direction.
constexpr int cell_step[DIR_COUNT] = {-16, 1, 16, -1, -15, 17, 15, -17};

bool is_wall_cell(int x, int y) { return x == 0 || x == 10 || y == 0 || y == 10; }

// Occupant state of code for a ray of side in direction rel (relative to side):
// 3 x-ray for one more cell, 2 x-ray running on, 4 the ray ends.
int occupant_state(int code, int side, int rel) {
  if (code & side_mask(side)) {
    int cls = xray_class[rel][code & PIECE_MASK];
    return cls == 1 ? KIKI_XRAY_ONE : cls == 2 ? KIKI_XRAY : KIKI_NONE;
  }
  if ((code & PIECE_MASK) == OU && code != 0) return KIKI_XRAY_ONE;  // the other side's king
  return KIKI_NONE;
}

}  // namespace

void insert_kiki_entry(kyokumen* k, int x, int y, int side, int id, int mode, int track) {
  kiki_record& r = k->kiki[square_index(x, y)];
  std::int32_t* list = r.attackers[side];
  bool direct = mode < KIKI_XRAY;
  int begin = direct ? 0 : r.direct_count[side];
  int end = direct ? r.direct_count[side] : r.total_count[side];
  int key = entry_key(id);
  int at = begin;
  while (at < end && entry_key(list[at]) < key) ++at;
  for (int i = r.total_count[side]; i > at; --i) list[i] = list[i - 1];
  list[at] = id;
  ++r.total_count[side];
  if (direct) ++r.direct_count[side];
  if (track) mark_kiki_change(x, y, side, id, +1);
}

void remove_kiki_entry(kyokumen* k, int x, int y, int side, int id, int mode, int track) {
  kiki_record& r = k->kiki[square_index(x, y)];
  std::int32_t* list = r.attackers[side];
  bool direct = mode < KIKI_XRAY;
  int at = direct ? 0 : r.direct_count[side];
  while (list[at] != id) ++at;
  int last = r.total_count[side] - 1;
  for (int i = at; i < last; ++i) list[i] = list[i + 1];
  --r.total_count[side];
  if (direct) --r.direct_count[side];
  if (track) mark_kiki_change(x, y, side, id, -1);
}

void update_koma_kiki(kyokumen* k, int x, int y, int id, int skip_line, int delta, int track) {
  koma_code code = k->koma[id].code;
  int side = side_of(code);
  int sign = side == SENTE ? 1 : -1;
  const koma_move_entry& moves = koma_moves[code & PIECE_MASK];
  for (int i = moves.step_count - 1; i >= 0; --i) {
    int tx = x + sign * moves.steps[i].dx, ty = y + sign * moves.steps[i].dy;
    if (!on_board(tx, ty)) continue;
    if (delta > 0)
      insert_kiki_entry(k, tx, ty, side, id, KIKI_DIRECT, track);
    else
      remove_kiki_entry(k, tx, ty, side, id, KIKI_DIRECT, track);
  }
  for (int i = moves.ray_count - 1; i >= 0; --i) {
    int rd = moves.rays[i];
    if (same_line(rd, skip_line)) continue;
    ray_update u = {x, y, code, id, side == SENTE ? rd : rd ^ 2, 0, 0, 0, 0, KIKI_DIRECT};
    if (delta > 0)
      u.old_code = code;
    else
      u.new_code = code;
    update_ranging_kiki(k, &u, track);
  }
}

void update_ranging_kiki(kyokumen* k, const ray_update* u, int track) {
  int side = side_of(static_cast<koma_code>(u->code));
  int dir = u->dir;
  int rel = side == SENTE ? dir : dir ^ 2;
  int dx = dir_delta[dir].dx, dy = dir_delta[dir].dy;
  int x, y, remove_group, insert_group;
  if (u->start_x == 0) {
    x = u->x, y = u->y;
    remove_group = u->old_code ? KIKI_NONE : u->base_state;
    insert_group = u->new_code ? KIKI_NONE : u->base_state;
  } else {
    x = u->start_x, y = u->start_y;
    remove_group = u->old_code ? occupant_state(u->old_code, side, rel) : u->base_state;
    insert_group = u->new_code ? occupant_state(u->new_code, side, rel) : u->base_state;
  }
  if (remove_group == KIKI_NONE && insert_group == KIKI_NONE) return;
  for (;;) {
    int b = k->ray_table[cell_index(x, y)][dir];
    if (remove_group == insert_group) return;
    const koma_record& br = k->koma[b];
    bool b_wall = b >= KOMA_ID_WALL;
    int cx = x + dx, cy = y + dy;
    if (!is_wall_cell(cx, cy)) {
      for (;;) {
        if (remove_group != KIKI_NONE) {
          remove_kiki_entry(k, cx, cy, side, u->id, remove_group, track);
          if (remove_group == KIKI_XRAY_ONE) {
            remove_group = KIKI_NONE;
            if (insert_group == KIKI_NONE) return;
          }
        }
        if (insert_group != KIKI_NONE) {
          insert_kiki_entry(k, cx, cy, side, u->id, insert_group, track);
          if (insert_group == KIKI_XRAY_ONE) {
            insert_group = KIKI_NONE;
            if (remove_group == KIKI_NONE) return;
          }
        }
        if (cx == br.x && cy == br.y) break;
        cx += dx, cy += dy;
        if (is_wall_cell(cx, cy)) break;
      }
    }
    if (remove_group == insert_group || b_wall) return;
    int state = occupant_state(br.code, side, rel);
    if (state == KIKI_XRAY_ONE) {
      if (remove_group != KIKI_NONE) remove_group = KIKI_XRAY_ONE;
      if (insert_group != KIKI_NONE) insert_group = KIKI_XRAY_ONE;
    } else if (state == KIKI_XRAY) {
      if (remove_group == KIKI_DIRECT) remove_group = KIKI_XRAY;
      if (insert_group == KIKI_DIRECT) insert_group = KIKI_XRAY;
    } else {
      return;
    }
    x = br.x, y = br.y;
  }
}

void update_ray_table(kyokumen* k, int x, int y, int id, int line_dir, int dist) {
  const int cell = cell_index(x, y);
  const std::int32_t* own = k->ray_table[cell];
  for (int d = 0; d < DIR_COUNT; ++d) {
    int back = d ^ 2;
    if (back == line_dir) continue;  // the cells toward the move's line keep their entries
    int value = id == KOMA_ID_EMPTY ? own[d] : id;
    int step = cell_step[back];
    int c = cell;
    if (d == line_dir) {
      for (int i = 0; i < dist; ++i) k->ray_table[c += step][d] = value;
      continue;
    }
    // The walk ends at the nearest occupied cell the table names, and at the
    // latest at the wall, so that an entry naming a piece off this line cannot
    // carry it past the edge of the table.
    const koma_record& last = k->koma[own[back]];
    int last_cell = cell_index(last.x, last.y);
    do {
      c += step;
      k->ray_table[c][d] = value;
    } while (c != last_cell && !is_wall_cell(c / 16, c % 16));
  }
}

int collect_line_sliders(const kyokumen* k, int x, int y, int exclude_id, ray_update* out) {
  const kiki_record& r = k->kiki[square_index(x, y)];
  int n = 0;
  for (int side = 0; side < 2; ++side) {
    for (int i = 0; i < r.total_count[side]; ++i) {
      int id = r.attackers[side][i];
      if (id == exclude_id) continue;
      const koma_record& p = k->koma[id];
      bool ranging;
      if (id >= KOMA_ID_ROOK && id < KOMA_ID_BISHOP)
        ranging = p.x == x || p.y == y;
      else if (id >= KOMA_ID_BISHOP && id < KOMA_ID_GOLD)
        ranging = p.x - x == p.y - y || p.x - x == y - p.y;
      else if (id >= KOMA_ID_LANCE && id < KOMA_ID_PAWN)
        ranging = (p.code & PIECE_MASK) == KY;
      else
        ranging = false;
      if (!ranging) continue;
      int sx = (x > p.x) - (x < p.x), sy = (y > p.y) - (y < p.y);
      int dir = dir_of_sign(sx, sy);
      bool xray = i >= r.direct_count[side];
      if (xray) {
        // The ray runs on past this square only when it came here running.
        koma_code next = k->koma[k->ban[x - sx][y - sy]].code;
        int rel = side_of(next) == SENTE ? dir : dir ^ 2;
        if (next != KomaNASHI && xray_class[rel][next & PIECE_MASK] != 2) continue;
      }
      out[n++] = {p.x, p.y, p.code, id, dir, x, y, 0, 0, xray ? KIKI_XRAY : KIKI_DIRECT};
    }
  }
  return n;
}
