// ktsume's node search: one proof-number node of either kind, searched
// depth-first below one threshold. Attacker nodes take the smallest proof
// number of their checks and the sum of their disproof numbers; defender
// nodes the sum of their evasions' proof numbers (drop interpositions counted
// once) and the smallest disproof number. A drop interposition is answered
// first by the capture with the piece handed back (ktsume_aigoma_search).
#include <algorithm>

#include "engine/do_te.h"
#include "engine/gen_oute_nige.h"
#include "tsume/ktsume/ktsume_search.h"
#include "tsume/common/tsume_path_prune.h"

namespace {

// What a node's move generation and child pass leave for its loop.
struct node_lists {
  te* moves;
  ktsume_child* children;
  int* order;
  int count = 0;        // generated moves
  int listed = 0;       // entries of the order list
  int best_pn = 0;      // attacker: minimum pn; defender: sum pn
  int best_dn = 0;      // attacker: sum dn; defender: minimum dn
  int max_drop_pn = 0;  // defender: the largest pn among drops
};

const te* last_move(const ktsume_node* n) { return n->plies ? ktsume_state.run->path[n->plies - 1] : nullptr; }

bool attacker_pawn_drop(const te* t) { return ktsume_is_pawn_drop(t, ktsume_state.ktsume_attacker); }

// Inserts child i into the order list before the first entry that does not come before it.
template <typename Before>
void insert_ordered(node_lists* l, int i, Before before) {
  // Ties stop the scan, so a child inserted later goes in front of earlier ones with equal values.
  int at = 0;
  while (at < l->listed && before(l->order[at], i)) ++at;
  std::copy_backward(l->order + at, l->order + l->listed, l->order + l->listed + 1);
  l->order[at] = i;
  ++l->listed;
}

// The check nearest to a proof comes first, then the one with the lower dn, then the lower class:
// with equal numbers a capture (-1) goes ahead of a ranging drop from four squares away (4).
void ktsume_insert_or_child(node_lists* l, int i) {
  const ktsume_child* c = l->children;
  insert_ordered(l, i, [c](int a, int b) {
    if (c[a].pn != c[b].pn) return c[a].pn < c[b].pn;
    if (c[a].dn != c[b].dn) return c[a].dn < c[b].dn;
    return c[a].cls < c[b].cls;
  });
}

// Near evasions (class 0 or below) come first, the lowest dn leading. The rest follow by class, so
// drops close to the king come before distant ones, and within a class the order turns round:
// highest dn first. Classes 3, 0 and 1 are listed as 0, 1, 3.
void ktsume_insert_and_child(node_lists* l, int i) {
  const ktsume_child* c = l->children;
  insert_ordered(l, i, [c](int a, int b) {
    bool near_a = c[a].cls <= 0;
    bool near_b = c[b].cls <= 0;
    if (near_a != near_b) return near_a;
    if (near_a) {
      if (c[a].dn != c[b].dn) return c[a].dn < c[b].dn;
      return c[a].pn < c[b].pn;
    }
    if (c[a].cls != c[b].cls) return c[a].cls < c[b].cls;
    if (c[a].dn != c[b].dn) return c[a].dn > c[b].dn;
    return c[a].pn > c[b].pn;
  });
}

bool far_slider_drop(const te* t, const ktsume_child& c) {
  int kind = t->my_koma & KIND_MASK;
  return is_drop(*t) && c.cls >= 2 && (kind == HI || kind == KA || kind == KY);
}

// Minimum pn and summed dn over the active checks, far slider drops counted
// by the largest dn per kind.
void ktsume_or_numbers(node_lists* l) {
  // With no active check these starting values stand: pn infinite and dn 0, which is a disproof.
  int min_pn = KTSUME_INFINITE;
  int sum_dn = 0;
  int far_dn[8] = {};
  for (int i = 0; i < l->count; ++i) {
    const ktsume_child& c = l->children[i];
    if (!c.active) continue;
    min_pn = std::min(min_pn, c.pn);
    if (far_slider_drop(&l->moves[i], c)) {
      int kind = l->moves[i].my_koma & KIND_MASK;
      // Ranging drops of one kind from different distances are much the same check, so their dn is
      // not added up. HI drops with dn 3, 5 and 4 beside another check with dn 2 give 5 + 2 = 7,
      // not 14.
      far_dn[kind] = std::max(far_dn[kind], c.dn);
    } else {
      sum_dn = ktsume_cap(sum_dn + c.dn, KTSUME_INFINITE);
    }
  }
  sum_dn += far_dn[HI] + far_dn[KA] + far_dn[KY];
  l->best_pn = min_pn;
  l->best_dn = ktsume_cap(sum_dn, min_pn);
}

// Every child's key, and their table look-ups started together so that the
// memory reads overlap.
void prepare_child_keys(const ktsume_node* n, node_lists* l) {
  for (int i = 0; i < l->count; ++i) {
    tsume_key& key = l->children[i].key;
    key = *n->key;
    ktsume_key_do(&key, &l->moves[i]);
    ktsume_hash_prefetch_list(key);
  }
  for (int i = 0; i < l->count; ++i) ktsume_hash_prefetch_entry(l->children[i].key);
}

// Proves the node by check i alone.
void proven_by(node_lists* l, int i) {
  l->children[i].pn = 0;
  l->children[i].dn = KTSUME_INFINITE;
  l->order[0] = i;
  l->listed = 1;
  l->best_pn = 0;
  l->best_dn = KTSUME_INFINITE;
}

// Looks at check i's child: true when the check proves the node.
bool look_at_check(kyokumen* k, node_lists* l, int i, bool pretest, int* mark) {
  te* c = &l->moves[i];
  ktsume_child& child = l->children[i];
  ktsume_probe_result p;
  int found = ktsume_hash_probe(child.key, &p);
  *mark |= p.mark;
  child.pn = p.pn;
  child.dn = p.dn;
  bool pawn = attacker_pawn_drop(c);
  if (p.pn == 0) {
    // The table records that the defender is mated with no evasion; whether that counts depends on
    // the move that led here. Mate by a pawn drop is illegal, so this check gets the numbers of a
    // disproof while the table entry stays as it is.
    if (!(p.proven_without_move && pawn)) return true;
    *mark = 1;
    child.pn = KTSUME_INFINITE;
    child.dn = 0;
    return false;
  }
  if (p.dn == 0) return false;
  if (found == KTSUME_PROBE_EXACT || !pretest || ktsume_drop_escape_checks(k, c)) return false;
  do_te(k, c, 0);
  bool mated = !has_oute_nige(k);
  undo_te(k, c, 0);
  if (!mated) return false;
  // Stored as a mate even after a pawn drop, because the same position reached by another move is
  // a real mate; the last argument tells the two cases apart.
  ktsume_hash_store(child.key, 0, KTSUME_INFINITE, nullptr, pawn);
  if (!pawn) return true;
  *mark = 1;
  child.pn = KTSUME_INFINITE;
  child.dn = 0;
  return false;
}

void ktsume_or_children(kyokumen* k, const ktsume_node* n, node_lists* l, int with_narazu, int threshold,
                        int* mark) {
  bool pretest = ktsume_ichite_pretest(k);
  const te* d = n->plies > 1 ? ktsume_state.run->path[n->plies - 1] : nullptr;
  const te* a = n->plies > 1 ? ktsume_state.run->path[n->plies - 2] : nullptr;
  bool check_path = a && side_of(a->my_koma) == ktsume_state.ktsume_attacker;
  prepare_child_keys(n, l);
  for (int i = 0; i < l->count; ++i) {
    te* c = &l->moves[i];
    ktsume_child& child = l->children[i];
    child.cls = ktsume_slider_distance(k, c);
    child.active = 0;
    // The child's pn and dn stay unset here, which is why ktsume_or_numbers and the listing below
    // test active first.
    if (!with_narazu && ktsume_is_narazu_te(c, ktsume_state.ktsume_attacker)) continue;
    if (check_path && tsume_pruned_by_path(a, d, c)) {
      child.pn = KTSUME_INFINITE;
      child.dn = 0;
      continue;
    }
    child.active = 1;
    if (look_at_check(k, l, i, pretest, mark)) {
      proven_by(l, i);
      return;
    }
  }
  ktsume_or_numbers(l);
  l->listed = 0;
  // Checks that already reach the threshold are left out: at threshold 10, children with pn 3, 9
  // and 12 give a list of the first two. If the best itself is 12 it is still listed, though
  // search_or then returns without trying it.
  int bound = std::max(threshold - 1, l->best_pn);
  for (int i = 0; i < l->count; ++i)
    if (l->children[i].active && l->children[i].pn <= bound) ktsume_insert_or_child(l, i);
}

// Summed pn (drops counted once by their largest pn) and minimum dn over the listed evasions.
void ktsume_and_numbers(node_lists* l) {
  int sum_pn = 0;
  int max_drop = 0;
  // An empty list, where each evasion is proven, leaves pn 0 and dn infinite, so the node is
  // proven.
  int min_dn = KTSUME_INFINITE;
  for (int j = 0; j < l->listed; ++j) {
    int i = l->order[j];
    const ktsume_child& c = l->children[i];
    min_dn = std::min(min_dn, c.dn);
    // Drop interpositions tend to be answered alike, so they add just their largest pn: moves with
    // 2 and 3 and drops with 4 and 6 give 2 + 3 + 6 = 11.
    if (is_drop(l->moves[i])) max_drop = std::max(max_drop, c.pn);
    else sum_pn = ktsume_cap(sum_pn + c.pn, KTSUME_INFINITE);
  }
  l->max_drop_pn = max_drop;
  l->best_dn = min_dn;
  l->best_pn = ktsume_cap(sum_pn + max_drop, min_dn);
}

void ktsume_and_children(kyokumen* k, const ktsume_node* n, node_lists* l, int* mark) {
  l->listed = 0;
  prepare_child_keys(n, l);
  for (int i = 0; i < l->count; ++i) {
    te* e = &l->moves[i];
    ktsume_child& child = l->children[i];
    child.cls = ktsume_te_class(k, e);
    child.active = 1;
    ktsume_probe_result p;
    ktsume_hash_probe(child.key, &p);
    *mark |= p.mark;
    child.pn = p.pn;
    child.dn = p.dn;
    // Proven evasions take no further part: only the open ones are listed.
    if (child.pn != 0) ktsume_insert_and_child(l, i);
  }
  ktsume_and_numbers(l);
}

// Makes move c of the node's list and points the node at c's child.
void enter_child(kyokumen* k, ktsume_node* n, node_lists* l, int c) {
  do_te(k, &l->moves[c], 0);
  ktsume_state.run->path[n->plies] = &l->moves[c];
  n->key = &l->children[c].key;
  n->plies += 1;
  // The whole list is stepped over, so the child cannot overwrite its siblings' moves, keys and
  // order, which are still needed after it returns.
  n->stack_base += l->count;
}

void leave_child(kyokumen* k, ktsume_node* n, node_lists* l, int c, tsume_key* key) {
  n->plies -= 1;
  n->stack_base -= l->count;
  n->key = key;
  undo_te(k, &l->moves[c], 0);
}

void settle(ktsume_node* n, int pn, int dn, int mark) {
  n->pn = pn;
  n->dn = dn;
  n->mark = mark;
}

// Stores the node's numbers and returns them as the table now holds them.
void store_and_reprobe(ktsume_node* n, int pn, int dn, int mark) {
  ktsume_hash_store(*n->key, pn, dn, nullptr, mark);
  ktsume_probe_result p;
  ktsume_hash_probe(*n->key, &p);
  settle(n, p.pn, p.dn, mark);
}

// The attacker node's loop. Returns with the node's numbers set.
void search_or(kyokumen* k, ktsume_node* n, node_lists* l, int mark) {
  tsume_key* key = n->key;
  // Kept aside because n->pn and n->dn carry the children's numbers from here on.
  const int threshold = n->pn;
  const int entry_dn = n->dn;
  // A pawn-drop mate already known below brings the deferred promotions in from the first pass.
  int with_narazu = mark;
  for (;;) {
    ktsume_or_children(k, n, l, with_narazu, threshold, &mark);
    if (l->best_pn == 0) {
      ktsume_hash_store(*key, 0, KTSUME_INFINITE, &l->moves[l->order[0]], 0);
      return settle(n, 0, KTSUME_INFINITE, 0);
    }
    if (l->best_dn == 0) {
      ktsume_hash_store(*key, KTSUME_INFINITE, 0, nullptr, mark);
      return settle(n, KTSUME_INFINITE, 0, mark);
    }
    if (threshold <= l->best_pn) {
      ktsume_hash_store(*key, l->best_pn, l->best_dn, nullptr, mark);
      return settle(n, l->best_pn, l->best_dn, mark);
    }
    bool raised = false;
    n->depth += 1;
    for (int j = 0; j < l->listed; ++j) {
      int c = l->order[j];
      ktsume_child& child = l->children[c];
      enter_child(k, n, l, c);
      n->pn = child.pn;
      n->dn = child.dn;
      bool aborted = false;
      // The child is searched again with a threshold one above its last result until it is settled
      // or no longer below the node's threshold. Starting from pn 3 under threshold 6, results of
      // 4, 5 and 6 would come from thresholds 4, 5 and 6.
      do {
        n->pn += 1;
        n->mark = 0;
        ktsume_search(k, n);
        if (ktsume_clock_passed()) {
          aborted = true;
          break;
        }
        if (n->mark) raised = true;
      } while (n->pn != 0 && n->dn != 0 && n->pn < threshold);
      child.pn = n->pn;
      child.dn = n->dn;
      leave_child(k, n, l, c, key);
      if (aborted) {
        n->depth -= 1;
        // After a stop the node reports the numbers it was entered with and stores none, since the
        // work below is unfinished.
        return settle(n, threshold, entry_dn, mark);
      }
      if (raised) mark = 1;
      if (child.pn == 0) {
        n->depth -= 1;
        ktsume_hash_store(*key, 0, KTSUME_INFINITE, &l->moves[c], 0);
        return settle(n, 0, KTSUME_INFINITE, 0);
      }
    }
    n->depth -= 1;
    // Not promoting mainly helps to avoid mating with a pawn drop. The list is therefore gone
    // through again when such a mate was met below, these checks were left out before, and there
    // are some.
    if (with_narazu || !raised || !ktsume_has_narazu_te(l->moves, l->count)) {
      ktsume_or_numbers(l);
      return store_and_reprobe(n, l->best_pn, l->best_dn, mark);
    }
    with_narazu = 1;
  }
}

// The defender node's loop.
void search_and(kyokumen* k, ktsume_node* n, node_lists* l, int mark) {
  tsume_key* key = n->key;
  const int threshold = n->pn;
  const int entry_dn = n->dn;
  ktsume_and_children(k, n, l, &mark);
  if (l->best_dn == 0) {
    ktsume_hash_store(*key, KTSUME_INFINITE, 0, nullptr, mark);
    return settle(n, KTSUME_INFINITE, 0, mark);
  }
  if (l->best_pn == 0) {
    ktsume_hash_store(*key, 0, KTSUME_INFINITE, &l->moves[0], 0);
    return settle(n, 0, KTSUME_INFINITE, 0);
  }
  if (threshold <= l->best_pn) {
    ktsume_hash_store(*key, l->best_pn, l->best_dn, nullptr, mark);
    return settle(n, l->best_pn, l->best_dn, mark);
  }
  // What the threshold leaves above the open evasions' sum. Each evasion adds its own share when
  // its turn comes: with threshold 10 and evasions at 2 and 5, the first may rise to 3 + 2 = 5,
  // and once it is proven the second may use the full 10.
  int budget = threshold - l->best_pn;
  bool drop_seen = false;
  for (int j = 0; j < l->listed; ++j) {
    int c = l->order[j];
    ktsume_child& child = l->children[c];
    bool drop = is_drop(l->moves[c]);
    if (drop) {
      // Drops were counted once in the sum, so their share is given back once and later drops use
      // the same budget.
      if (!drop_seen) budget += l->max_drop_pn;
      drop_seen = true;
      // An earlier drop's hand-back search may have proven this one too.
      if (child.pn == 0) continue;
    } else {
      budget += child.pn;
    }
    enter_child(k, n, l, c);
    bool aborted = false;
    for (int t = child.pn + 1; t <= budget; t = n->pn + 1) {
      n->pn = t;
      n->dn = child.dn;
      n->mark = 0;
      if (drop) ktsume_aigoma_search(k, n, l->moves, l->children, c, l->count);
      else ktsume_search(k, n);
      if (ktsume_clock_passed()) aborted = true;
      mark |= n->mark;
      child.pn = n->pn;
      child.dn = n->dn;
      if (aborted || n->pn == 0 || n->dn == 0) break;
    }
    leave_child(k, n, l, c, key);
    if (aborted) return settle(n, threshold, entry_dn, mark);
    if (child.dn == 0) {
      ktsume_hash_store(*key, KTSUME_INFINITE, 0, &l->moves[c], mark);
      return settle(n, KTSUME_INFINITE, 0, mark);
    }
    // An evasion left unproven has used up its budget, so the node's sum has reached the threshold
    // and the rest need no look.
    if (child.pn != 0) break;
  }
  ktsume_and_numbers(l);
  if (l->best_pn == 0) {
    ktsume_hash_store(*key, 0, KTSUME_INFINITE, &l->moves[0], 0);
    return settle(n, 0, KTSUME_INFINITE, 0);
  }
  store_and_reprobe(n, l->best_pn, l->best_dn, mark);
}

// Room for a node's moves at the stack base: the generators' whole capacity
// must fit, so that no list is cut short.
int room_at(int stack_base) { return std::min(TE_LIST_CAPACITY, KTSUME_STACK_SIZE - stack_base); }

}  // namespace

// Keeps a large open sum from reading as a settled node: 30,000 + 5,000 with the other number at
// 12 gives 32,764.
int ktsume_cap(int sum, int other) {
  if (sum >= KTSUME_INFINITE) return other == 0 ? KTSUME_INFINITE : KTSUME_SUM_CAP;
  return std::min(sum, KTSUME_SUM_CAP);
}

void ktsume_search(kyokumen* k, ktsume_node* n) {
  // Returning with n untouched leaves the threshold as the proof number, so the caller sees it
  // reached and its raising loop comes to an end.
  if (n->depth >= KTSUME_MAX_DEPTH || n->plies >= KTSUME_MAX_PLIES) return;
  if (ktsume_clock_passed()) return;
  if (n->stack_base >= KTSUME_STACK_LIMIT || room_at(n->stack_base) < TE_LIST_CAPACITY) return;
  ktsume_probe_result p;
  ktsume_hash_probe(*n->key, &p);
  int mark = p.mark | n->mark;
  const te* last = last_move(n);
  if (p.pn == 0) {
    if (attacker_pawn_drop(last) && p.proven_without_move) return settle(n, KTSUME_INFINITE, 0, 1);
    n->pn = p.pn;
    n->dn = p.dn;
    return;
  }
  if (p.dn == 0 || p.pn >= n->pn) return settle(n, p.pn, p.dn, mark);
  node_lists l{&ktsume_state.run->moves[n->stack_base], &ktsume_state.run->children[n->stack_base],
               &ktsume_state.run->order[n->stack_base]};
  bool attacker = k->teban == ktsume_state.ktsume_attacker;
  if (attacker) {
    l.count = ktsume_gen_oute(k, l.moves, TE_LIST_CAPACITY);
  } else {
    gen_oute_nige(k, &l.count, l.moves, TE_LIST_CAPACITY);
  }
  if (l.count == 0) {
    if (attacker) {
      ktsume_hash_store(*n->key, KTSUME_INFINITE, 0, nullptr, 0);
      return settle(n, KTSUME_INFINITE, 0, 0);
    }
    if (attacker_pawn_drop(last)) {
      // The position is stored as a mate with the mark set, but the caller gets a disproof,
      // because this time a pawn drop led to it.
      ktsume_hash_store(*n->key, 0, KTSUME_INFINITE, nullptr, 1);
      return settle(n, KTSUME_INFINITE, 0, 1);
    }
    ktsume_hash_store(*n->key, 0, KTSUME_INFINITE, nullptr, 0);
    return settle(n, 0, KTSUME_INFINITE, 0);
  }
  // Stored before going deeper, so that a repeat of this position further down finds this
  // threshold and, where its own is no higher, returns at the test above without circling.
  ktsume_hash_store(*n->key, n->pn, n->dn, nullptr, mark);
  if (attacker) search_or(k, n, &l, mark);
  else search_and(k, n, &l, mark);
}

void ktsume_aigoma_search(kyokumen* k, ktsume_node* n, te* parent_moves, ktsume_child* parent_children, int drop,
                          int parent_count) {
  const te* d = &parent_moves[drop];
  if (n->stack_base >= KTSUME_STACK_LIMIT || room_at(n->stack_base) < TE_LIST_CAPACITY)
    return ktsume_search(k, n);
  te* moves = &ktsume_state.run->moves[n->stack_base];
  ktsume_child* children = &ktsume_state.run->children[n->stack_base];
  int* captures = &ktsume_state.run->order[n->stack_base];
  int total = 0;
  int found = ktsume_gen_oute_to_square(k, moves, TE_LIST_CAPACITY, captures, d, &total);
  tsume_key* key = n->key;
  for (int j = 0; j < found; ++j) {
    int c = captures[j];
    children[c].key = *key;
    ktsume_key_do_handback(&children[c].key, &moves[c]);
    ktsume_probe_result p;
    ktsume_hash_probe(children[c].key, &p);
    children[c].pn = p.pn;
    children[c].dn = p.dn;
    if (p.pn == 0) {
      // The attacker mates even with the captured piece returned to the defender, so the mate is
      // taken to hold when the piece is kept. It is therefore stored under the node's real key.
      ktsume_hash_store(*key, 0, KTSUME_INFINITE, &moves[c], n->mark);
      return settle(n, 0, KTSUME_INFINITE, n->mark);
    }
  }
  const int threshold = n->pn;
  const int dn = n->dn;
  for (int j = 0; j < found; ++j) {
    int c = captures[j];
    if (children[c].pn > threshold || children[c].pn >= KTSUME_INFINITE) continue;
    n->pn = children[c].pn + 1;
    n->dn = children[c].dn;
    ktsume_do_te_handback(k, &moves[c], d);
    ktsume_state.run->path[n->plies] = &moves[c];
    n->key = &children[c].key;
    n->plies += 1;
    // Steps by total, not found, because the captures may lie anywhere among the other checks in
    // the list.
    n->stack_base += total;
    ktsume_search(k, n);
    n->plies -= 1;
    n->stack_base -= total;
    n->key = key;
    ktsume_undo_te_handback(k, &moves[c], d);
    if (ktsume_clock_passed()) return settle(n, threshold, dn, n->mark);
    if (n->pn == 0) {
      ktsume_hash_store(*key, 0, KTSUME_INFINITE, &moves[c], 0);
      // Once the piece is handed back, the position after the capture is the same whichever piece
      // was dropped, so the proof covers the other drops on this square. search_and skips them by
      // their pn of 0.
      for (int i = 0; i < parent_count; ++i) {
        const te& other = parent_moves[i];
        if (i != drop && is_drop(other) && other.to_x == d->to_x && other.to_y == d->to_y) {
          parent_children[i].pn = 0;
          parent_children[i].dn = KTSUME_INFINITE;
        }
      }
      return settle(n, 0, KTSUME_INFINITE, 0);
    }
  }
  // No capture proved the drop, so the node is searched as an ordinary one; that call uses the
  // same stack base and overwrites this list.
  n->pn = threshold;
  n->dn = dn;
  ktsume_search(k, n);
}
