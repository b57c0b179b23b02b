// Make and unmake: the incremental update of every table of the position.
#include "engine/do_te.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>

#include "engine/kiki_change.h"
#include "engine/kiki_update.h"

namespace {

int sign(int v) { return (v > 0) - (v < 0); }

// How a move relates to the lines of the board.
struct line_info {
  // Never set by a capture or a drop; li.line, unlike slide_line, can be set for any kind of
  // piece.
  int line;        // d when the move keeps the nearest-piece table along its line, else none
  int slide_line;  // d when a rook, bishop or their promotions move along their own ray, else none
  int d;
  int dist;
};

// Works from the te alone, not from the position, so do_te and undo_te get the same answer for the
// same te. A drop has no line, a capture can set only slide_line, and an unpromoted knight sets
// neither because its path is not straight.
line_info analyse_line(const te* t) {
  line_info info = {DIR_NONE, DIR_NONE, DIR_NONE, 0};
  if (t->from_x == TE_DROP_X) return info;
  int kind = t->my_koma & KIND_MASK;
  bool along = t->his_koma == KomaNASHI && (t->my_koma & PIECE_MASK) != KE;
  bool slide = kind == HI || kind == KA;
  if (!along && !slide) return info;
  info.d = dir_of_sign(sign(t->to_x - t->from_x), sign(t->to_y - t->from_y));
  // A promoted rook may step diagonally and a promoted bishop straight. Such a step is not on the
  // piece's ray, so slide is dropped, while line can still hold.
  if (slide && (kind == HI) == is_diagonal_dir(info.d)) slide = false;
  if (along) info.line = info.d;
  if (slide) info.slide_line = info.d;
  // The number of squares travelled: (2,8) to (5,8) gives 3, (8,8) to (3,3) gives 5.
  info.dist = std::max(std::abs(t->to_x - t->from_x), std::abs(t->to_y - t->from_y));
  return info;
}

// The walk of the mover's own ray in direction d beyond the square it captured on.
void walk_own_ray(kyokumen* k, const te* t, int d, int old_code, int new_code, int track) {
  // One of old_code and new_code is 0: do_te passes the mover's code as old, undo_te as new. The
  // third field takes the nonzero one, so it is the mover's code both ways.
  ray_update u = {t->to_x, t->to_y, old_code ? old_code : new_code, t->my_number, d, 0, 0, old_code, new_code, 0};
  update_ranging_kiki(k, &u, track);
}

inline void put(kyokumen* k, int id, int x, int y, koma_code code) {
  k->koma[id] = {static_cast<std::int8_t>(x), static_cast<std::int8_t>(y), code};
}

// Both hands share one id stack per kind, and its height is the sum of the two counts. The count
// must be raised before the call: with 1 and 2 pieces held after the raise, the id goes to offset
// 2.
inline void push_hand_id(kyokumen* k, int kind, int id) {
  k->mochigoma_ids[first_koma_id[kind] + k->mochigoma[0][kind] + k->mochigoma[1][kind] - 1] = id;
}

}  // namespace

// Needs my_number and his_Number filled in for this position, and undo_te must later get the same
// te and track. A pass flips only teban and leaves search_ply alone even with track set, as
// undo_te does.
void do_te(kyokumen* k, const te* t, int track) {
  int s = k->teban, o = s ^ 1;
  if (t->from_x == TE_PASS_X) {
    k->teban = static_cast<std::uint8_t>(o);
    return;
  }
  // A king is never captured: the hands have no place for it (check_te refuses such a te).
  assert((t->his_koma & PIECE_MASK) != OU && t->his_Number != SENTE && t->his_Number != GOTE);
  koma_code new_code = static_cast<koma_code>(t->my_koma + (t->naru ? NARI : 0));
  bool capture = t->his_Number != KOMA_ID_EMPTY;
  if (track) reset_kiki_changes(search_ply);
  // The captured piece's attacks go first, while the board and the piece list still show it on its
  // square.
  if (capture) update_koma_kiki(k, t->to_x, t->to_y, t->his_Number, DIR_NONE, -1, track);
  line_info li = analyse_line(t);
  if (t->from_x == TE_DROP_X) {
    int kind = t->my_koma & KIND_MASK;
    --k->mochigoma[s][kind];
    if (kind != FU) --k->mochigoma_nonfu[s];
  } else {
    update_line_sliders(k, t->from_x, t->from_y, t->my_number, t->my_koma, 0, track);
    update_koma_kiki(k, t->from_x, t->from_y, t->my_number, li.slide_line, -1, track);
    // A slider moving along its ray loses its attack on the square it moves to and gains one on
    // the square it leaves, inserted further down.
    if (li.slide_line != DIR_NONE) remove_kiki_entry(k, t->to_x, t->to_y, s, t->my_number, KIKI_DIRECT, track);
    update_ray_table(k, t->from_x, t->from_y, KOMA_ID_EMPTY, li.line == DIR_NONE ? DIR_NONE : li.line ^ 2, li.dist);
    k->ban[t->from_x][t->from_y] = KOMA_ID_EMPTY;
    if (capture) {
      // x = 0 takes the piece off the board; undo_te later rewrites the whole record from the te.
      k->koma[t->his_Number].x = 0;
      int c = t->his_koma & KIND_MASK;
      ++k->mochigoma[s][c];
      push_hand_id(k, c, t->his_Number);
      if (c == FU) {
        // A promoted pawn needs no change here, since its file was cleared when it promoted.
        if ((t->his_koma & PIECE_MASK) == FU) k->fu_rank[o][t->to_x] = 0;
      } else {
        ++k->mochigoma_nonfu[s];
      }
    }
  }
  put(k, t->my_number, t->to_x, t->to_y, new_code);
  k->ban[t->to_x][t->to_y] = t->my_number;
  update_ray_table(k, t->to_x, t->to_y, t->my_number, li.line, li.dist);
  update_koma_kiki(k, t->to_x, t->to_y, t->my_number, li.slide_line, +1, track);
  if (li.slide_line != DIR_NONE) {
    insert_kiki_entry(k, t->from_x, t->from_y, s, t->my_number, KIKI_DIRECT, track);
    if (capture) walk_own_ray(k, t, li.d, new_code, 0, track);
  }
  update_line_sliders(k, t->to_x, t->to_y, t->my_number, t->his_koma, new_code, track);
  if (track) {
    prune_kiki_changes(search_ply, s);
    ++search_ply;
  }
  // A pawn stays on its file, so to_x serves for a step as well as a drop. 0 stands for a file
  // without an unpromoted pawn, which is what a promotion leaves.
  if ((t->my_koma & PIECE_MASK) == FU) k->fu_rank[s][t->to_x] = static_cast<std::uint8_t>(t->naru ? 0 : t->to_y);
  k->teban = static_cast<std::uint8_t>(o);
}

// Takes the steps of do_te back largely in reverse order. On entry teban names the opponent, so
// the mover is the other side. The updates get track 0 because nothing is recorded on the way
// back.
void undo_te(kyokumen* k, const te* t, int track) {
  int o = k->teban, s = o ^ 1;
  if (t->from_x == TE_PASS_X) {
    k->teban = static_cast<std::uint8_t>(s);
    return;
  }
  if (track) --search_ply;
  koma_code new_code = static_cast<koma_code>(t->my_koma + (t->naru ? NARI : 0));
  bool capture = t->his_Number != KOMA_ID_EMPTY;
  line_info li = analyse_line(t);
  update_line_sliders(k, t->to_x, t->to_y, t->my_number, new_code, t->his_koma, 0);
  if (li.slide_line != DIR_NONE) {
    remove_kiki_entry(k, t->from_x, t->from_y, s, t->my_number, KIKI_DIRECT, 0);
    if (capture) walk_own_ray(k, t, li.d, 0, new_code, 0);
  }
  update_koma_kiki(k, t->to_x, t->to_y, t->my_number, li.slide_line, -1, 0);
  // Without a capture his_Number is KOMA_ID_EMPTY, so this line and the next either empty the
  // square or give it back to the captured piece.
  update_ray_table(k, t->to_x, t->to_y, t->his_Number, li.line, li.dist);
  k->ban[t->to_x][t->to_y] = t->his_Number;
  put(k, t->my_number, t->from_x, t->from_y, t->my_koma);
  if (t->from_x == TE_DROP_X) {
    int kind = t->my_koma & KIND_MASK;
    ++k->mochigoma[s][kind];
    push_hand_id(k, kind, t->my_number);
    if (kind != FU) ++k->mochigoma_nonfu[s];
  } else {
    if (capture) put(k, t->his_Number, t->to_x, t->to_y, t->his_koma);
    k->ban[t->from_x][t->from_y] = t->my_number;
    update_ray_table(k, t->from_x, t->from_y, t->my_number, li.line == DIR_NONE ? DIR_NONE : li.line ^ 2, li.dist);
    if (li.slide_line != DIR_NONE) insert_kiki_entry(k, t->to_x, t->to_y, s, t->my_number, KIKI_DIRECT, 0);
    update_koma_kiki(k, t->from_x, t->from_y, t->my_number, li.slide_line, +1, 0);
    update_line_sliders(k, t->from_x, t->from_y, t->my_number, 0, t->my_koma, 0);
    if (capture) {
      // The last attack update here, as it was the first in do_te.
      update_koma_kiki(k, t->to_x, t->to_y, t->his_Number, DIR_NONE, +1, 0);
      int c = t->his_koma & KIND_MASK;
      // The id stack needs no pop: the slot above the lowered count is overwritten by the next
      // push.
      --k->mochigoma[s][c];
      if (c == FU) {
        if ((t->his_koma & PIECE_MASK) == FU) k->fu_rank[o][t->to_x] = static_cast<std::uint8_t>(t->to_y);
      } else {
        --k->mochigoma_nonfu[s];
      }
    }
  }
  // my_koma is the code before the move, so a pawn that promoted also gets its old rank back.
  if ((t->my_koma & PIECE_MASK) == FU) {
    if (t->from_x == TE_DROP_X)
      k->fu_rank[s][t->to_x] = 0;
    else
      k->fu_rank[s][t->from_x] = static_cast<std::uint8_t>(t->from_y);
  }
  k->teban = static_cast<std::uint8_t>(s);
}
