// Futile interpositions and the sibling, twin and similar-check re-tests.
#include "tsume/ntsume/ntsume_retest.h"

#include "tsume/ntsume/ntsume_gen.h"
#include "tsume/ntsume/ntsume_lists.h"
#include "tsume/ntsume/ntsume_mate1.h"
#include "tsume/ntsume/ntsume_path.h"
#include "tsume/ntsume/ntsume_play.h"
#include "tsume/ntsume/ntsume_replay.h"
#include "tsume/ntsume/ntsume_segments.h"
#include "tsume/ntsume/ntsume_table.h"

namespace {

// Every re-test begins like a node of the search; while the replays are off
// none shows anything.
bool may_retest() { return ntsume_state.replays_enabled && !ntsume_limit_reached(); }

// Holds one light position for the length of a re-test.
class light_scope {
 public:
  // The push can fail, so callers test pushed() before they use the light position, and the
  // destructor pops only what was really pushed.
  light_scope() : pushed_(ntsume_push_light_pos()) {}
  ~light_scope() {
    if (pushed_) ntsume_pop_light_pos();
  }
  // A copy would pop the same light position a second time.
  light_scope(const light_scope&) = delete;
  light_scope& operator=(const light_scope&) = delete;
  bool pushed() const { return pushed_; }

 private:
  bool pushed_;
};

// Moves one piece of kind from one hand to the other on the search position.
void shift_hand(int kind, int from_side, int to_side) {
  // Only the hand counts change here, not the node's key. The caller adjusts the key itself and
  // must make the opposite shift before it takes back the move.
  kyokumen* k = &ntsume_state.pos;
  --k->mochigoma[from_side][kind];
  ++k->mochigoma[to_side][kind];
  if (kind != FU) {
    --k->mochigoma_nonfu[from_side];
    ++k->mochigoma_nonfu[to_side];
  }
}

bool same_square(const te* a, const te* b) { return a->to_x == b->to_x && a->to_y == b->to_y; }

// Stores the drop and the other interposing drops on its square (the count - 1
// that follow it) as mated by the capture, and removes them from the node.
void settle_drops(ntsume_node* n, te* drop, int count, std::uint32_t pn, std::uint32_t dn, const te* capture) {
  // The link is read before the drop is removed, so the walk does not depend on what removal does
  // to it.
  te* next = drop->next;
  ntsume_remove_and_te(n, drop);
  // count includes the drop itself, so a count of 3 visits at most two more. The drop's own
  // position is stored by the callers under child.key, and the walk ends early at the first move
  // that is not an interposing drop on the same square.
  for (int i = 1; i < count && next; ++i) {
    te* s = next;
    if (!is_aigoma_drop(*s) || !same_square(s, drop)) break;
    next = s->next;
    ntsume_hash_store(ntsume_key_after(n->key, s), pn, dn, capture);
    ntsume_remove_and_te(n, s);
  }
}

// Table test of the futile drop: a capture of the dropped piece reaches a
// position already mated with the piece back in the defender's hand.
bool futile_by_table(ntsume_node* n, te* drop, int count, int captures) {
  ntsume_node& child = ntsume_child(*n);
  int kind = drop->my_koma & KIND_MASK;
  te* c = child.head[HEAD_FIRST];
  for (int i = 0; c && i < captures; ++i, c = c->next) {
    // The capture puts the dropped piece in the attacker's hand. Unhanding it in the key gives the
    // position to look up without making a move. Only NTSUME_INF counts as mated, so a pawn-drop
    // mate entry does not pass.
    tsume_key key = ntsume_key_after(child.key, c);
    ntsume_key_unhand(&key, kind);
    std::uint32_t pn, dn;
    int mark;
    if (ntsume_hash_probe(key, &pn, &dn, &mark) && dn == NTSUME_INF) {
      ntsume_hash_store(child.key, pn, NTSUME_INF, c);
      settle_drops(n, drop, count, pn, NTSUME_INF, c);
      return true;
    }
  }
  return false;
}

// Replay test: after the capture, with the dropped piece handed back, the
// position replays the proof of the position before the drop.
bool futile_by_replay(ntsume_node* n, te* drop, int count, int captures) {
  ntsume_node& child = ntsume_child(*n);
  ntsume_node& grandchild = ntsume_node_at(n->ply + 2);
  int kind = drop->my_koma & KIND_MASK;
  // Drop and capture take two plies and leave the same side to move, so the position before the
  // drop serves as the model for the grandchild.
  ntsume_state.ntsume_light_keys[n->ply + 2] = n->key;
  te* c = child.head[HEAD_FIRST];
  for (int i = 0; c && i < captures; ++i, c = c->next) {
    ntsume_play(&child, c);
    ntsume_key_unhand(&grandchild.key, kind);
    shift_hand(kind, tsume_attacker, tsume_defender);
    ntsume_piece_list list;
    // The capturing piece now stands on the interposition square, unlike in the model, so it is
    // listed for the replay to find its checks from there.
    list.ids[list.count++] = c->my_number;
    ntsume_path_push(&grandchild);
    bool shown = ntsume_restricted_or(&grandchild, list, nullptr);
    ntsume_path_pop(&grandchild);
    if (shown) {
      std::uint32_t pn = 1, dn = NTSUME_INF;
      int mark;
      ntsume_hash_probe(grandchild.key, &pn, &dn, &mark);
      ntsume_hash_store(child.key, pn, dn, c);
      settle_drops(n, drop, count, pn, dn, c);
    }
    // Undone in reverse order, hands first and then the capture, and before the return, so success
    // and failure both leave the position after the drop.
    shift_hand(kind, tsume_defender, tsume_attacker);
    ntsume_unplay(c);
    if (shown) return true;
  }
  return false;
}

}  // namespace

int ntsume_group_captures(ntsume_node* n, int piece_id) {
  te* captures[NTSUME_POOL_SIZE];
  int count = 0;
  // The walk stops at the deferred head, so captures among the deferred moves are neither moved
  // nor counted.
  for (te* t = n->head[HEAD_FIRST]; t && t != n->head[HEAD_DEFERRED]; t = t->next)
    if (t->his_Number == piece_id) captures[count++] = t;
  // Last first, each to the front: they end up in their order.
  for (int i = count - 1; i >= 0; --i) {
    te* t = captures[i];
    if (n->head[HEAD_FIRST] == t) continue;
    ntsume_unlink(n, t);
    ntsume_insert_before(n, n->head[HEAD_FIRST], t);
  }
  return count;
}

bool ntsume_futile_aigoma(ntsume_node* n, te* drop) {
  int d = aigoma_distance(*drop);
  // No interposing drop is left at this distance, so there is nothing to test and the caller can
  // skip the move.
  if (n->aigoma_drop[d] == 0) return true;
  // The replay works two plies below n. At NTSUME_PLY_LIMIT - 2, the deepest node let through, the
  // grandchild sits exactly on the limit.
  if (n->ply >= NTSUME_PLY_LIMIT - 1 || !may_retest()) return false;
  // Taken before the test, since settling removes drops from the node while the number is still
  // needed.
  int count = n->aigoma_drop[d];
  // Opened before the drop is played, so the light position stays at the position without the
  // drop, which is the model the replay follows.
  light_scope light;
  if (!light.pushed()) return false;
  ntsume_node& child = ntsume_child(*n);
  ntsume_play(n, drop);
  bool futile = false;
  if (ntsume_prepare_moves(&child) == ntsume_moves::ready) {
    int captures = ntsume_group_captures(&child, drop->my_number);
    futile = futile_by_table(n, drop, count, captures);
    // The table test only looks up keys, so the child goes on the path just for the replay, which
    // searches below it.
    if (!futile && captures > 0) {
      ntsume_path_push(&child);
      futile = futile_by_replay(n, drop, count, captures);
      ntsume_path_pop(&child);
    }
  }
  ntsume_unplay(drop);
  if (futile) ++ntsume_state.counters.futile_drops;
  return futile;
}

bool ntsume_retest_aigoma(ntsume_node* n, te* e, int count) {
  if (count == 0) return true;
  if (!may_retest()) return false;
  light_scope light;
  if (!light.pushed()) return false;
  ntsume_node& child = ntsume_child(*n);
  ntsume_state.ntsume_light_keys[n->ply + 1] = ntsume_key_after(n->key, e);
  // The light position follows e, whose mate is known, while the search position plays each
  // sibling in turn. The replay then compares the two lines from the same ply.
  ntsume_quick_do_te(ntsume_light(), e);
  bool result = true;
  // e is already off the node's list, but its next link still leads to the evasions that followed
  // it.
  te* s = e->next;
  for (int i = 0; i < count && s; ++i) {
    te* next = s->next;
    ntsume_play(n, s);
    // The quick mate test comes first; the replay runs only when it finds nothing.
    bool mated = ntsume_mate1_or(&child, MATE1_GENERATE | MATE1_TABLE | MATE1_TRIAL);
    if (!mated) {
      ntsume_piece_list list;
      // These are the pieces whose places can differ between the two lines: the one that moved in
      // the model and, if it is another, the one that moved in the sibling.
      list.ids[list.count++] = e->my_number;
      if (s->my_number != e->my_number) list.ids[list.count++] = s->my_number;
      ntsume_path_push(&child);
      mated = ntsume_restricted_or(&child, list, s);
      ntsume_path_pop(&child);
    }
    ntsume_unplay(s);
    if (mated) {
      ++ntsume_state.counters.replayed_siblings;
      ntsume_remove_and_te(n, s);
      // Read again after the removal, so the walk goes on from the link as the removal left it.
      next = s->next;
    } else {
      // One failure decides the answer but does not end the loop, so later siblings can still be
      // mated and removed.
      result = false;
    }
    s = next;
  }
  ntsume_quick_undo_te(ntsume_light(), e);
  return result;
}

bool ntsume_retest_next_te(ntsume_node* n, te* e) {
  te* twin = e->next;
  // The next move must have the same from and to squares and not promote; otherwise the twin was
  // not restored here and there is nothing to test.
  if (!twin || !ntsume_same_from_to(twin, e) || twin->naru) return false;
  if (!may_retest()) return false;
  light_scope light;
  if (!light.pushed()) return false;
  ntsume_node& child = ntsume_child(*n);
  ntsume_play(n, twin);
  bool mated = ntsume_mate1_or(&child, MATE1_GENERATE | MATE1_TABLE | MATE1_TRIAL);
  // The light position plays e only when the quick test fails, and takes it back inside this
  // block, so it is balanced on both ways out.
  if (!mated) {
    ntsume_state.ntsume_light_keys[n->ply + 1] = ntsume_key_after(n->key, e);
    ntsume_quick_do_te(ntsume_light(), e);
    ntsume_piece_list list;
    list.ids[list.count++] = e->my_number;
    ntsume_path_push(&child);
    mated = ntsume_restricted_or(&child, list, e);
    ntsume_path_pop(&child);
    ntsume_quick_undo_te(ntsume_light(), e);
  }
  ntsume_unplay(twin);
  if (mated) {
    ++ntsume_state.counters.replayed_siblings;
    ntsume_remove_and_te(n, twin);
  }
  return mated;
}

bool ntsume_retest_captures(ntsume_node* n, te* d) {
  if (!may_retest()) return false;
  ntsume_node& child = ntsume_child(*n);
  tsume_key model_key = ntsume_key_after(n->key, d);
  std::uint32_t pn_d, dn_d;
  int mark;
  // The proof number of the position after d is the yardstick for every similar check, so without
  // a table entry there is nothing to compare with.
  if (!ntsume_hash_probe(model_key, &pn_d, &dn_d, &mark)) return false;
  light_scope light;
  if (!light.pushed()) return false;
  ntsume_state.ntsume_light_keys[n->ply + 1] = model_key;
  ntsume_quick_do_te(ntsume_light(), d);
  int piece = d->my_koma & PIECE_MASK;
  bool diagonal = piece == KA || piece == UM;
  bool result = true;
  // The checks after d, up to the end of the searched part of the list.
  int position = 0;
  // Finds the index of d, because search_count counts from the head. With d at index 2 and
  // search_count 5, only the checks at indexes 3 and 4 are looked at.
  for (te* t = n->head[HEAD_FIRST]; t && t != d; t = t->next) ++position;
  te* s = d->next;
  for (int i = position + 1; s && i < n->search_count; ++i, s = s->next) {
    // The same piece is similar when it lands on a line through d's square. For a bishop on 5,5,
    // both 3,3 (equal difference) and 3,7 (equal sum) qualify; other pieces need the same file or
    // rank.
    bool same_piece = s->my_number == d->my_number &&
                      (diagonal ? (s->to_x + s->to_y == d->to_x + d->to_y || s->to_x - s->to_y == d->to_x - d->to_y)
                                : (s->to_x == d->to_x || s->to_y == d->to_y));
    // Another piece arriving on d's square also counts, provided both are drops or both are board
    // moves.
    bool same_target = same_square(s, d) && is_drop(*s) == is_drop(*d);
    if (!same_piece && !same_target) continue;
    std::uint32_t pn, dn;
    // The table already shows this check at least as hard as d, so it counts as shown without a
    // replay.
    if (ntsume_hash_probe(ntsume_key_after(n->key, s), &pn, &dn, &mark) && pn >= pn_d) continue;
    ntsume_play(n, s);
    ntsume_path_push(&child);
    // A check that is not shown only clears the result; the rest are still replayed, since each
    // one can leave its own result in the table.
    if (!ntsume_restricted_and(&child, true)) result = false;
    ntsume_path_pop(&child);
    ntsume_unplay(s);
  }
  ntsume_quick_undo_te(ntsume_light(), d);
  return result;
}
