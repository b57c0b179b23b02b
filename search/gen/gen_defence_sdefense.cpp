// The line backers of a square's defenders, and the SDEFENSE stage: for every
// threatened square its defences, then blocks against the opponent's ranging
// attackers (a hand piece dropped or a defender moved in between), with later
// duplicates left out.
#include <initializer_list>

#include "engine/te.h"
#include "search/gen/gen_defence.h"
#include "search/gen/gen_defence_squares.h"
#include "search/gen/gen_escape_terms.h"
#include "search/gen/gen_escape_threat.h"

using gen_terms::side_view;
using gen_terms::te_out;

namespace {

int sign(int v) { return (v > 0) - (v < 0); }

bool is_ranger(int piece) { return piece == HI || piece == KA || piece == KY || piece == RY || piece == UM; }

// The hand pieces used to block: the cheapest held, and, when that is a pawn,
// the most valuable other kind for files where a pawn cannot be dropped.
struct blocking_pieces {
  int cheapest = 0;
  int instead_of_pawn = 0;

  explicit blocking_pieces(const side_view& v) {
    for (int kind : {FU, KY, KE, GI, KI, KA, HI})
      if (v.hand(v.s, kind) > 0) {
        cheapest = kind;
        break;
      }
    if (cheapest != FU) return;
    for (int kind : {HI, KA, KI, GI, KE, KY})
      if (v.hand(v.s, kind) > 0) {
        instead_of_pawn = kind;
        break;
      }
  }
  int for_file(const side_view& v, int x) const {
    return cheapest == FU && v.has_pawn_on_file(v.s, x) ? instead_of_pawn : cheapest;
  }
};

// Can `kind` be dropped on (x, y) as a block? (The rank rules, and the weak
// bishop square.)
bool block_drop_allowed(const side_view& v, int kind, int x, int y, int depth) {
  if (kind == 0) return false;
  int rank = v.relative_rank(y);
  if ((kind == FU || kind == KY) && rank == 1) return false;
  if (kind == KE && rank <= 2) return false;
  return !gen_defence_squares::bishop_square_drop_refused(v, x, y, depth);
}

// Blocks on the cells strictly between each opponent ranger and (x, y).
void block_rangers(const side_view& v, int x, int y, int depth, const blocking_pieces& hand, te_out& out) {
  const kiki_record& kr = v.kiki(x, y);
  for (int i = 0; i < kr.total_count[v.o]; ++i) {
    const koma_record& a = v.k->koma[kr.attackers[v.o][i]];
    if (!is_ranger(a.code & PIECE_MASK)) continue;
    int dx = sign(x - a.x), dy = sign(y - a.y);
    for (int cx = a.x + dx, cy = a.y + dy; cx != x || cy != y; cx += dx, cy += dy) {
      if (!v.empty(cx, cy) || v.dir_s(cx, cy) == 0) continue;
      int kind = hand.for_file(v, cx);
      if (block_drop_allowed(v, kind, cx, cy, depth)) out.drop(v.k, v.s, kind, cx, cy);
      if (v.tot_s(cx, cy) < 2) continue;
      const koma_record& m = v.k->koma[v.kiki(cx, cy).attackers[v.s][0]];
      int piece = m.code & PIECE_MASK;
      bool promotable = !(piece & NARI) && piece != KI && piece != OU;
      out.move(v.k, m.x, m.y, cx, cy, promotable && v.may_promote(m.y, cy) ? 1 : 0);
    }
  }
}

bool same_te(const te& a, const te& b) {
  if (a.to_x != b.to_x || a.to_y != b.to_y || a.from_x != b.from_x) return false;
  if (a.from_x != TE_DROP_X && a.from_y != b.from_y) return false;
  return a.naru == b.naru && a.my_koma == b.my_koma && a.his_koma == b.his_koma;
}
std::uint8_t te_hash(const te& t) {
  int from = t.from_x == TE_DROP_X ? 0 : t.from_x * 16 + t.from_y;
  return static_cast<std::uint8_t>(t.to_x * 31 + t.to_y * 7 + from * 13 + t.my_koma * 3 + t.naru + t.his_koma);
}

// Keeps the first of every group of equal te, in order; returns the new count.
int remove_later_duplicates(te* array, int count) {
  bool seen[256] = {};
  int kept = 0;
  for (int i = 0; i < count; ++i) {
    std::uint8_t h = te_hash(array[i]);
    bool duplicate = false;
    if (seen[h])
      for (int j = 0; j < kept && !duplicate; ++j) duplicate = same_te(array[j], array[i]);
    if (duplicate) continue;
    seen[h] = true;
    array[kept++] = array[i];
  }
  return kept;
}

}  // namespace

int gen_line_support_te(const kyokumen* k, int x, int y, te* out_array, int capacity) {
  if (!on_board(x, y)) return 0;
  side_view v(k);
  te_out out(out_array, capacity);
  const kiki_record& kr = v.kiki(x, y);
  for (int i = 0; i < kr.direct_count[v.s]; ++i) {
    const koma_record& a = k->koma[kr.attackers[v.s][i]];
    if ((a.code & PIECE_MASK) == KE) continue;
    int sx = sign(a.x - x), sy = sign(a.y - y);
    int line = dir_of_sign(sx, sy);
    for (int cx = a.x + sx, cy = a.y + sy; v.empty(cx, cy); cx += sx, cy += sy) {
      const kiki_record& cr = v.kiki(cx, cy);
      for (int j = 0; j < cr.direct_count[v.s]; ++j) {
        const koma_record& b = k->koma[cr.attackers[v.s][j]];
        int piece = b.code & PIECE_MASK;
        bool rook_like = piece == HI || piece == RY, bishop_like = piece == KA || piece == UM;
        if (!(rook_like && !is_diagonal_dir(line)) && !(bishop_like && is_diagonal_dir(line))) continue;
        int own_dir = dir_of_sign(sign(b.x - cx), sign(b.y - cy));
        if (same_line(own_dir, line)) continue;
        bool unpromoted = !(piece & NARI);
        out.move(k, b.x, b.y, cx, cy, unpromoted && v.may_promote(b.y, cy) ? 1 : 0);
      }
    }
  }
  return out.count();
}

te* gen_sdefense_te(const kyokumen* k, int* count_out, int depth, te* out_array, int capacity) {
  side_view v(k);
  blocking_pieces hand(v);
  te_out out(out_array, capacity);
  for (int x = 1; x <= 9; ++x) {
    for (int y = 1; y <= 9; ++y) {
      if (!is_threatened_square(k, x, y)) continue;
      out.advance(gen_defend_te(k, x, y, depth, 1, out.tail(), out.room()));
      block_rangers(v, x, y, depth, hand, out);
    }
  }
  int count = remove_later_duplicates(out_array, out.count());
  *count_out = count;
  return link_te_array(out_array, count);
}
