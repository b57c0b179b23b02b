// Node list operations: next evasion, removal, twins and revival.
#include "tsume/ntsume/ntsume_lists.h"

#include "tsume/ntsume/ntsume_segments.h"
#include "tsume/ntsume/ntsume_table.h"

// Edits one node's doubly linked move list and keeps its segment heads and counts in step. A walk
// over the evasions steps with ntsume_next_te, and a settled move leaves through one of the two
// remove functions. These first bring a promoting move's deferred twin back through the restore
// functions, so that the twin is still searched. The link primitives touch no counts, so their
// callers adjust them. The revival walk applies the same restoring to the checks along the current
// path.
void ntsume_unlink(ntsume_node* n, te* t) {
  if (t->prev) t->prev->next = t->next;
  if (t->next) t->next->prev = t->prev;
  // A head that pointed at t falls through to what followed it; t keeps its
  // own links so that a walk can step on from it.
  for (te*& head : n->head)
    if (head == t) head = t->next;
}

// No head is touched, so t joins the segment that at stands in.
void ntsume_insert_after(te* at, te* t) {
  t->prev = at;
  t->next = at->next;
  if (at->next) at->next->prev = t;
  at->next = t;
}

void ntsume_insert_before(ntsume_node* n, te* at, te* t) {
  t->next = at;
  t->prev = at->prev;
  if (at->prev) at->prev->next = t;
  at->prev = t;
  if (n->head[HEAD_FIRST] == at) n->head[HEAD_FIRST] = t;
}

bool ntsume_same_from_to(const te* a, const te* b) {
  if (a->from_x != b->from_x || a->to_x != b->to_x || a->to_y != b->to_y) return false;
  // For a drop from_y is not compared: two drops onto one square match once from_x agrees.
  return is_drop(*a) || a->from_y == b->from_y ? 1 : 0;
}

namespace {

bool mated_after(const ntsume_node* n, const te* t) {
  std::uint32_t pn, dn;
  int flag;
  // A position the table does not hold counts as not mated, and so does one stored with
  // NTSUME_PAWN_MATE.
  return ntsume_hash_probe(ntsume_key_after(n->key, t), &pn, &dn, &flag) != PROBE_NONE && dn == NTSUME_INF;
}

int aigoma_total(const ntsume_node* n) { return n->aigoma_drop[0] + n->aigoma_move[0]; }

// The count decides, because without interpositions the head points at the first deferred move.
te* aigoma_head(const ntsume_node* n) { return aigoma_total(n) > 0 ? n->head[HEAD_AIGOMA] : nullptr; }

te* active_or_null(te* t) { return t && and_segment_of(*t) != and_segment::deferred ? t : nullptr; }

te* find_deferred_twin(ntsume_node* n, const te* t) {
  for (te* d = n->head[HEAD_DEFERRED]; d; d = d->next)
    if (is_deferred_twin(*d) && ntsume_same_from_to(d, t)) return d;
  return nullptr;
}

// Unlinks the twin from the deferred segment and puts it right after t.
void move_twin_after(ntsume_node* n, te* t, te* twin) {
  ntsume_unlink(n, twin);
  ntsume_insert_after(t, twin);
  --n->deferred_count;
}

}  // namespace

te* ntsume_next_te(ntsume_node* n, te* t) {
  switch (and_segment_of(*t)) {
    case and_segment::king:
      if (t->next && and_segment_of(*t->next) == and_segment::king) return t->next;
      return aigoma_head(n);
    case and_segment::capture:
      // The head is returned, not t->next, so a mated t must be unlinked first or it could come
      // straight back. With no capture left, the head has fallen through to the next segment.
      if (mated_after(n, t)) return active_or_null(n->head[HEAD_FIRST]);
      if (n->second_count > 0) return n->head[HEAD_SECOND];
      return aigoma_head(n);
    case and_segment::aigoma:
      return mated_after(n, t) ? aigoma_head(n) : nullptr;
    case and_segment::deferred:
      break;
  }
  return nullptr;
}

void ntsume_restore_narazu_or(ntsume_node* n, te* t) {
  te* twin = find_deferred_twin(n, t);
  t->te_flags &= ~TE_FLAG_TWIN;
  if (!twin) return;
  move_twin_after(n, t, twin);
  twin->te_flags &= ~TE_FLAG_TWIN;
  if (or_segment_of(*twin) == or_segment::distant) ++n->second_count;
  else ++n->first_count;
  ++n->search_count;
}

void ntsume_restore_narazu_and(ntsume_node* n, te* t) {
  te* twin = find_deferred_twin(n, t);
  t->te_flags &= ~TE_FLAG_TWIN;
  if (!twin) return;
  move_twin_after(n, t, twin);
  // The twin takes over all of t's flags. search_count stays, since t's group is already counted.
  twin->te_flags = t->te_flags;
  if (is_aigoma(*twin)) {
    int i = aigoma_distance(*twin);
    ++n->aigoma_move[i];
    ++n->aigoma_move[0];
  } else {
    ++n->first_count;
  }
}

void ntsume_remove_or_te(ntsume_node* n, te* t) {
  // The twin must come back before the unlink: t keeps its next link, so a walk stepping on from t
  // reaches the twin.
  if (is_promoting_twin(*t)) ntsume_restore_narazu_or(n, t);
  ntsume_unlink(n, t);
  --n->move_count;
  switch (or_segment_of(*t)) {
    case or_segment::main:
      --n->first_count;
      --n->search_count;
      break;
    case or_segment::distant:
      --n->second_count;
      --n->search_count;
      break;
    case or_segment::deferred:
      --n->deferred_count;
      break;
  }
}

void ntsume_remove_and_te(ntsume_node* n, te* t) {
  if (is_promoting_twin(*t)) ntsume_restore_narazu_and(n, t);
  ntsume_unlink(n, t);
  --n->move_count;
  switch (and_segment_of(*t)) {
    case and_segment::king:
      --n->second_count;
      --n->search_count;
      break;
    case and_segment::capture:
      // Captures count as one group: going from 2 to 1 leaves search_count alone, and only 1 to 0
      // lowers it.
      if (--n->first_count == 0) --n->search_count;
      break;
    case and_segment::aigoma: {
      int* counts = is_aigoma_drop(*t) ? n->aigoma_drop : n->aigoma_move;
      --counts[aigoma_distance(*t)];
      --counts[0];
      if (aigoma_total(n) == 0) {
        --n->search_count;
        n->aigoma_flag = 0;
      }
      break;
    }
    case and_segment::deferred:
      --n->deferred_count;
      break;
  }
}

void ntsume_revive_narazu(int ply) {
  // A mate found at the root passes ply -2, and the loop then does nothing.
  for (int q = 0; q <= ply; q += 2) {
    ntsume_node& attacker = ntsume_node_at(q);
    ntsume_node& reached = ntsume_node_at(q + 1);
    te* check = reached.prev_te;
    if (!check) continue;
    if (is_promoting_twin(*check)) ntsume_restore_narazu_or(&attacker, check);
    if ((check->my_koma & PIECE_MASK) == FU) ntsume_hash_mark(reached.key);
  }
}
