// Thinning and reordering of the root list: the game's own back-and-forth
// moves, the rule pruning before each iteration with the count cut of deep
// iterations, and lance drops tried from farther back first.
#include <algorithm>

#include "engine/te.h"
#include "search/pruning.h"

namespace {
constexpr std::int32_t ALL = MAX_LEGAL_MOVES;
}  // namespace

const std::int32_t root_keep_table[16][2] = {
    {ALL, 0}, {ALL, 0}, {ALL, 0}, {ALL, 0}, {ALL, 0}, {ALL, ALL}, {ALL, ALL}, {ALL, 0},
    {ALL, 0}, {ALL, 0}, {ALL, 0}, {5, 0},   {5, 0},   {5, 0},     {5, 0},     {5, 0},
};

int prune_root_list(const kyokumen* k, te_list_entry* root, int iter_depth) {
  if (!root) return 0;
  prune_list_entries(k, root->next, iter_depth);
  int count = 0;
  for (const te_list_entry* e = root; e; e = e->next) ++count;
  const std::int32_t* row = root_keep_table[std::clamp(iter_depth, 0, 15)];
  const int limit = row[0] + (count > row[0] ? row[1] : 0);
  if (count <= limit) return count;
  te_list_entry* last = root;
  for (int i = 1; i < limit; ++i) last = last->next;
  last->next = nullptr;
  return limit;
}

te* prune_back_and_forth(te* chain, int* count, const te* last, const te* before) {
  if (!chain || !last || !before) return chain;
  te* head = chain;
  for (te* t = chain; t; t = t->next) {
    if (t->from_x == TE_PASS_X || !te_is_transposition(t, last, before, 1)) continue;
    head = unlink_te(t, head);
    --*count;
  }
  return head;
}

namespace {

bool is_lance_drop(const te* t) { return t->from_x == TE_DROP_X && (t->my_koma & KIND_MASK) == KY; }

// The rank of the last empty square behind (x, y) before the first piece on
// the file; y itself when the square just behind is not empty.
int farthest_empty_behind(const kyokumen* k, int x, int y, int back) {
  int ry = y;
  while (k->ban[x][ry + back] == KOMA_ID_EMPTY) ry += back;
  return ry;
}

void insert_after(te_list_entry* e, te_list_entry* anchor) {
  e->prev = anchor;
  e->next = anchor->next;
  if (e->next) e->next->prev = e;
  anchor->next = e;
}

}  // namespace

te_list_entry* reorder_root_lance_te(const kyokumen* k, te_list_entry* first) {
  const int s = k->teban;
  const int f = forward_dy[s];
  const int back = -f;
  te_list_entry* head = first;
  for (te_list_entry* e = first; e;) {
    const te* t = e->te;
    te_list_entry* following = e->next;
    if (is_lance_drop(t)) {
      const koma_id ahead = k->ban[t->to_x][t->to_y + f];
      const bool blocked = ahead >= KOMA_ID_WALL || (ahead != KOMA_ID_EMPTY && owned_by(k->koma[ahead].code, 1 - s));
      const int limit = blocked ? farthest_empty_behind(k, t->to_x, t->to_y, back) : t->to_y;
      te_list_entry* last_farther = nullptr;
      if (limit != t->to_y) {
        for (te_list_entry* later = e->next; later; later = later->next) {
          const te* u = later->te;
          const int behind = (u->to_y - t->to_y) * back;  // > 0: farther back than this drop
          if (is_lance_drop(u) && u->to_x == t->to_x && behind > 0 && (u->to_y - limit) * back <= 0)
            last_farther = later;
        }
      }
      if (last_farther) {
        head = unlink_entry(e, head);
        insert_after(e, last_farther);
        following = e->next;
      }
    }
    e = following;
  }
  return head;
}
