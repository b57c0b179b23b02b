// Rook-file keys on the search path at ply 3: the position itself and the
// positions the side's rooks reach along a file that faces an enemy pawn.
#include "search/stages/path_keys.h"

#include <cstdlib>

#include "engine/path_table.h"
#include "search/gen/gen_escape_terms.h"
#include "search/gen/gen_recapture.h"
#include "search/think_state.h"

namespace {

struct rook_file_walk {
  const gen_terms::side_view& v;
  const kyokumen_key_t* key;
  int ply;
  koma_id rook;

  // Pushes the key of the rook's move to (x, y), capturing whatever stands there.
  void push_move_to(int y) const {
    const koma_record& r = v.k->koma[rook];
    te t{};
    t.from_x = r.x;
    t.from_y = r.y;
    t.to_x = r.x;
    t.to_y = y;
    t.my_number = rook;
    t.his_Number = v.id(r.x, y);
    t.my_koma = r.code;
    t.his_koma = v.code(r.x, y);
    t.naru = static_cast<std::uint8_t>(capture_naru(r.code, v.s, r.y, y));
    kyokumen_key_t moved;
    update_key_before_te(v.k, key, &t, &moved);
    push_path_position(&moved, ply, 0);  // a full table keeps what it has
  }
  // Forward up to and including the capture of the pawn on rank pawn_y.
  void forward(int pawn_y) const {
    const int ry = v.k->koma[rook].y;
    for (int y = ry + v.f; y != pawn_y + v.f; y += v.f) push_move_to(y);
  }
  // Backward while the cells hold no own piece; an enemy piece ends the walk.
  void backward() const {
    const koma_record& r = v.k->koma[rook];
    for (int y = r.y - v.f; !v.own(r.x, y); y -= v.f) {
      push_move_to(y);
      if (v.enemy(r.x, y)) break;
    }
  }
};

// The rank of the enemy unpromoted pawn facing the side's rook along its
// file, 0 when the rook does not qualify.
int facing_pawn_rank(const gen_terms::side_view& v, koma_id rook) {
  const koma_record& r = v.k->koma[rook];
  if (r.x < 1 || r.code == KABE || !owned_by(r.code, v.s)) return 0;
  if (v.has_pawn_on_file(v.s, r.x)) return 0;
  const koma_record& n = v.nearest(r.x, r.y, v.f < 0 ? 3 : 1);
  if (n.code != (FU | side_mask(v.o))) return 0;
  return std::abs(n.y - r.y) >= 2 ? n.y : 0;
}

}  // namespace

void push_rook_file_keys(const kyokumen* k, const kyokumen_key_t* key, int p) {
  if (p < 1 || p > SEARCH_PATH_MARK_PLIES) return;
  pop_path_positions(think_state.search_path_mark[p]);
  push_path_position(key, p, 1);
  gen_terms::side_view v(k);
  for (koma_id rook = KOMA_ID_ROOK; rook < KOMA_ID_ROOK + 2; ++rook) {
    const int pawn_y = facing_pawn_rank(v, rook);
    if (pawn_y == 0) continue;
    const rook_file_walk walk{v, key, p, rook};
    walk.forward(pawn_y);
    walk.backward();
  }
  for (int q = p + 1; q <= SEARCH_PATH_MARK_PLIES; ++q) think_state.search_path_mark[q] = path_count;
}
