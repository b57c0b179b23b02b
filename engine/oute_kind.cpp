// The check class of a single te, classified without making it.
#include "engine/check_rules.h"
#include "engine/check_tables.h"
#include "engine/gen_oute.h"
#include "engine/gen_oute_nige.h"

namespace {

int sign_of(int v) { return (v > 0) - (v < 0); }

// Tests whether the moved piece itself hits the king, using its code after promotion. Steps are
// solved backwards from the king to the target. Rays are looked up from the king outward, so
// sente's directions are reversed with ^ 2, while for gote the mirroring of the piece and this
// reversal cancel out.
int direct_bits(const kyokumen* k, const te* t, int kx, int ky) {
  koma_code code = static_cast<koma_code>(t->my_koma + (t->naru ? NARI : 0));
  int side = side_of(code);
  int sign = side == SENTE ? 1 : -1;
  const koma_move_entry& moves = koma_moves[code & PIECE_MASK];
  for (int i = 0; i < moves.step_count; ++i)
    if (t->to_x == kx - sign * moves.steps[i].dx && t->to_y == ky - sign * moves.steps[i].dy) return OUTE_DIRECT;
  for (int i = 0; i < moves.ray_count; ++i) {
    int d = side == SENTE ? moves.rays[i] ^ 2 : moves.rays[i];
    const koma_record& b = k->koma[ray_at(k, kx, ky, d)];
    int limit = cell_distance(kx, ky, b.x, b.y);
    int dist = cell_distance(kx, ky, t->to_x, t->to_y);
    // The target may not lie beyond the first piece seen from the king; landing on that piece is a
    // capture and still counts.
    if (dist < 1 || dist > limit) continue;
    if (t->to_x != kx + dist * dir_delta[d].dx || t->to_y != ky + dist * dir_delta[d].dy) continue;
    // The low bits carry the number of squares between: a rook dropped on (5, 5) against a king on
    // (5, 1) has dist 4 and gives 3.
    if (t->from_x == TE_DROP_X && dist >= 3) return OUTE_DROP_FAR | (dist - 1);
    return OUTE_DIRECT;
  }
  return 0;
}

}  // namespace

int oute_kind(const kyokumen* k, const te* t, int kx, int ky) {
  int result = t->te_flags & OUTE_TWIN;
  int direct = direct_bits(k, t, kx, ky);
  int side = side_of(t->my_koma);
  int p = t->from_x == TE_DROP_X ? -1 : pin_dir(k, side, kx, ky, t->from_x, t->from_y, t->my_number);
  if (p >= 0) {
    bool knight = (t->my_koma & PIECE_MASK) == KE;
    int move_dir = dir_of_sign(sign_of(t->to_x - t->from_x), sign_of(t->to_y - t->from_y));
    // A knight's jump reduced to signs would look diagonal, so it is taken as leaving any line.
    // Other pieces keep the line closed while they move along it.
    if (knight || !same_line(move_dir, p)) {
      if (direct) return result | direct | OUTE_DOUBLE;
      const koma_record& mover = k->koma[t->my_number];
      const koma_record& ranger = k->koma[ray_at(k, mover.x, mover.y, p)];
      return result | OUTE_DISCOVERED | (cell_distance(kx, ky, ranger.x, ranger.y) - 1);
    }
  }
  return result | direct;
}

// OUTE_TWIN is copied from the te whether or not there is a check, so it must not count as one.
int is_oute_te(const kyokumen* k, const te* t, int kx, int ky) { return (oute_kind(k, t, kx, ky) & ~OUTE_TWIN) != 0; }
