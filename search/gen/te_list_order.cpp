// Ordering search move lists: exchange-value scoring, stable sorts, late-move
// reduction, and the unlinking and moving of entries.
#include <algorithm>

#include "engine/see_exchange.h"
#include "search/gen/te_list_search.h"

namespace {

// List indexes start at 0, so none reaches this value and the threshold is not passed.
constexpr std::int32_t NEVER = MAX_LEGAL_MOVES;

#define KV_REDUCTION_DEEP {25, 35, 45, NEVER}

}  // namespace

const std::int32_t reduction_table[16][4] = {
    {10, NEVER, NEVER, NEVER}, {10, 10, NEVER, NEVER}, {15, 25, 25, NEVER}, {20, 30, NEVER, NEVER},
    KV_REDUCTION_DEEP,         KV_REDUCTION_DEEP,      KV_REDUCTION_DEEP,   KV_REDUCTION_DEEP,
    KV_REDUCTION_DEEP,         KV_REDUCTION_DEEP,      KV_REDUCTION_DEEP,   KV_REDUCTION_DEEP,
    KV_REDUCTION_DEEP,         KV_REDUCTION_DEEP,      KV_REDUCTION_DEEP,   KV_REDUCTION_DEEP,
};

#undef KV_REDUCTION_DEEP

void reduce_late_te(te_list_entry* list, int ply, int horizon, int stage) {
  // With horizon 8 and ply 3 the row is 4; a ply at or past the horizon is clamped to row 0.
  const int row = std::clamp(horizon - ply - 1, 0, 15);
  const std::int32_t* thresholds = reduction_table[row];
  int passed = 0;
  int i = 0;
  for (te_list_entry* e = list; e; e = e->next, ++i) {
    // An entry passes at most one threshold, so equal thresholds act one entry apart: in row 1,
    // index 10 loses one ply and index 11 onward two.
    if (passed < 4 && i >= thresholds[passed]) ++passed;
    e->depth -= passed;
  }
  // The ply goes back to the whole list, so entries ahead of the first threshold end one above
  // where they came in. The halving is an integer division: horizon 7 admits TAKEBACK up to ply 3.
  const bool give_back = (stage == TAKEBACK && ply <= horizon / 2) || (stage == EVADE && ply <= 4);
  if (give_back)
    for (te_list_entry* e = list; e; e = e->next) ++e->depth;
}

namespace {

// Position of the mover in its side's attacker list of the destination; -1 when absent.
int attacker_index(const kiki_record& r, int side, koma_id id) {
  for (int i = 0; i < r.total_count[side]; ++i)
    if (r.attackers[side][i] == id) return i;
  return -1;
}

int see_of_te(const kyokumen* k, const te* t) {
  if (t->from_x == TE_PASS_X) return 0;
  const int side = k->teban;
  if (t->from_x == TE_DROP_X) return capture_gain(k, side, t->my_koma & KIND_MASK, t->to_x, t->to_y);
  const int first = attacker_index(kiki_at(k, t->to_x, t->to_y), side, t->my_number);
  // A mover missing from the attacker list scores a neutral 0; its -1 must not reach see_value as
  // a list position.
  if (first < 0) return 0;
  return see_value(k, side, t->his_koma & PIECE_MASK, t->to_x, t->to_y, first, nullptr);
}

// Insertion behind every entry that must stay in front of e keeps the sort stable.
template <typename StaysInFront>
te_list_entry* insertion_sort(te_list_entry* list, StaysInFront stays_in_front) {
  te_list_entry* head = nullptr;
  te_list_entry* tail = nullptr;
  for (te_list_entry* e = list; e;) {
    te_list_entry* following = e->next;
    // The search starts at the sorted tail, so input already in order costs one comparison per
    // entry and reversed input quadratic time.
    te_list_entry* p = tail;
    while (p && !stays_in_front(p, e)) p = p->prev;
    e->prev = p;
    e->next = p ? p->next : head;
    if (e->next)
      e->next->prev = e;
    else
      tail = e;
    if (p)
      p->next = e;
    else
      head = e;
    e = following;
  }
  return head;
}

}  // namespace

void score_te_list_see(const kyokumen* k, te_list_entry* list) {
  for (te_list_entry* e = list; e; e = e->next) e->score = see_of_te(k, e->te);
}

te_list_entry* sort_te_list_desc(te_list_entry* list) {
  // Equality counts as staying in front: scores 5, 7, 5 become 7, then the two 5s in their old
  // order.
  return insertion_sort(list, [](const te_list_entry* p, const te_list_entry* e) { return p->score >= e->score; });
}

te_list_entry* sort_te_list_asc(te_list_entry* list) {
  return insertion_sort(list, [](const te_list_entry* p, const te_list_entry* e) { return p->score <= e->score; });
}

te_list_entry* unlink_entry(te_list_entry* entry, te_list_entry* head) {
  if (!entry) return head;
  if (entry->prev) entry->prev->next = entry->next;
  if (entry->next) entry->next->prev = entry->prev;
  // The entry keeps its own prev and next, which lets drop_aborted_entries step on from an entry
  // it has just unlinked.
  return entry == head ? entry->next : head;
}

te_list_entry* drop_aborted_entries(te_list_entry* list) {
  te_list_entry* head = list;
  for (te_list_entry* e = list; e; e = e->next)
    if (e->score == SCORE_ABORTED) head = unlink_entry(e, head);
  return head;
}

te_list_entry* entry_to_front(te_list_entry* entry, te_list_entry* head) {
  if (entry == head) return entry;
  unlink_entry(entry, head);
  // head may stand inside a longer list, so whatever precedes it is linked to entry.
  entry->prev = head->prev;
  if (entry->prev) entry->prev->next = entry;
  entry->next = head;
  head->prev = entry;
  return entry;
}

void splice_entries_front(te_list_entry** head, te_list_entry** end, te_list_entry* first,
                          te_list_entry* current) {
  te_list_entry* const old_head = *head;
  te_list_entry* const after_current = current->next;
  // Appending overwrites next links while the old order is still being walked, so the successors
  // of current and first are saved beforehand. For A B C D E with first A and current C the result
  // is C A D E B, and *end is B.
  te_list_entry* const after_first = first->next;
  auto next_of = [&](te_list_entry* e) { return e == first ? after_first : e->next; };

  te_list_entry* new_head = nullptr;
  te_list_entry* tail = nullptr;
  auto append = [&](te_list_entry* e) {
    e->prev = tail;
    if (tail)
      tail->next = e;
    else
      new_head = e;
    tail = e;
  };

  append(current);
  if (first != current) append(first);
  for (te_list_entry* e = after_current; e;) {
    te_list_entry* following = next_of(e);
    if (e != first) append(e);
    e = following;
  }
  te_list_entry* moved_back = nullptr;
  for (te_list_entry* e = old_head; e && e != current;) {
    te_list_entry* following = next_of(e);
    if (e != first) {
      if (!moved_back) moved_back = e;
      append(e);
    }
    e = following;
  }
  // The last entry may still point at its old successor, which would close the list into a ring.
  tail->next = nullptr;
  *head = new_head;
  *end = moved_back;
}
