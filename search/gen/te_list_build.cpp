// Building search move lists from generated te: plain lists and stage lists
// that leave out transposition repeats and the moves already searched.
#include <cstdlib>

#include "search/gen/te_list_search.h"

namespace {

void fill_entry(te_list_entry* e, te* t, int category, te_list_entry* prev) {
  *e = te_list_entry{t, 0, 0, category, 0, nullptr, prev};
  if (prev) prev->next = e;
}

bool is_board_move(const te* t) { return t->from_x >= 1; }
bool is_drop_move(const te* t) { return t->from_x == TE_DROP_X; }
bool quiet(const te* t) { return t->his_koma == 0 && t->naru == 0; }
bool lands_on(const te* t, int x, int y) { return t->to_x == x && t->to_y == y; }
bool absent(const te* t) { return t == nullptr || t->from_x == -1; }

// Could the piece of board move t step straight back from its destination to its origin?
bool reversible(const te* t) {
  if (!is_board_move(t)) return false;
  const int dx = std::abs(t->to_x - t->from_x);
  const int dy = std::abs(t->to_y - t->from_y);
  const bool straight = dx == 0 || dy == 0;
  switch (t->my_koma & PIECE_MASK) {
    case HI: case KA: case OU: case RY: case UM:
      return true;
    case KI: case NG: case NK: case NY: case TO:
      return straight;
    case GI:
      return dx == dy;
    default:
      return false;
  }
}

// The node's searched words, with a presence filter by the sum of a word's
// two lowest fields so that most candidates skip the scan. The stamp changes
// every call, so nothing is cleared.
class searched_set {
 public:
  searched_set(const packed_te* words, int count) : words_(words), count_(count) {
    stamp_ = ++call_stamp;
    for (int i = 0; i < count; ++i) slots[slot_of(words[i])] = stamp_;
  }
  bool contains(packed_te w) const {
    if (slots[slot_of(w)] != stamp_) return false;
    for (int i = 0; i < count_; ++i)
      if (words_[i] == w) return true;
    return false;
  }

 private:
  static int slot_of(packed_te w) { return (w & 0xf) + ((w >> 4) & 0xf); }
  static inline std::uint32_t slots[31];
  static inline std::uint32_t call_stamp = 0;
  const packed_te* words_;
  int count_;
  std::uint32_t stamp_;
};

}  // namespace

te_list_entry* te_list_from_chain(te_list_entry* entries, te* chain, int category) {
  te_list_entry* prev = nullptr;
  int n = 0;
  for (te* t = chain; t; t = t->next) {
    fill_entry(&entries[n], t, category, prev);
    prev = &entries[n++];
  }
  return n ? entries : nullptr;
}

te_list_entry* te_list_from_array(te_list_entry* entries, te* array, int count, int category) {
  if (!array) return nullptr;
  te_list_entry* prev = nullptr;
  for (int i = 0; i < count; ++i) {
    fill_entry(&entries[i], &array[i], category, prev);
    prev = &entries[i];
  }
  return count > 0 ? entries : nullptr;
}

int te_is_transposition(const te* c, const te* last, const te* previous, int with_ply_rule) {
  if (absent(last) || absent(previous)) return 0;
  if (!reversible(last)) return 0;
  // The opponent moved back where it came from after our drop: do not undo ours.
  if (is_drop_move(previous) && last->his_koma == 0 && is_board_move(c) &&
      c->from_x == previous->to_x && c->from_y == previous->to_y && lands_on(c, last->from_x, last->from_y))
    return 1;
  // The opponent took our dropped piece with a piece that can step back: no drop on its origin.
  if (is_drop_move(previous) && lands_on(last, previous->to_x, previous->to_y) && is_drop_move(c) &&
      lands_on(c, last->from_x, last->from_y))
    return 1;
  // The opponent took our moved piece: no drop of the same piece where it stood.
  if (is_drop_move(c) && c->my_koma == previous->my_koma && previous->his_koma == 0 &&
      lands_on(last, previous->to_x, previous->to_y) && lands_on(c, previous->from_x, previous->from_y))
    return 1;
  // Two quiet moves there and back again.
  if (with_ply_rule && is_board_move(c) && is_board_move(previous) && c->from_x == previous->to_x &&
      c->from_y == previous->to_y && lands_on(c, previous->from_x, previous->from_y) && quiet(c) &&
      quiet(previous) && quiet(last))
    return 1;
  return 0;
}

int te_list_filtered(te_list_entry* entries, te* chain, int category, const packed_te* searched_words,
                     int searched_count, const te* last, const te* previous, int ply, int capacity) {
  const searched_set searched(searched_words, searched_count);
  const int with_ply_rule = ply >= 2;
  te_list_entry* prev = nullptr;
  int n = 0;
  for (te* t = chain; t && n < capacity; t = t->next) {
    if (te_is_transposition(t, last, previous, with_ply_rule)) continue;
    if (searched.contains(pack_te(t))) continue;
    fill_entry(&entries[n], t, category, prev);
    prev = &entries[n++];
  }
  return n;
}
