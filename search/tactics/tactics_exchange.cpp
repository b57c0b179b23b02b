// Exchanges in the game search: whether a move starts one worth following,
// the exchange key that restricts the replies to the exchange square, and
// the marking of the lines such an exchange opens.
#include <cstdlib>

#include "engine/koma_tables.h"
#include "engine/reaches_marked_square.h"
#include "engine/see_exchange.h"
#include "search/tactics/marked_squares.h"
#include "search/stages/search_path.h"
#include "search/tactics/tactics.h"
#include "search/think_state.h"

namespace {

bool real_move(const te* t) { return t->from_x != TE_PASS_X && t->from_x != -1; }
bool moves_pawn(const te* t) { return (t->my_koma & PIECE_MASK) == FU; }
bool lands_on(const te* t, int x, int y) { return t->to_x == x && t->to_y == y; }
int kind_of(koma_code code) { return code & KIND_MASK; }

int sign(int v) { return (v > 0) - (v < 0); }

// The direction from the piece id toward (x, y) when the piece ranges that
// way (a rook, bishop or lance line, a dragon's file or rank, a horse's
// diagonal) and stands in line with the square; -1 otherwise.
int line_attack_dir(const kyokumen* k, koma_id id, int x, int y) {
  const koma_record& p = k->koma[id];
  if (!on_board(p.x, p.y)) return -1;
  const int dx = x - p.x;
  const int dy = y - p.y;
  if ((dx == 0 && dy == 0) || (dx != 0 && dy != 0 && std::abs(dx) != std::abs(dy))) return -1;
  const int d = dir_of_sign(sign(dx), sign(dy));
  const int relative = side_of(p.code) == SENTE ? d : opposite_dir(d);
  return xray_class[relative][p.code & PIECE_MASK] == 2 ? d : -1;
}

const te* path_move(int ply) { return ply >= 0 && ply < PATH_TE_SLOTS ? &think_state.path_te[ply].move : nullptr; }

// Looking past (x, y) away from a line attacker in direction d: does the line
// end at a piece of side s, or run off the board on s's own side?
bool line_ends_at_own(const kyokumen* k, int s, int x, int y, int d) {
  int cx = x + dir_delta[d].dx, cy = y + dir_delta[d].dy;
  while (k->ban[cx][cy] == KOMA_ID_EMPTY) {
    cx += dir_delta[d].dx;
    cy += dir_delta[d].dy;
  }
  if (k->ban[cx][cy] >= KOMA_ID_WALL) return s == SENTE ? cy >= 7 : cy <= 3;
  return owned_by(k->koma[k->ban[cx][cy]].code, s);
}

int pawn_exchange_safe(const kyokumen* k, const te* t) {
  const int s = k->teban, o = 1 - s;
  const kiki_record& r = kiki_at(k, t->to_x, t->to_y);
  const int own_others = r.total_count[s] - (t->from_x != TE_DROP_X ? 1 : 0);
  if (own_others <= 0 || r.direct_count[o] == 0) return 1;
  for (int i = 0; i < r.direct_count[o]; ++i) {
    const int d = line_attack_dir(k, r.attackers[o][i], t->to_x, t->to_y);
    if (d >= 0 && line_ends_at_own(k, s, t->to_x, t->to_y, d)) return 0;
  }
  return 1;
}

std::uint32_t base_key(const te* r) {
  const std::uint32_t from_y = r->from_x == TE_DROP_X ? 0 : r->from_y;
  return static_cast<std::uint32_t>(r->from_x & 0xf) | (from_y & 0xf) << 4 |
         static_cast<std::uint32_t>(r->to_x & 0xf) << 8 | static_cast<std::uint32_t>(r->to_y & 0xf) << 12;
}

// The key for opening move o and recapture r; marks o's origin lines when k is given.
std::uint32_t key_of(const kyokumen* k, const te* o, const te* r) {
  if (!real_move(o) || !real_move(r) || !lands_on(r, o->to_x, o->to_y)) return 0;
  const std::uint32_t base = base_key(r);
  if (o->from_x == TE_DROP_X) return base;
  auto mark_origin = [&] {
    if (k) mark_line_squares(k, o->from_x, o->from_y);
  };
  if (o->his_koma == 0) {
    mark_origin();
    return base | (moves_pawn(o) ? static_cast<std::uint32_t>(o->to_x) << 24 : 0);
  }
  const bool took_pawn = (o->his_koma & PIECE_MASK) == FU;
  if (!moves_pawn(o) && took_pawn) {
    mark_origin();
    return base;
  }
  if (kind_of(o->my_koma) >= kind_of(o->his_koma)) return 0;
  mark_origin();
  return base | (took_pawn ? 0 : static_cast<std::uint32_t>(kind_of(o->his_koma)) << 16);
}

}  // namespace

int check_te_safe(const kyokumen* k, const te* t) {
  const int s = k->teban, o = 1 - s;
  const int p = think_state.cur_ply;
  const te* previous = path_move(p - 1);
  if (previous && real_move(previous) && lands_on(previous, t->to_x, t->to_y) &&
      !(moves_pawn(previous) && previous->from_x != TE_DROP_X))
    return 0;
  if (moves_pawn(t)) return pawn_exchange_safe(k, t);
  if (t->from_x >= 1 && on_board(t->from_x, t->from_y) && kiki_at(k, t->from_x, t->from_y).direct_count[o] > 0) {
    if (p >= 2 && t->his_koma == 0) return 1;
    const te* own_before = path_move(p - 2);
    if (p >= 2 && own_before && real_move(own_before) && lands_on(own_before, t->from_x, t->from_y) &&
        own_before->his_koma == 0)
      return 1;
    if (see_value(k, o, t->my_koma & PIECE_MASK, t->from_x, t->from_y, 0, nullptr) > 200) return 0;
  }
  return 1;
}

std::uint32_t exchange_key_mark(const kyokumen* k, const te* o, const te* r) { return key_of(k, o, r); }

std::uint32_t exchange_key(const te* o, const te* r) { return key_of(nullptr, o, r); }

std::uint32_t exchange_key2(const te* o, const te* m, const te* r) {
  if (!real_move(m) || !real_move(o) || !real_move(r)) return 0;
  if (m->from_x != TE_DROP_X && m->his_koma != 0) return 0;
  if (m->from_x == TE_DROP_X && moves_pawn(o)) return 0;
  if (r->from_x != m->to_x || r->from_y != m->to_y) return 0;
  return key_of(nullptr, o, r);
}

void mark_line_squares(const kyokumen* k, int x, int y) {
  if (!on_board(x, y)) return;
  const int s = k->teban;
  const kiki_record& r = kiki_at(k, x, y);
  for (int i = 0; i < r.direct_count[s]; ++i) {
    const int d = line_attack_dir(k, r.attackers[s][i], x, y);
    if (d < 0) continue;
    for (int cx = x + dir_delta[d].dx, cy = y + dir_delta[d].dy;; cx += dir_delta[d].dx, cy += dir_delta[d].dy) {
      const koma_id id = k->ban[cx][cy];
      if (id >= KOMA_ID_WALL || (id != KOMA_ID_EMPTY && owned_by(k->koma[id].code, s))) break;
      append_marked(cx, cy);
      if (id != KOMA_ID_EMPTY) break;
    }
  }
}
