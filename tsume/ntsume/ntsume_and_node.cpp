// The defender (AND) node: every evasion must be mated. The evasions are
// taken one group at a time (one capture, every king move, one
// interposition), the first of them searched with the share of the threshold
// the others leave, and after each mated evasion its siblings are re-tested.
#include "tsume/ntsume/ntsume_cache.h"
#include "tsume/ntsume/ntsume_lists.h"
#include "tsume/ntsume/ntsume_mate1.h"
#include "tsume/ntsume/ntsume_nodes.h"
#include "tsume/ntsume/ntsume_play.h"
#include "tsume/ntsume/ntsume_retest.h"
#include "tsume/ntsume/ntsume_segments.h"

namespace {

// What the scan of the evasion groups found.
struct evasion_scan {
  bool refuted = false;  // an evasion is stored as not mated: the node is stored as disproven
  std::uint32_t sum = 0;
  std::uint32_t min_dn = NTSUME_INF;
  std::uint32_t first_pn = 1;
  std::uint32_t last_pn = 1;  // the pn read last, where the search of the first evasion starts
};

// Looks at the evasions from *first along the groups, taking out those the
// table (or, for the first evasion of a node new to the table, a mate in
// one) shows mated, and sums the proof numbers of the others.
evasion_scan scan_groups(ntsume_node* n, std::uint32_t threshold, bool in_table, te** first) {
  ntsume_node& child = ntsume_child(*n);
  evasion_scan scan;
  scan.last_pn = child.pn;
  te* t = *first;
  while (t) {
    tsume_key key = ntsume_key_after(n->key, t);
    std::uint32_t pn, dn;
    int mark;
    bool found = ntsume_hash_probe(key, &pn, &dn, &mark) != PROBE_NONE;
    bool mated = found && dn == NTSUME_INF;
    if (!found) {
      pn = dn = 1;
      if (!in_table && t == *first && n->search_count >= static_cast<int>(threshold)) {
        ntsume_play(n, t);
        ntsume_set_numbers(&child, 0, 0);
        mated = ntsume_mate1_or(&child, MATE1_GENERATE | MATE1_TRIAL);
        ntsume_unplay(t);
        if (!mated) ntsume_hash_store(key, 1, 1, nullptr);
      }
    }
    if (mated) {
      ntsume_remove_and_te(n, t);
      te* next = ntsume_next_te(n, t);
      if (t == *first) *first = next;
      t = next;
      continue;
    }
    if (found && pn == NTSUME_INF) {
      ntsume_set_numbers(n, NTSUME_INF, dn);
      ntsume_hash_store(n->key, NTSUME_INF, dn, t);
      scan.refuted = true;
      return scan;
    }
    if (!(is_aigoma_drop(*t) && n->aigoma_flag == 0)) scan.sum = ntsume_capped_sum(scan.sum, pn);
    scan.min_dn = std::min(scan.min_dn, dn);
    if (t == *first) scan.first_pn = pn;
    scan.last_pn = child.pn = pn;
    t = ntsume_next_te(n, t);
  }
  return scan;
}

// The sum of the other evasions' proof numbers: the first one's own share is
// left out when it starts a group of its own.
std::uint32_t others_share(const ntsume_node* n, const evasion_scan& scan, const te* first, const te* previous) {
  and_segment category = and_segment_of(*first);
  bool after_other = !previous || and_segment_of(*previous) != category;
  bool own_group = category == and_segment::king || (category == and_segment::capture && after_other) ||
                   (n->aigoma_flag && category == and_segment::aigoma && after_other);
  return own_group ? scan.sum - std::min(scan.sum, scan.first_pn) : scan.sum;
}

bool same_square(const te* a, const te* b) { return a->to_x == b->to_x && a->to_y == b->to_y; }

// The evasion's siblings that the re-test replays after it was mated.
int retest_count(const ntsume_node* n, const te* e, and_segment category) {
  switch (category) {
    case and_segment::capture: return n->first_count;
    case and_segment::aigoma: {
      int d = aigoma_distance(*e);
      return n->aigoma_drop[d] + n->aigoma_move[d];
    }
    default: return 0;
  }
}

// The mated evasion e leaves the node; its twin and its siblings are re-tested.
void settle_mated(ntsume_node* n, te* e) {
  and_segment category = and_segment_of(*e);
  if (e->te_flags & TE_FLAG_TWIN) {
    ntsume_restore_narazu_and(n, e);
    ntsume_retest_next_te(n, e);
  }
  ntsume_remove_and_te(n, e);
  int count = retest_count(n, e, category);
  if (count > 0) ntsume_retest_aigoma(n, e, count);
}

// Makes e and searches the child with thresholds from start_pn + 1 up to limit.
ntsume_result search_evasion(ntsume_node* n, te* e, std::uint32_t start_pn, std::uint32_t limit) {
  ntsume_node& child = ntsume_child(*n);
  ntsume_result result = ntsume_result::undecided;
  child.pn = start_pn;
  ntsume_play(n, e);
  for (std::uint32_t t = start_pn + 1; t <= limit; t = child.pn + 1) {
    child.pn = t;
    result = ntsume_search_child(&child);
    if (result != ntsume_result::undecided || ntsume_state.aborted) break;
  }
  ntsume_unplay(e);
  return result;
}

}  // namespace

ntsume_result ntsume_defender_node(ntsume_node* n, std::uint32_t threshold, bool in_table) {
  ntsume_node& child = ntsume_child(*n);
  te* first = n->head[HEAD_FIRST];
  const te* previous = nullptr;  // the evasion handled before in this node
  for (;;) {
    evasion_scan scan = scan_groups(n, threshold, in_table, &first);
    if (scan.refuted) return ntsume_result::no_mate;
    if (n->move_count == 0) {
      ntsume_set_numbers(n, 1, NTSUME_INF);
      ntsume_hash_store(n->key, 1, NTSUME_INF, nullptr);
      return ntsume_result::mate;
    }
    if (!first) {
      // Evasions are left that no group reaches (their proofs were not kept):
      // never a mate, only open.
      ntsume_set_numbers(n, std::max(threshold, scan.sum), scan.min_dn);
      return ntsume_result::undecided;
    }
    if (scan.sum >= threshold) {
      ntsume_set_numbers(n, scan.sum ? scan.sum : scan.first_pn, scan.min_dn);
      ntsume_hash_store(n->key, n->pn, n->dn, nullptr);
      ntsume_cache_store(n);
      return ntsume_result::undecided;
    }
    std::uint32_t others = others_share(n, scan, first, previous);
    std::uint32_t limit = threshold - others;
    te* e = first;
    // A futile interposing drop settles every drop on its square at once.
    bool same_drop_square = previous && is_aigoma_drop(*previous) && is_aigoma_drop(*e) && same_square(previous, e);
    if (is_aigoma_drop(*e) && !same_drop_square && ntsume_futile_aigoma(n, e)) {
      previous = e;
      first = ntsume_next_te(n, e);
      continue;
    }
    ntsume_result result = search_evasion(n, e, scan.last_pn, limit);
    if (result == ntsume_result::mate) {
      settle_mated(n, e);
      previous = e;
      first = ntsume_next_te(n, e);
      continue;
    }
    ntsume_set_numbers(n, NTSUME_INF, child.dn);
    if (result == ntsume_result::no_mate) {
      if (child.undecided) n->undecided = true;
      else ntsume_hash_store(n->key, NTSUME_INF, child.dn, e);
      return ntsume_result::no_mate;
    }
    // The child's share is used up: the node stays open. A large sum stays a
    // finite number; it never reads as a disproof.
    ntsume_set_numbers(n, ntsume_capped_sum(others, child.pn), scan.min_dn);
    ntsume_hash_store(n->key, n->pn, n->dn, e);
    ntsume_cache_store(n);
    if (n->search_count == 1 && n->aigoma_drop[0] + n->aigoma_move[0] > 0) n->aigoma_flag = 1;
    return ntsume_result::undecided;
  }
}
