// The attacker (OR) node: passes over the checks with a rising iteration
// threshold, sorting them by their children's proof numbers between passes,
// until one check mates, none is left, or the node's threshold is reached.
#include <memory>
#include <new>

#include "tsume/ntsume/ntsume_cache.h"
#include "tsume/ntsume/ntsume_lists.h"
#include "tsume/ntsume/ntsume_nodes.h"
#include "tsume/ntsume/ntsume_play.h"
#include "tsume/ntsume/ntsume_retest.h"

namespace {

bool ranging_drop(const te* t) {
  int kind = t->my_koma & KIND_MASK;
  return is_drop(*t) && (kind == HI || kind == KA || kind == KY);
}

bool shares_line(const te* a, const te* b) { return a->to_x == b->to_x || a->to_y == b->to_y; }
bool shares_diagonal(const te* a, const te* b) {
  return a->to_x + a->to_y == b->to_x + b->to_y || a->to_x - a->to_y == b->to_x - b->to_y;
}

// Moves t, just handled and standing right after the sorted prefix of the
// `handled` checks before it, into that prefix by its child's pn. A ranging
// piece stays behind the checks of the same piece along the same line.
void insert_sorted(ntsume_node* n, te* t, std::uint32_t pn, std::uint32_t* pns, int handled, std::uint32_t l) {
  int piece = t->my_koma & PIECE_MASK;
  bool line = piece == HI || piece == RY || piece == KY;
  bool diagonal = piece == KA || piece == UM;
  te* e = n->head[HEAD_FIRST];
  int j = 0;
  if (line || diagonal) {
    while (j < handled && pns[j] <= pn && e->my_number != t->my_number) e = e->next, ++j;
    while (j < handled && pns[j] <= pn && e->my_number == t->my_number &&
           (line ? shares_line(e, t) : shares_diagonal(e, t)))
      e = e->next, ++j;
  } else if (l <= 2) {
    while (j < handled && pns[j] <= pn) e = e->next, ++j;
  } else {
    while (j < handled && pns[j] < pn) e = e->next, ++j;
  }
  if (j < handled) {
    ntsume_unlink(n, t);
    ntsume_insert_before(n, e, t);
    std::copy_backward(pns + j, pns + handled, pns + handled + 1);
  }
  pns[j] = pn;
}

// The iteration threshold of the first pass.
std::uint32_t first_pass(std::uint32_t threshold, bool in_table, std::uint32_t table_pn) {
  if (in_table && table_pn < 2) return threshold;
  return threshold <= 2 ? threshold - 1 : 1;
}

}  // namespace

ntsume_result ntsume_attacker_node(ntsume_node* n, std::uint32_t threshold, bool in_table, std::uint32_t table_pn) {
  ntsume_node& child = ntsume_child(*n);
  // The one allocation of the search: the children's pns of the re-sorting.
  std::unique_ptr<std::uint32_t[]> pns(new (std::nothrow) std::uint32_t[std::max(n->move_count, 1)]);
  if (!pns) return ntsume_result::undecided;
  bool lost_to_limit = false;
  std::uint32_t min_pn = NTSUME_INF;
  std::uint32_t dn_sum = 0;
  for (std::uint32_t l = first_pass(threshold, in_table, table_pn);; ++l) {
    bool last = l >= threshold;
    std::uint32_t child_threshold = std::max<std::uint32_t>(l, 2);
    int handled = 0;
    te* t = n->head[HEAD_FIRST];
    while (t && handled < n->search_count) {
      int mark = 0;
      if (!ntsume_hash_probe(ntsume_key_after(n->key, t), &child.pn, &child.dn, &mark)) child.pn = child.dn = 1;
      if (mark) {
        // The revival walks the checks that lead to the marked position, this
        // node's down to t: the child names t before it, not the check played
        // last from this ply (a stale move of another list on the first pass).
        ntsume_record_child(n, t);
        ntsume_revive_narazu(n->ply);
      }
      if (child.pn < child_threshold || child.pn == 0) {
        child.pn = child_threshold;
        ntsume_play(n, t);
        ntsume_result result = ntsume_search_child(&child);
        ntsume_unplay(t);
        if (result == ntsume_result::mate) {
          ntsume_set_numbers(n, 1, NTSUME_INF);
          ntsume_hash_store(n->key, 1, NTSUME_INF, t);
          return ntsume_result::mate;
        }
        if (result == ntsume_result::no_mate) {
          if (child.undecided) lost_to_limit = true;
          ntsume_remove_or_te(n, t);
          t = t->next;  // a removed check keeps its links
          continue;
        }
        if (ntsume_state.aborted) return ntsume_result::undecided;
        if (child.pn >= 2 && ranging_drop(t)) ntsume_retest_captures(n, t);
      }
      te* next = t->next;
      if (last) {
        min_pn = std::min(min_pn, child.pn);
        dn_sum = ntsume_capped_sum(dn_sum, child.dn);
      } else {
        insert_sorted(n, t, child.pn, pns.get(), handled, l);
      }
      ++handled;
      t = next;
    }
    if (last) break;
  }
  if (min_pn == NTSUME_INF) {
    if (lost_to_limit) return ntsume_undecided_disproof(n);
    ntsume_set_numbers(n, NTSUME_INF, 1);
    ntsume_hash_store(n->key, NTSUME_INF, 1, nullptr);
    return ntsume_result::no_mate;
  }
  ntsume_set_numbers(n, min_pn, dn_sum);
  // A check dropped for a limit must not vanish from the cached list.
  if (!lost_to_limit) ntsume_cache_store(n);
  ntsume_hash_store(n->key, n->pn, n->dn, nullptr);
  return ntsume_result::undecided;
}
