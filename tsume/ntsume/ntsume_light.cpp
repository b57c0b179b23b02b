// Light positions with their own make and unmake, and the listed pieces.
#include "tsume/ntsume/ntsume_light.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

#include "engine/koma_tables.h"
#include "tsume/ntsume/ntsume_gen.h"

namespace {

// Keeps a stack of reduced positions beside the search position, with a make and unmake of their
// own, and tracks which pieces are placed differently in the two. Pushing copies the search
// position into the next slot, and the helpers here read the slot on top. Moves must be undone in
// exact reverse order, because the hand stacks rely on it. The piece list is to be updated once
// the moves have been made in both positions, since it compares them as they stand.
kyokumen slots[NTSUME_LIGHT_SLOTS];
int current = 0;

int sign(int v) { return (v > 0) - (v < 0); }

// Both hands share one run of ids per kind, so the first free slot lies past the two counts
// together: hands of 2 and 1 give the run's start plus 3.
int hand_slot_top(const kyokumen* k, int kind) { return first_koma_id[kind] + k->mochigoma[0][kind] + k->mochigoma[1][kind]; }

}  // namespace

void ntsume_light_init() {
  for (kyokumen& slot : slots) slot.koma[KOMA_ID_EMPTY] = {0, 0, KomaNASHI};
  current = 0;
}

bool ntsume_push_light_pos() {
  if (current + 1 >= NTSUME_LIGHT_SLOTS) return false;
  const kyokumen& from = ntsume_state.pos;
  kyokumen& to = slots[++current];
  // Only the side to move, pieces, board and hands are copied; nothing else in the slot is
  // refreshed.
  to.teban = from.teban;
  std::copy(std::begin(from.koma), std::end(from.koma), std::begin(to.koma));
  to.koma[KOMA_ID_EMPTY] = {0, 0, KomaNASHI};
  std::copy(&from.ban[0][0], &from.ban[0][0] + 11 * 16, &to.ban[0][0]);
  std::copy(&from.mochigoma[0][0], &from.mochigoma[0][0] + 2 * 8, &to.mochigoma[0][0]);
  std::copy(std::begin(from.mochigoma_ids), std::end(from.mochigoma_ids), std::begin(to.mochigoma_ids));
  return true;
}

void ntsume_pop_light_pos() {
  if (current > 0) --current;
}

kyokumen* ntsume_light() { return &slots[current]; }
int ntsume_light_depth() { return current; }

void ntsume_quick_do_te(kyokumen* k, const te* t) {
  int side = k->teban;
  k->teban = static_cast<std::uint8_t>(side ^ 1);
  if (is_pass(*t)) return;
  int id = t->my_number;
  if (is_drop(*t)) {
    int kind = t->my_koma & KIND_MASK;
    // The dropped id leaves the hand stack from its top.
    int top = hand_slot_top(k, kind) - 1;
    // With the id swapped to the top, lowering the count is enough to remove it; top has to be
    // computed before that.
    for (int slot = first_koma_id[kind]; slot < top; ++slot)
      if (k->mochigoma_ids[slot] == id) std::swap(k->mochigoma_ids[slot], k->mochigoma_ids[top]);
    --k->mochigoma[side][kind];
  } else {
    k->ban[t->from_x][t->from_y] = KOMA_ID_EMPTY;
  }
  if (t->his_Number != KOMA_ID_EMPTY) {
    int kind = t->his_koma & KIND_MASK;
    k->koma[t->his_Number].x = 0;  // in hand; rank and code keep their last values
    // The slot is computed before the count rises, or the id would land one place too high.
    k->mochigoma_ids[hand_slot_top(k, kind)] = t->his_Number;
    ++k->mochigoma[side][kind];
  }
  k->koma[id] = {static_cast<std::int8_t>(t->to_x), static_cast<std::int8_t>(t->to_y),
                 static_cast<koma_code>(t->my_koma | (t->naru ? NARI : 0))};
  k->ban[t->to_x][t->to_y] = id;
}

void ntsume_quick_undo_te(kyokumen* k, const te* t) {
  int side = k->teban ^ 1;
  k->teban = static_cast<std::uint8_t>(side);
  if (is_pass(*t)) return;
  int id = t->my_number;
  k->ban[t->to_x][t->to_y] = t->his_Number;
  if (t->his_Number != KOMA_ID_EMPTY) {
    // The captured id was the last one pushed, so lowering the count takes it out of the hand
    // again.
    --k->mochigoma[side][t->his_koma & KIND_MASK];
    k->koma[t->his_Number] = {static_cast<std::int8_t>(t->to_x), static_cast<std::int8_t>(t->to_y), t->his_koma};
  }
  if (is_drop(*t)) {
    // The id still lies just above the stack where the drop left it, so raising the count brings
    // it back.
    ++k->mochigoma[side][t->my_koma & KIND_MASK];
    k->koma[id] = {0, 0, t->my_koma};
  } else {
    k->koma[id] = {static_cast<std::int8_t>(t->from_x), static_cast<std::int8_t>(t->from_y), t->my_koma};
    k->ban[t->from_x][t->from_y] = id;
  }
}

bool ntsume_piece_differs(int id) {
  const koma_record& a = ntsume_light()->koma[id];
  const koma_record& b = ntsume_state.pos.koma[id];
  // Only placement on the board matters: two pieces in hand are equal even if their last codes
  // differ.
  if ((a.x > 0) != (b.x > 0)) return true;
  return a.x > 0 && (a.x != b.x || a.y != b.y || a.code != b.code);
}

void ntsume_update_piece_list(ntsume_piece_list* list, const te* light_move, const te* real_move) {
  int touched[4] = {real_move->my_number, light_move->my_number, real_move->his_Number, light_move->his_Number};
  if (touched[1] == touched[0]) touched[1] = KOMA_ID_EMPTY;
  if (touched[3] == touched[2]) touched[3] = KOMA_ID_EMPTY;
  for (int id : touched) {
    if (id < 0 || id >= KOMA_ID_PIECES) continue;
    int* end = list->ids + list->count;
    int* at = std::find(list->ids, end, id);
    bool listed = at != end;
    if (ntsume_piece_differs(id)) {
      if (!listed && list->count < NTSUME_LIST_MAX) list->ids[list->count++] = id;
    } else if (listed) {
      std::copy(at + 1, end, at);
      --list->count;
    }
  }
}

bool ntsume_piece_attacks(int id, int file, int rank) {
  const kyokumen* k = ntsume_light();
  const koma_record& p = k->koma[id];
  if (!on_board(p.x, p.y)) return false;
  // Offsets are turned to SENTE's view, so one move table serves both sides: for the other side,
  // going from rank 3 to rank 4 gives dy = -1.
  int flip = side_of(p.code) == SENTE ? 1 : -1;
  int dx = (file - p.x) * flip;
  int dy = (rank - p.y) * flip;
  const koma_move_entry& moves = koma_moves[p.code & PIECE_MASK];
  for (int i = 0; i < moves.step_count; ++i)
    if (moves.steps[i].dx == dx && moves.steps[i].dy == dy) return true;
  if (dx == 0 && dy == 0) return false;
  // Targets off every line are rejected here, since the walk below would never meet them.
  if (dx != 0 && dy != 0 && std::abs(dx) != std::abs(dy)) return false;
  int d = dir_of_sign(sign(dx), sign(dy));
  if (std::find(moves.rays, moves.rays + moves.ray_count, d) == moves.rays + moves.ray_count) return false;
  int sx = sign(file - p.x);
  int sy = sign(rank - p.y);
  for (int x = p.x + sx, y = p.y + sy; x != file || y != rank; x += sx, y += sy)
    if (k->ban[x][y] != KOMA_ID_EMPTY) return false;
  return true;
}

bool ntsume_find_listed_te(const ntsume_piece_list& list, te* light_move, const te* real_move) {
  const kyokumen* k = ntsume_light();
  int tx = real_move->to_x;
  int ty = real_move->to_y;
  for (int i = 0; i < list.count; ++i) {
    int id = list.ids[i];
    const koma_record& p = k->koma[id];
    // The first listed defender piece that reaches the square is taken, so the order of the list
    // decides between several.
    if (!on_board(p.x, p.y) || !owned_by(p.code, tsume_defender) || !ntsume_piece_attacks(id, tx, ty)) continue;
    *light_move = board_te(k, id, tx, ty, ntsume_can_promote(p.code, p.x, p.y, ty, tsume_defender));
    light_move->te_flags = 2;
    return true;
  }
  return false;
}
