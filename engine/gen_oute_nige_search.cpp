// The game search's evasions: captures of the checker first, interpositions only
// on squares the side defends, then king steps; hopeless non-promotions left
// out; in exchange mode only moves that bear on the exchange.
#include "engine/evasion_rules.h"
#include "engine/gen_oute_nige.h"
#include "engine/reaches_marked_square.h"
#include "engine/te.h"
#include "engine/te_writer.h"

namespace {

struct search_evasions {
  const kyokumen* k;
  const check_situation& c;
  te_writer& out;

  bool accepted(int id, int naru, int is_drop, int x, int y) const {
    return exchange_target == 0 || reaches_marked_square(k, id, naru, is_drop, x, y, 0);
  }
  void move(const koma_record& p, int id, int x, int y, int naru) const {
    if (accepted(id, naru, 0, x, y)) out.move(k, p.x, p.y, x, y, id, naru, 0);
  }
  // After a promotion of a rook, bishop or pawn, or of a lance onto rank 2 or 8,
  // staying unpromoted is never better.
  static bool plain_is_pointless(koma_code code, int y) {
    int piece = code & PIECE_MASK;
    return piece == HI || piece == KA || piece == FU || (piece == KY && (y == 2 || y == 8));
  }
  void moves_to(int x, int y) const {
    const kiki_record& r = kiki_at(k, x, y);
    for (int i = 0; i < r.direct_count[c.side]; ++i) {
      int id = r.attackers[c.side][i];
      if (id == c.side || is_pinned(k, c, id)) continue;
      const koma_record& p = k->koma[id];
      bool promoted = can_promote(p.code) && zone_move(c.side, p.y, y);
      if (promoted) move(p, id, x, y, 1);
      if (promoted && plain_is_pointless(p.code, y)) continue;
      if (!dead_square(c.side, p.code & PIECE_MASK, y)) move(p, id, x, y, 0);
    }
  }
  void drops_on(int x, int y) const {
    for (int kind : evasion_drop_order)
      if (drop_allowed(k, c.side, kind, x, y) && accepted(hand_top_id(k, kind), 0, 1, x, y))
        out.drop(k, c.side, kind, x, y, 0);
  }
  void interpositions() const {
    for (int i = 1; i <= c.between; ++i) {
      int x = c.kx + i * c.sx, y = c.ky + i * c.sy;
      if (kiki_at(k, x, y).direct_count[c.side] == 0) continue;  // undefended: not worth a piece
      drops_on(x, y);
      moves_to(x, y);
    }
  }
  void king_steps_out() const {
    for (dir_step s : king_steps) {
      int x = c.kx + s.dx, y = c.ky + s.dy;
      if (king_may_step(k, c.side, x, y) && accepted(c.side, 0, 0, x, y)) out.move(k, c.kx, c.ky, x, y, c.side, 0, 0);
    }
  }
};

}  // namespace

te* gen_oute_nige_search(const kyokumen* k, int* count, te* array, int capacity) {
  check_situation c = read_check(k);
  te_writer out{array, capacity};
  if (c.checked) {
    search_evasions gen{k, c, out};
    if (!c.double_check) {
      gen.moves_to(c.cx, c.cy);
      gen.interpositions();
    }
    gen.king_steps_out();
  }
  *count = out.count;
  return link_te_array(array, out.count);
}
