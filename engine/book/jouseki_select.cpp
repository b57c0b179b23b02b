/*
 * Turns a position into a book key, draws one of the moves stored under it and matches that move
 * against the generated moves of the position. Book moves are kept in the mover's frame, so
 * turned() converts them on the way in and on the way out. Nothing is handed to the caller until
 * the move has been found in the generated list and has passed keeps_king_safe.
 */
#include "engine/book/jouseki_select.h"

#include "engine/do_te.h"
#include "engine/engine_random.h"
#include "engine/gen_all_te.h"
#include "engine/book/jouseki_key.h"
#include "engine/senkei/senkei.h"

namespace {

constexpr int MOVE_CAPACITY = 600;

// Index of the move drawn by weight, or -1 when the weights sum to nothing.
int draw_move(int n, const std::uint16_t* codes, const std::uint32_t* masks, const int weights[4],
              std::uint32_t mask) {
  // Stays false when no move shares a bit with mask, and then all moves are eligible, so a
  // preference never empties the draw.
  bool narrow = false;
  if (mask != static_cast<std::uint32_t>(SENKEI_ALL_MASK))
    for (int i = 0; i < n; ++i) narrow |= (masks[i] & mask) != 0;
  long cumulative[256];
  long total = 0;
  for (int i = 0; i < n; ++i) {
    bool eligible = !narrow || (masks[i] & mask) != 0;
    total += eligible ? weights[decode_jouseki_te(codes[i]).level] : 0;
    cumulative[i] = total;
  }
  if (total <= 0) return -1;
  // Weights 3, 0, 5 give cumulative 3, 3, 8: r from 0 to 2 picks the first move, 3 to 7 the third,
  // and a zero weight is never picked.
  std::uint32_t r = lcg_next() % static_cast<std::uint32_t>(total);
  for (int i = 0; i < n; ++i)
    if (r < cumulative[i]) return i;
  return -1;
}

// Turns a move between the board and the frame of `side` (the same both ways).
jouseki_move turned(jouseki_move m, int side) {
  if (side == 1) {
    // A drop has from_x 0 and its kind in from_y, so only its destination is turned.
    if (m.from_x != 0) {
      m.from_x = 10 - m.from_x;
      m.from_y = 10 - m.from_y;
    }
    m.to_x = 10 - m.to_x;
    m.to_y = 10 - m.to_y;
  }
  return m;
}

const te* match_board_move(const te* list, const jouseki_move& m) {
  for (const te* t = list; t; t = t->next)
    if (t->from_x == m.from_x && t->from_y == m.from_y && t->to_x == m.to_x && t->to_y == m.to_y &&
        t->naru == m.promote)
      return t;
  return nullptr;
}

const te* match_drop(const te* list, const jouseki_move& m, int kind) {
  for (const te* t = list; t; t = t->next)
    if (t->from_x == 0 && t->to_x == m.to_x && t->to_y == m.to_y && (t->my_koma & KIND_MASK) == kind) return t;
  return nullptr;
}

}  // namespace

bool keeps_king_safe(const kyokumen* k, const te* t) {
  const int side = k->teban;
  // The move is played on a copy, leaving k untouched; side is taken beforehand and also indexes
  // the mover's king in koma.
  kyokumen after = *k;
  do_te(&after, t, 0);
  const koma_record& king = after.koma[side];
  return king.x <= 0 || kiki_at(&after, king.x, king.y).direct_count[side ^ 1] == 0;
}

std::uint16_t jouseki_code_of(const te* t, int side, int level) {
  jouseki_move m{};
  m.from_x = t->from_x;
  m.from_y = t->from_x == TE_DROP_X ? t->my_koma & KIND_MASK : t->from_y;
  m.to_x = t->to_x;
  m.to_y = t->to_y;
  m.promote = t->naru;
  m.level = level;
  return encode_jouseki_te(turned(m, side));
}

int jouseki_find(const jouseki_table* table, const kyokumen* k, const std::uint16_t** codes,
                 const std::uint32_t** masks) {
  if (!table) return 0;
  JousekiKey key = jouseki_key(k);
  return jouseki_find_key(table, key.key0, key.key1, codes, masks);
}

int jouseki_select(const jouseki_table* table, const kyokumen* k, const int weights[4], te* out,
                   std::uint32_t* mask_out, std::uint32_t mask) {
  const std::uint16_t* codes = nullptr;
  const std::uint32_t* masks = nullptr;
  int n = jouseki_find(table, k, &codes, &masks);
  if (n == 0) return 0;
  int chosen = draw_move(n, codes, masks, weights, mask);
  if (chosen < 0) return 0;

  jouseki_move m = turned(decode_jouseki_te(codes[chosen]), k->teban);
  te moves[MOVE_CAPACITY];
  int count = 0;
  const te* list = gen_all_te(k, &count, moves, MOVE_CAPACITY);
  const te* found = nullptr;
  if (m.from_x != 0) {
    found = match_board_move(list, m);
  } else if (m.from_y >= HI && m.from_y <= FU) {
    found = match_drop(list, m, m.from_y);
    // The kind as written wins; 8 minus it is tried only when no such drop to that square exists.
    if (!found) found = match_drop(list, m, 8 - m.from_y);
  }
  if (!found || !keeps_king_safe(k, found)) return 0;

  *out = *found;
  // The links point into the local moves array, which is gone after the return.
  out->prev = out->next = nullptr;
  *mask_out = masks[chosen];
  return 1;
}
