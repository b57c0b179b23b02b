// Reading and extending the change list of the last tracked move.
#include "search/tactics/marked_squares.h"

#include "engine/kyokumen.h"

// search_ply is already one past the last move made. At search_ply 0 this gives -1, and every
// caller must test for that before indexing the per-ply arrays.
int marked_ply() {
  const int ply = search_ply - 1;
  return ply >= 0 && ply < KIKI_CHANGE_PLIES ? ply : -1;
}

bool is_marked(int x, int y) {
  const int ply = marked_ply();
  if (ply < 0 || !on_board(x, y)) return false;
  for (const kiki_change* c = kiki_change_head[ply]; c; c = c->next)
    if (c->x == x && c->y == y) return true;
  return false;
}

void append_marked(int x, int y) {
  const int ply = marked_ply();
  if (ply < 0 || !on_board(x, y)) return;
  // One walk finds both a duplicate, which ends the call, and the tail to link behind.
  kiki_change* tail = nullptr;
  for (kiki_change* c = kiki_change_head[ply]; c; c = c->next) {
    if (c->x == x && c->y == y) return;
    tail = c;
  }
  // Each square has its own slot in the ply's pool, so nothing is allocated. Only the links are
  // written here.
  kiki_change* record = &kiki_change_pool[ply][square_index(x, y)];
  record->next = nullptr;
  record->prev = tail;
  if (tail)
    tail->next = record;
  else
    kiki_change_head[ply] = record;
  ++kiki_change_count[ply];
}

// Returns the square's slot whether or not it is linked into the list.
const kiki_change* marked_change(int x, int y) {
  const int ply = marked_ply();
  if (ply < 0 || !on_board(x, y)) return nullptr;
  return &kiki_change_pool[ply][square_index(x, y)];
}
