// Check evasions: the full generator with categories and counters, and the
// exact and lenient existence tests.
#include "engine/gen_oute_nige.h"

#include "engine/evasion_rules.h"
#include "engine/te.h"
#include "engine/te_writer.h"

// Answers a check by taking the checker, moving the king or putting something in between. The
// generator and both existence tests start from read_check and try only king steps in a double
// check, since no other move stops two attackers. The generator also fills the global counters,
// which it zeroes even when there is no check; the existence tests leave them alone and stop at
// the first hit.
std::int32_t evasion_king_count;
std::int32_t evasion_capture_count;
std::int32_t evasion_drop_count[8];
std::int32_t evasion_move_count[8];

namespace {

void zero_counters() {
  evasion_king_count = evasion_capture_count = 0;
  for (int i = 0; i < 8; ++i) evasion_drop_count[i] = evasion_move_count[i] = 0;
}

// The moves of the side's unpinned non-king direct attackers of (x, y), each
// promoting first and then not; returns how many te were written.
int moves_to_square(const kyokumen* k, const check_situation& c, int x, int y, std::uint16_t flags, te_writer& out) {
  const kiki_record& r = kiki_at(k, x, y);
  int before = out.count;
  for (int i = 0; i < r.direct_count[c.side]; ++i) {
    int id = r.attackers[c.side][i];
    // King moves are generated separately. A pinned piece is left out entirely: its pin line meets
    // the line of the check only at the king, so it can neither capture the checker nor interpose.
    if (id == c.side || is_pinned(k, c, id)) continue;
    const koma_record& p = k->koma[id];
    bool twin = false;
    if (can_promote(p.code) && zone_move(c.side, p.y, y)) {
      out.move(k, p.x, p.y, x, y, id, 1, flags);
      twin = true;
    }
    if (!dead_square(c.side, p.code & PIECE_MASK, y)) {
      te* plain = out.move(k, p.x, p.y, x, y, id, 0, flags);
      if (twin && plain) {
        // The promoting te was written just before, so it sits at plain - 1; if the plain one
        // fitted, so did that one.
        plain->te_flags |= NIGE_TWIN;
        (plain - 1)->te_flags |= NIGE_TWIN;
      }
    }
  }
  return out.count - before;
}

// Needs no last-rank test: where a piece may not stay unpromoted, it can promote.
bool has_unpinned_mover(const kyokumen* k, const check_situation& c, int x, int y) {
  const kiki_record& r = kiki_at(k, x, y);
  for (int i = 0; i < r.direct_count[c.side]; ++i) {
    int id = r.attackers[c.side][i];
    if (id != c.side && !is_pinned(k, c, id)) return true;
  }
  return false;
}

}  // namespace

te* gen_oute_nige(const kyokumen* k, int* count, te* array, int capacity) {
  zero_counters();
  check_situation c = read_check(k);
  te_writer out{array, capacity};
  if (!c.checked) {
    *count = 0;
    return nullptr;
  }
  // A king that takes the checker is not counted here; it comes out of the king steps as
  // NIGE_KING.
  if (!c.double_check) evasion_capture_count = moves_to_square(k, c, c.cx, c.cy, NIGE_CAPTURE, out);
  for (dir_step s : king_steps) {
    int x = c.kx + s.dx, y = c.ky + s.dy;
    if (king_may_step(k, c.side, x, y) && out.move(k, c.kx, c.ky, x, y, c.side, 0, NIGE_KING)) ++evasion_king_count;
  }
  if (!c.double_check) {
    // Squares are numbered outward from the king. On the third, a drop gets 0x08 | 2 = 0x0a and a
    // board move 0x10 | 2 = 0x12.
    for (int i = 1; i <= c.between; ++i) {
      int x = c.kx + i * c.sx, y = c.ky + i * c.sy;
      for (int kind : evasion_drop_order)
        if (drop_allowed(k, c.side, kind, x, y) && out.drop(k, c.side, kind, x, y, NIGE_DROP | (i - 1))) {
          ++evasion_drop_count[0];
          if (i < 8) ++evasion_drop_count[i];
        }
      int moved = moves_to_square(k, c, x, y, NIGE_MOVE | (i - 1), out);
      evasion_move_count[0] += moved;
      if (i < 8) evasion_move_count[i] += moved;
    }
  }
  *count = out.count;
  return link_te_array(array, out.count);
}

int has_oute_nige(const kyokumen* k) {
  check_situation c = read_check(k);
  if (!c.checked) return 0;
  if (!c.double_check && has_unpinned_mover(k, c, c.cx, c.cy)) return 1;
  for (dir_step s : king_steps)
    if (king_may_step(k, c.side, c.kx + s.dx, c.ky + s.dy)) return 1;
  if (c.double_check) return 0;
  for (int i = 1; i <= c.between; ++i) {
    int x = c.kx + i * c.sx, y = c.ky + i * c.sy;
    for (int kind : evasion_drop_order)
      if (drop_allowed(k, c.side, kind, x, y)) return 1;
    if (has_unpinned_mover(k, c, x, y)) return 1;
  }
  return 0;
}

int has_oute_nige_quick(const kyokumen* k) {
  check_situation c = read_check(k);
  if (!c.checked) return 0;
  for (dir_step s : king_steps)
    if (king_may_step(k, c.side, c.kx + s.dx, c.ky + s.dy)) return 1;
  if (c.double_check) return 0;
  if (has_unpinned_mover(k, c, c.cx, c.cy)) return 1;
  // With no square in between, captures and king steps were the only answers.
  if (c.between == 0) return 0;
  const std::uint8_t* hand = k->mochigoma[c.side];
  // There is a square to fill, so one of these in hand is enough. A lance gets no last-rank test,
  // so the result can be 1 where has_oute_nige returns 0.
  if (hand[KI] || hand[GI] || hand[HI] || hand[KA] || hand[KY]) return 1;
  for (int i = 1; i <= c.between; ++i) {
    int x = c.kx + i * c.sx, y = c.ky + i * c.sy;
    if (hand[FU] && k->fu_rank[c.side][x] == 0) return 1;
    if (hand[KE] && !dead_square(c.side, KE, y)) return 1;
    if (has_unpinned_mover(k, c, x, y)) return 1;
  }
  return 0;
}
