// All moves of the side to move by the move rules, and the moves of one piece.
#include "engine/gen_all_te.h"

#include "engine/koma_tables.h"
#include "engine/te_list.h"
#include "engine/te_writer.h"

namespace {

constexpr dir_step rook_dirs[4] = {{-1, 0}, {0, 1}, {1, 0}, {0, -1}};
constexpr dir_step bishop_dirs[4] = {{-1, 1}, {1, 1}, {1, -1}, {-1, -1}};
constexpr dir_step king_dirs[8] = {{0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}};
// Gold, silver and knight steps with dy in units of the side's forward step f.
constexpr dir_step gold_steps_f[6] = {{0, 1}, {1, 1}, {1, 0}, {0, -1}, {-1, 0}, {-1, 1}};
constexpr dir_step silver_steps_f[5] = {{0, 1}, {1, 1}, {1, -1}, {-1, -1}, {-1, 1}};
constexpr dir_step knight_steps_f[2] = {{-1, 2}, {1, 2}};
// Drop kinds in generation order.
constexpr int drop_order[7] = {HI, KA, KI, GI, KE, KY, FU};

struct piece_mover {
  const kyokumen* k;
  te_writer& out;
  int side;
  int id;
  int x, y;
  koma_code code;

  // Destination that is not own; adds the te(s) the rule asks for.
  bool open(int tx, int ty) const { return !owned_by(code_at(k, tx, ty), side); }
  void move(int tx, int ty, int naru) const {
    out.move(k, x, y, tx, ty, id, naru, 0);
  }
  bool zone(int ty) const { return zone_move(side, y, ty); }

  template <typename Each>
  void ray(dir_step d, Each each) const {
    int tx = x + d.dx, ty = y + d.dy;
    while (open(tx, ty)) {
      each(tx, ty);
      if (id_at(k, tx, ty) != KOMA_ID_EMPTY) break;
      tx += d.dx, ty += d.dy;
    }
  }
  template <typename Each>
  void step(dir_step d, Each each) const {
    int tx = x + d.dx, ty = y + d.dy;
    if (open(tx, ty)) each(tx, ty);
  }
  dir_step forward(dir_step s) const { return {s.dx, s.dy * forward_dy[side]}; }

  void rays_and_steps(const dir_step (&rays)[4], const dir_step (&steps)[4], bool promoted) const {
    for (dir_step d : rays) ray(d, [&](int tx, int ty) { move(tx, ty, !promoted && zone(ty)); });
    if (promoted)
      for (dir_step d : steps) step(d, [&](int tx, int ty) { move(tx, ty, 0); });
  }
  void promote_then_plain(int tx, int ty, int kind) const {
    if (zone(ty)) move(tx, ty, 1);
    if (!dead_square(side, kind, ty)) move(tx, ty, 0);
  }

  void generate(bool test_king_steps) const {
    switch (code & PIECE_MASK) {
      case HI: rays_and_steps(rook_dirs, bishop_dirs, false); break;
      case RY: rays_and_steps(rook_dirs, bishop_dirs, true); break;
      case KA: rays_and_steps(bishop_dirs, rook_dirs, false); break;
      case UM: rays_and_steps(bishop_dirs, rook_dirs, true); break;
      case GI:
        for (dir_step s : silver_steps_f) step(forward(s), [&](int tx, int ty) { promote_then_plain(tx, ty, GI); });
        break;
      case KE:
        for (dir_step s : knight_steps_f) step(forward(s), [&](int tx, int ty) { promote_then_plain(tx, ty, KE); });
        break;
      case KY:
        ray(forward({0, 1}), [&](int tx, int ty) { promote_then_plain(tx, ty, KY); });
        break;
      case FU:
        step(forward({0, 1}), [&](int tx, int ty) { move(tx, ty, in_zone(side, ty)); });
        break;
      case KI: case NG: case NK: case NY: case TO:
        for (dir_step s : gold_steps_f) step(forward(s), [&](int tx, int ty) { move(tx, ty, 0); });
        break;
      case OU:
        for (dir_step s : king_dirs)
          step(s, [&](int tx, int ty) {
            if (!test_king_steps || kiki_at(k, tx, ty).direct_count[side ^ 1] == 0) move(tx, ty, 0);
          });
        break;
      default: break;
    }
  }
};

void generate_drops(const kyokumen* k, te_writer& out) {
  int side = k->teban;
  for (int kind : drop_order) {
    if (k->mochigoma[side][kind] == 0) continue;
    for (int x = 1; x <= 9; ++x) {
      if (kind == FU && k->fu_rank[side][x] != 0) continue;
      for (int y = 1; y <= 9; ++y)
        if (id_at(k, x, y) == KOMA_ID_EMPTY && !dead_square(side, kind, y))
          out.drop(k, side, kind, x, y, 0);
    }
  }
}

}  // namespace

te* gen_all_te(const kyokumen* k, int* count, te* array, int capacity) {
  te_writer out{array, capacity};
  generate_drops(k, out);
  int side = k->teban;
  for (int id = 0; id < KOMA_ID_PIECES; ++id) {
    const koma_record& r = k->koma[id];
    if (!on_board(r.x, r.y) || !owned_by(r.code, side)) continue;
    piece_mover{k, out, side, id, r.x, r.y, r.code}.generate(true);
  }
  *count = out.count;
  return link_te_array(array, out.count);
}

int gen_piece_te(const kyokumen* k, int x, int y, te* array, int capacity) {
  if (!on_board(x, y)) return 0;
  koma_id id = id_at(k, x, y);
  koma_code code = k->koma[id].code;
  if (id >= KOMA_ID_PIECES || !owned_by(code, k->teban)) return 0;
  te_writer out{array, capacity};
  piece_mover{k, out, k->teban, id, x, y, code}.generate(false);
  return out.count;
}
