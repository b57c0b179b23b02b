// The search path's repetition table.
#include "tsume/ntsume/ntsume_path.h"

namespace {

// King squares give indexes from 11 to 99 (file 5, rank 1 gives 51), and index 0 collects
// positions whose king is off the board, so 100 heads cover every case.
constexpr int CHAIN_COUNT = 100;

ntsume_path_entry entries[NTSUME_PLY_COUNT + 1];
ntsume_path_entry* chains[CHAIN_COUNT];

// 10 * file + rank of the defender's king (0 when it is not on the board).
int king_chain() {
  const koma_record& king = ntsume_state.pos.koma[tsume_defender];
  return on_board(king.x, king.y) ? 10 * king.x + king.y : 0;
}

}  // namespace

void ntsume_path_push(const ntsume_node* n) {
  // The entry belongs to the ply, so a ply must be popped before it is pushed again, or the link
  // to the older entries is overwritten.
  ntsume_path_entry& e = entries[n->ply];
  e.key0 = n->key.key0;
  e.key1 = n->key.key1;
  e.key2 = n->key.key2;
  e.chain = king_chain();
  e.next = chains[e.chain];
  chains[e.chain] = &e;
}

void ntsume_path_pop(const ntsume_node* n) {
  ntsume_path_entry& e = entries[n->ply];
  // The stored chain is used, not the king's present square. Pops must come in the reverse order
  // of pushes, because the head simply falls back to e.next.
  chains[e.chain] = e.next;
}

bool ntsume_path_find(const tsume_key& key) {
  ntsume_path_entry* head = chains[king_chain()];
  if (!head) return false;
  for (ntsume_path_entry* e = head->next; e; e = e->next)
    if (e->key1 == key.key1 && e->key2 == key.key2) return true;
  return false;
}

bool ntsume_path_empty() {
  for (ntsume_path_entry* c : chains)
    if (c) return false;
  return true;
}
