// The engine position's constant tables, the even-game start and the set-up
// sequence that derives pawn files, hand stacks and attack tables.
#include "engine/kyokumen.h"

#include <cstring>

#include "engine/kiki_update.h"

namespace {

// The cell of each wall id, going round the frame.
struct wall_cell {
  int x, y;
};
// Turns a wall id into its frame cell by walking the 40 cells in id order, so each frame cell has
// an id of its own. Id 41 gives n = 0 and the corner (0, 10); id 52 gives n = 11 and (10, 9); id
// 80 gives n = 39 and (0, 9).
constexpr wall_cell wall_cell_of(int id) {
  int n = id - KOMA_ID_WALL;  // 0..39
  if (n == 0) return {0, 10};
  if (n <= 9) return {n, 10};
  if (n == 10) return {10, 10};
  if (n <= 19) return {10, 20 - n};  // 52..60 -> (10, 9..1)
  if (n == 20) return {10, 0};
  if (n <= 29) return {30 - n, 0};  // 62..70 -> (9..1, 0)
  if (n == 30) return {0, 0};
  return {0, n - 30};  // 72..80 -> (0, 1..9)
}

// Even-game start: (x, y) of ids 0..39, file and rank written together.
constexpr int start_square[KOMA_ID_PIECES] = {
    59, 51, 28, 82, 88, 22, 69, 49, 61, 41, 79, 39, 71, 31, 89, 29, 81, 21, 99, 19,
    91, 11, 97, 87, 77, 67, 57, 47, 37, 27, 17, 93, 83, 73, 63, 53, 43, 33, 23, 13};

// Writes both halves of the link between a piece and its cell: koma tells where an id stands, ban
// tells which id stands there. Readers such as code_at go through both, so the two must agree.
void place(kyokumen* k, int id, int x, int y, koma_code code) {
  k->koma[id] = {static_cast<std::int8_t>(x), static_cast<std::int8_t>(y), code};
  k->ban[x][y] = id;
}

}  // namespace

void kyokumen_init(kyokumen* k) {
  // Zeroing also gives id 40, the empty square, the code KomaNASHI. No later step places that id,
  // so code_at reads "no piece" on empty squares.
  std::memset(k, 0, sizeof *k);
  // Needed after the memset because 0 is a real id, that of sente's king.
  for (int x = 1; x <= 9; ++x)
    for (int y = 1; y <= 9; ++y) k->ban[x][y] = KOMA_ID_EMPTY;
  for (int id = KOMA_ID_WALL; id < KOMA_ID_COUNT; ++id) {
    wall_cell c = wall_cell_of(id);
    place(k, id, c.x, c.y, KABE);
  }
  for (int id = 0; id < KOMA_ID_PIECES; ++id) {
    int x = start_square[id] / 10, y = start_square[id] % 10;
    // The starting rank decides the owner: id 2 has 28, file 2 and rank 8, so it becomes HI |
    // SENTE_MASK = 0x21.
    place(k, id, x, y, static_cast<koma_code>(koma_kind_of_id[id] | (y >= 6 ? SENTE_MASK : GOTE_MASK)));
  }
  k->teban = SENTE;
  build_fu_files(k);
  build_kiki(k);
}

// Runs the full init mainly for its walls, then lifts the pieces off. The ray table, attack
// records and pawn files still describe the even-game start until kyokumen_finish_setup rebuilds
// them.
void kyokumen_clear_pieces(kyokumen* k) {
  kyokumen_init(k);
  for (int id = 0; id < KOMA_ID_PIECES; ++id) k->koma[id].x = -1;
  for (int x = 1; x <= 9; ++x)
    for (int y = 1; y <= 9; ++y) k->ban[x][y] = KOMA_ID_EMPTY;
  std::memset(k->mochigoma, 0, sizeof k->mochigoma);
}

void kyokumen_finish_setup(kyokumen* k) {
  build_fu_files(k);
  assign_hand_ids(k);
  build_kiki(k);
}

void assign_hand_ids(kyokumen* k) {
  for (int kind = 1; kind <= 7; ++kind) {
    int wanted = k->mochigoma[0][kind] + k->mochigoma[1][kind];
    int filled = 0;
    for (int id = first_koma_id[kind]; id < first_koma_id[kind] + koma_id_count[kind]; ++id) {
      // Only the file tells board from hand, so a constant valid rank is passed and the stale y of
      // an off-board piece does not matter.
      if (on_board(k->koma[id].x, 1)) continue;
      if (filled < wanted) {
        // Both sides share one stack per kind. With two pawns in hand and 30 and 35 the lowest
        // free ids, slots 22 and 23 get 30 and 35, and hand_top_id returns 35.
        k->mochigoma_ids[first_koma_id[kind] + filled++] = id;
        k->koma[id].x = 0;
      } else {
        k->koma[id].x = -1;
      }
    }
  }
  for (int side = 0; side < 2; ++side) {
    int count = 0;
    for (int kind = HI; kind <= KY; ++kind) count += k->mochigoma[side][kind];
    k->mochigoma_nonfu[side] = static_cast<std::uint8_t>(count);
  }
}

void build_fu_files(kyokumen* k) {
  std::memset(k->fu_rank, 0, sizeof k->fu_rank);
  for (int id = KOMA_ID_PAWN; id < KOMA_ID_PIECES; ++id) {
    const koma_record& r = k->koma[id];
    // PIECE_MASK keeps the promoted bit, so a TO (0x17) does not count as a pawn on its file.
    if (on_board(r.x, r.y) && (r.code & PIECE_MASK) == FU) k->fu_rank[side_of(r.code)][r.x] = static_cast<std::uint8_t>(r.y);
  }
}

void build_ray_table(kyokumen* k) {
  for (int x = 0; x <= 10; ++x)
    for (int y = 0; y <= 10; ++y)
      for (int d = 0; d < DIR_COUNT; ++d) {
        int cx = x + dir_delta[d].dx, cy = y + dir_delta[d].dy;
        int id = k->ban[x][y];
        // A step that leaves the 11 by 11 area keeps the cell's own id. Otherwise the walk needs
        // no bounds test, since the frame holds wall ids and stops it. From (2, 7) in the
        // even-game start, direction 3 passes three empty squares and finds id 38 on (2, 3).
        if (cx >= 0 && cx <= 10 && cy >= 0 && cy <= 10) {
          while (k->ban[cx][cy] == KOMA_ID_EMPTY) cx += dir_delta[d].dx, cy += dir_delta[d].dy;
          id = k->ban[cx][cy];
        }
        k->ray_table[cell_index(x, y)][d] = id;
      }
}

void build_kiki(kyokumen* k) {
  build_ray_table(k);
  // Resetting the counts is enough to empty the lists, because attackers is meaningful only up to
  // total_count.
  for (kiki_record& r : k->kiki) {
    r.direct_count[0] = r.direct_count[1] = 0;
    r.total_count[0] = r.total_count[1] = 0;
  }
  for (int id = 0; id < KOMA_ID_PIECES; ++id) {
    const koma_record& r = k->koma[id];
    if (r.x != 0 && r.x != -1) update_koma_kiki(k, r.x, r.y, id, DIR_NONE, +1, 0);
  }
}
