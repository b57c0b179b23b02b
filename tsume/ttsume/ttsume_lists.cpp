// Filtering, ordering and marking of the deep mate search's move lists.
#include "tsume/ttsume/ttsume_lists.h"

#include <cstdlib>

#include "engine/te.h"
#include "tsume/ttsume/ttsume_result.h"
#include "tsume/ttsume/ttsume_table.h"

namespace {

// Edits doubly linked move lists in place: nodes are relinked, not copied, so a routine that may
// change the first node returns the new head and the caller must take it. Some routines drop or
// reorder moves by the board's attack counts; others work through te_flags, where an unresolved
// mark makes the attacker node pass over a check.
bool is_capture(const te& t) { return t.his_koma != KomaNASHI; }
bool same_square(const te& a, const te& b) { return a.to_x == b.to_x && a.to_y == b.to_y; }
int drop_kind(const te& t) { return t.my_koma & KIND_MASK; }

struct square {
  int x;
  int y;
};

square king_square(const kyokumen* k, int side) { return {k->koma[side].x, k->koma[side].y}; }

bool next_to(square king, int x, int y) {
  return !(king.x == x && king.y == y) && std::abs(king.x - x) <= 1 && std::abs(king.y - y) <= 1;
}

// A square next to the king where it could stand: on the board, not its own
// piece's, not attacked directly by the side to move.
bool free_square(const kyokumen* k, square king, int d) {
  int x = king.x + dir_delta[d].dx, y = king.y + dir_delta[d].dy;
  if (!on_board(x, y)) return false;
  int defender = k->teban ^ 1;
  if (owned_by(code_at(k, x, y), defender)) return false;
  return kiki_at(k, x, y).direct_count[k->teban] == 0;
}

// Free squares of the king, leaving out the line through the check from (x, y).
bool has_free_square_off_line(const kyokumen* k, square king, int x, int y) {
  // Only the signs of the offset count: king (5,1) and check (5,4) give (0,-1). A negative line
  // leaves out no direction.
  int line = dir_of_sign((king.x > x) - (king.x < x), (king.y > y) - (king.y < y));
  for (int d = 0; d < DIR_COUNT; ++d)
    if (!(line >= 0 && same_line(d, line)) && free_square(k, king, d)) return true;
  return false;
}

bool has_free_square(const kyokumen* k, square king) {
  for (int d = 0; d < DIR_COUNT; ++d)
    if (free_square(k, king, d)) return true;
  return false;
}

bool can_mate_at_once(const kyokumen* k, const te& c, square king) {
  const kiki_record& r = kiki_at(k, c.to_x, c.to_y);
  int attacker = k->teban;
  bool adjacent = next_to(king, c.to_x, c.to_y);
  // Counts are taken before the move, so a total of 1 is the moving piece itself: nothing would
  // back it up and the king could take it.
  if (!is_drop(c)) return !(adjacent && r.total_count[attacker] == 1);
  if (adjacent && r.direct_count[attacker] == 0) return false;
  // A knight's check blocks no line, so any free square rules it out; a rook beside the king
  // passes without the test.
  switch (drop_kind(c)) {
    case KI: case GI: case FU: return true;
    case KE: return !has_free_square(k, king);
    case HI: if (adjacent) return true; [[fallthrough]];
    default: return !has_free_square_off_line(k, king, c.to_x, c.to_y);
  }
}

// Moves t in front of `before` in the list; returns the new head.
te* move_in_front(te* head, te* t, te* before) {
  if (t == before) return head;
  // Unlinking comes first so that head is right even when t was the first node; the last line can
  // then tell whether t became the head.
  head = unlink_te(t, head);
  t->prev = before->prev;
  t->next = before;
  if (before->prev) before->prev->next = t;
  before->prev = t;
  return before == head ? t : head;
}

void mark_later(te* c, bool (*matches)(const te& c, const te& later)) {
  // Starts behind c, so c and the checks already tried keep their results.
  for (te* t = c->next; t; t = t->next)
    if (matches(*c, *t)) t->te_flags = ttsume_code_bits(ttsume_result::unresolved);
}

}  // namespace

// May return an empty list with *count 0; the defender node then answers with an estimate, not
// no_mate.
te* ttsume_horizon_filter(const kyokumen* k, te* checks, int* count) {
  square king = king_square(k, k->teban ^ 1);
  for (te* t = checks; t;) {
    te* next = t->next;
    if (!can_mate_at_once(k, *t, king)) {
      checks = unlink_te(t, checks);
      --*count;
    }
    t = next;
  }
  return checks;
}

te* ttsume_order_evasions(const kyokumen* k, te* evasions, std::uint16_t hint) {
  int defender = k->teban, attacker = defender ^ 1;
  square king = king_square(k, defender);
  te* first_quiet = evasions;
  while (first_quiet && is_capture(*first_quiet)) first_quiet = first_quiet->next;
  if (first_quiet) {
    for (te* t = first_quiet->next; t;) {
      // Read before the move, which overwrites t->next.
      te* next = t->next;
      const kiki_record& r = kiki_at(k, t->to_x, t->to_y);
      // Next to the king the defenders must at least equal the attackers (1 against 2 fails);
      // farther off one defender is enough.
      bool defended_drop = is_drop(*t) && r.total_count[defender] >= 1 &&
                           (r.total_count[defender] >= r.total_count[attacker] || !next_to(king, t->to_x, t->to_y));
      if (is_capture(*t) || defended_drop) evasions = move_in_front(evasions, t, first_quiet);
      // Ends the whole pass, later captures included: quiet A, capture B, defended drop C, capture
      // D become B, C, A, D.
      if (defended_drop) break;
      t = next;
    }
  }
  // Done last, so the hinted evasion goes ahead of the captures too; a hint that matches nothing
  // leaves the order alone.
  if (hint)
    for (te* t = evasions; t; t = t->next)
      if (ttsume_te_code(*t) == hint) return move_in_front(evasions, t, evasions);
  return evasions;
}

te* ttsume_order_checks(const kyokumen* k, te* checks) {
  int attacker = k->teban, defender = attacker ^ 1;
  if (!checks) return checks;
  for (te* t = checks->next; t;) {
    te* next = t->next;
    const kiki_record& r = kiki_at(k, t->to_x, t->to_y);
    bool covered = r.total_count[attacker] > r.total_count[defender];
    bool other_origin = t->from_x != checks->from_x || t->from_y != checks->from_y;
    // Each hit goes before the current head, so hits end up reversed: A, B, C with B and C
    // qualifying become C, B, A. A move from the head's own origin does not pass it.
    if (is_capture(*t) && covered && other_origin) checks = move_in_front(checks, t, checks);
    t = next;
  }
  return checks;
}

te* ttsume_sort_by_flags(te* checks) {
  if (!checks) return checks;
  te* sorted = checks;
  for (te* t = checks->next; t;) {
    te* next = t->next;
    te* before = t->prev;
    while (before && before->te_flags > t->te_flags) before = before->prev;
    te* target = before ? before->next : sorted;
    if (target != t) sorted = move_in_front(sorted, t, target);
    t = next;
  }
  return sorted;
}

void ttsume_clear_flags(te* list) {
  for (te* t = list; t; t = t->next) t->te_flags = 0;
}

void ttsume_mark_narazu_twin(te* c) {
  mark_later(c, [](const te& c, const te& t) {
    // Same origin and same target means the same piece with the other promotion choice.
    return t.from_x == c.from_x && t.from_y == c.from_y && same_square(c, t);
  });
}

void ttsume_mark_drops_after_fu(te* c) {
  mark_later(c, [](const te& c, const te& t) {
    return is_drop(t) && same_square(c, t) && drop_kind(t) != KA && drop_kind(t) != KE;
  });
}

void ttsume_mark_drops_after_kyo(te* c) {
  // A rook on the lance's square checks along the same file; drops of other kinds there are still
  // searched.
  mark_later(c, [](const te& c, const te& t) { return is_drop(t) && same_square(c, t) && drop_kind(t) == HI; });
}

// The given drop stays linked and is not subtracted from *count, so the defender node can step on
// from it; the horizon test unlinks it separately.
te* remove_same_square_drops(te* head, const te* drop, int* count) {
  for (te* t = drop->next; t;) {
    te* next = t->next;
    if (is_drop(*t) && same_square(*drop, *t)) {
      head = unlink_te(t, head);
      --*count;
    }
    t = next;
  }
  return head;
}
