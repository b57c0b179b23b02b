// The restricted check generator of the proof replay: at an attacker node of
// the sibling line, only the checks toward the square of the model line's
// move, by the same piece, a listed piece, or a drop of the same or a newly
// held kind, and failing those every piece that reaches the square.
#include <algorithm>

#include "engine/koma_tables.h"
#include "tsume/ntsume/ntsume_gen.h"
#include "tsume/ntsume/ntsume_light.h"

namespace {

// Limit on moves plus twins for one call. It also sizes the free pool space that the generator
// asks for before it writes anything.
constexpr int RESTRICTED_MAX = 2 * (KIKI_MAX + 8);

bool ranging(koma_code code) {
  int piece = code & PIECE_MASK;
  return piece == HI || piece == RY || piece == KA || piece == UM || piece == KY;
}

bool direct_attacker(const kyokumen* k, int id, int x, int y, int side) {
  const kiki_record& r = kiki_at(k, x, y);
  return std::find(r.attackers[side], r.attackers[side] + r.direct_count[side], id) !=
         r.attackers[side] + r.direct_count[side];
}

// The target must be empty and the kind in hand. A pawn is refused when fu_rank shows one of the
// side's pawns already on that file, and dead_square rules out ranks where the kind is not allowed
// to be dropped.
bool drop_allowed(const kyokumen* k, int side, int kind, int x, int y) {
  if (k->mochigoma[side][kind] == 0 || k->ban[x][y] != KOMA_ID_EMPTY) return false;
  if (kind == FU && k->fu_rank[side][x] != 0) return false;
  return !dead_square(side, kind, y);
}

struct restricted_list {
  te* base;
  int count = 0;
  int twins = 0;
  te twin_moves[KIKI_MAX + 1];
};

void add_board_move(const kyokumen* k, restricted_list* out, int id, int x, int y) {
  // The test runs before a move that may bring a twin with it, so a call that starts at
  // RESTRICTED_MAX - 1 can end at RESTRICTED_MAX + 1.
  if (out->count + out->twins >= RESTRICTED_MAX) return;
  const koma_record& p = k->koma[id];
  te t{};
  t.from_x = p.x;
  t.from_y = p.y;
  t.to_x = x;
  t.to_y = y;
  t.my_number = id;
  t.my_koma = p.code;
  t.his_Number = k->ban[x][y];
  t.his_koma = k->koma[t.his_Number].code;
  t.te_flags = 1;
  int side = k->teban;
  if (ntsume_can_promote(p.code, p.x, p.y, y, side)) {
    t.naru = 1;
    // The promoting form goes straight into the pool, while the non-promoting twin waits in its
    // own array. The main moves thus stay contiguous and the twins can be appended behind them.
    if (ntsume_can_stay_unpromoted(p.code, y) && out->twins <= KIKI_MAX) {
      te twin = t;
      twin.naru = 0;
      twin.te_flags = 0x21;
      out->twin_moves[out->twins++] = twin;
    }
  }
  out->base[out->count++] = t;
}

void add_drop(const kyokumen* k, restricted_list* out, int kind, int x, int y) {
  if (out->count + out->twins >= RESTRICTED_MAX) return;
  te t{};
  t.from_x = TE_DROP_X;
  t.to_x = x;
  t.to_y = y;
  t.my_number = hand_top_id(k, kind);
  t.my_koma = static_cast<koma_code>(kind | side_mask(k->teban));
  t.his_Number = KOMA_ID_EMPTY;
  t.te_flags = 1;
  out->base[out->count++] = t;
}

bool listed(const ntsume_piece_list& list, int id) { return std::find(list.ids, list.ids + list.count, id) != list.ids + list.count; }

}  // namespace

int ntsume_gen_te_to_square(ntsume_node* n, const te* model, const ntsume_piece_list& list) {
  ntsume_state_t& s = ntsume_state;
  const kyokumen* k = &s.pos;
  const kyokumen* light = ntsume_light();
  int side = k->teban;
  int start = s.pool_start[n->ply];
  // The node is emptied before any early return, so a result of 0 leaves no counts or heads from
  // an earlier visit.
  n->move_count = n->pool_used = n->search_count = n->first_count = n->second_count = n->deferred_count = 0;
  for (te*& head : n->head) head = nullptr;
  // With <=, at least RESTRICTED_MAX + 1 slots are free from here on, which covers the one extra
  // move that a last promoting move with its twin can add.
  if (NTSUME_POOL_SIZE - start <= RESTRICTED_MAX) return 0;  // no room: nothing is written
  int x = model->to_x;
  int y = model->to_y;
  if (owned_by(code_at(k, x, y), side)) return 0;
  restricted_list out;
  out.base = s.pool + start;
  if (!is_drop(*model)) {
    int id = model->my_number;
    const koma_record& p = k->koma[id];
    bool needs_line = ranging(model->my_koma);
    // The model's piece must stand unchanged on its square in the search position. A stepping
    // piece then reaches the target as it did in the model, but a ranging piece may be blocked
    // here and has to be among the direct attackers.
    if (p.x == model->from_x && p.y == model->from_y && p.code == model->my_koma &&
        (!needs_line || direct_attacker(k, id, x, y, side)))
      add_board_move(k, &out, id, x, y);
    else if (needs_line && listed(list, id) && on_board(p.x, p.y) && direct_attacker(k, id, x, y, side))
      add_board_move(k, &out, id, x, y);
  } else {
    int kind = model->my_koma & KIND_MASK;
    if (drop_allowed(k, side, kind, x, y)) add_drop(k, &out, kind, x, y);
    // Besides the model's kind, a kind is tried when the attacker holds more of it here than in
    // the light position. With two golds here and one there, a gold drop is added; with equal
    // numbers it is not.
    for (int other = FU; other >= HI; --other)
      if (other != kind && k->mochigoma[side][other] > light->mochigoma[side][other] &&
          drop_allowed(k, side, other, x, y))
        add_drop(k, &out, other, x, y);
  }
  // Nothing matched the model's move, so every direct attacker of the square and every kind that
  // can be dropped there is taken, whether the model moved on the board or dropped.
  if (out.count == 0 && out.twins == 0) {
    const kiki_record& r = kiki_at(k, x, y);
    for (int i = 0; i < r.direct_count[side]; ++i) add_board_move(k, &out, r.attackers[side][i], x, y);
    for (int kind = FU; kind >= HI; --kind)
      if (drop_allowed(k, side, kind, x, y)) add_drop(k, &out, kind, x, y);
  }
  // Non-promoting twins after all others, as the deferred segment.
  int main = out.count;
  // With two main moves and one twin, main is 2 and the total becomes 3: search_count is 2,
  // deferred_count is 1 and the deferred head is base + 2. A walk bounded by search_count never
  // reaches the twin, though it is linked in.
  for (int i = 0; i < out.twins; ++i) out.base[out.count++] = out.twin_moves[i];
  for (int i = 0; i < out.count; ++i) {
    out.base[i].prev = i > 0 ? out.base + i - 1 : nullptr;
    out.base[i].next = i + 1 < out.count ? out.base + i + 1 : nullptr;
  }
  n->move_count = n->pool_used = out.count;
  n->search_count = n->first_count = main;
  n->deferred_count = out.count - main;
  n->head[HEAD_FIRST] = out.count > 0 ? out.base : nullptr;
  n->head[HEAD_SECOND] = n->head[HEAD_DEFERRED] = main < out.count ? out.base + main : nullptr;
  // The child's moves start right behind this node's, so generating them leaves this list intact.
  s.pool_start[n->ply + 1] = start + out.count;
  return out.count;
}
