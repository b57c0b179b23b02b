// The quick mate search's move ordering: evasions by group and king-square
// class, checks by a class that guesses how hard the check is to answer.
#include <algorithm>
#include <cstdlib>

#include "engine/gen_oute_nige.h"
#include "tsume/ntsume/ntsume_gen.h"
#include "tsume/ntsume/ntsume_segments.h"

namespace {

// Links base[0..count) in ascending order of te_mark (stable); returns the first.
te* link_by_mark(te* base, int count, int bucket_count) {
  te* first = nullptr;
  te* last = nullptr;
  // One scan per bucket keeps the pool order within a bucket. A move whose te_mark is not below
  // bucket_count would be left out of the list.
  for (int bucket = 0; bucket < bucket_count; ++bucket) {
    for (int i = 0; i < count; ++i) {
      te* t = base + i;
      if (t->te_mark != bucket) continue;
      t->prev = last;
      t->next = nullptr;
      if (last) last->next = t;
      else first = t;
      last = t;
    }
  }
  return first;
}

int chebyshev(int x0, int y0, int x1, int y1) { return std::max(std::abs(x0 - x1), std::abs(y0 - y1)); }

// ---------------------------------------------------------------------------
// Evasions.

// King destinations near the corners and edges are worse for the defender.
int king_square_class(int x, int y) {
  if ((x == 1 || x == 9) && y == 1) return 3;
  static constexpr int second[10][2] = {{1, 2}, {1, 3}, {2, 1}, {3, 1}, {2, 2},
                                        {8, 2}, {7, 1}, {8, 1}, {9, 2}, {9, 3}};
  // The table is tried before the edge test, because squares such as (1, 2) lie on an edge too and
  // would otherwise get class 1. Of the ranks only y == 1 counts as an edge, so (5, 9) gets class
  // 0.
  for (const auto& sq : second)
    if (sq[0] == x && sq[1] == y) return 2;
  if (x == 1 || x == 9 || y == 1) return 1;
  return 0;
}

// Output buckets of an evasion list: captures, king classes 7..0, interpositions, deferred.
constexpr int AND_CAPTURE = 0;
constexpr int AND_KING_FIRST = 1;  // class 7; class c goes to AND_KING_FIRST + 7 - c
constexpr int AND_AIGOMA = 9;
constexpr int AND_DEFERRED = 10;
constexpr int AND_BUCKETS = 11;

int evasion_bucket(const te& t) {
  switch (and_segment_of(t)) {
    case and_segment::capture: return AND_CAPTURE;
    case and_segment::aigoma: return AND_AIGOMA;
    case and_segment::deferred: return AND_DEFERRED;
    case and_segment::king: break;
  }
  int c = king_square_class(t.to_x, t.to_y);
  // Capturing king moves turn the class round and so come before all quiet ones: classes 0 to 3
  // give buckets 1 to 4 when capturing, while quiet moves of classes 3 to 0 give buckets 5 to 8.
  if (t.his_Number != KOMA_ID_EMPTY) c = 7 - c;
  return AND_KING_FIRST + 7 - c;
}

// ---------------------------------------------------------------------------
// Checks.

int piece_value(koma_code code) {
  switch (code & PIECE_MASK) {
    case HI: case KA: return 840;
    case KI: return 690;
    case GI: return 620;
    case KE: return 470;
    case KY: return 420;
    case FU: return 100;
    case OU: return 1000;
    case RY: return 1300;
    case UM: return 1150;
    default: return 690;  // promoted silver, knight, lance and pawn
  }
}

// The value of the n-th piece of a kind in hand (n from 1).
int hand_value(int kind, int n) {
  static constexpr int values[8][8] = {
      {0},
      {1270, 1100},
      {1090, 850},
      {770, 720, 700, 690},
      {680, 640, 600, 590},
      {540, 420, 290, 250},
      {500, 360, 240, 210},
      {140, 120, 70, 15, 3, 1, 1, 1},
  };
  // Entries a row does not fill are 0, so a kind with two values is worth nothing from its third
  // piece on.
  if (kind < HI || kind > FU || n < 1 || n > 8) return 0;
  return values[kind][n - 1];
}

// Output buckets of a check list: classes 4..0, distant drops, deferred.
constexpr int OR_DISTANT = 5;
constexpr int OR_DEFERRED = 6;
constexpr int OR_BUCKETS = 7;

bool gains_on_capture(const kyokumen* k, const te& t) {
  int captured = t.his_koma & KIND_MASK;
  int mover = t.my_koma & KIND_MASK;
  // The cap at 7 keeps attacker_has + 1 within the eight columns of the hand table.
  int attacker_has = std::min<int>(k->mochigoma[tsume_attacker][captured], 7);
  // A king never goes to a hand, so its kind must not index the hand counts.
  int defender_has = mover == OU ? 0 : std::min<int>(k->mochigoma[tsume_defender][mover], 7);
  // Weighs an exchange on the square: the attacker gains the captured piece on the board and in
  // hand, and is charged the mover on the board and in the defender's hand.
  int gain = piece_value(t.his_koma) - piece_value(t.my_koma) + hand_value(captured, attacker_has + 1) -
             hand_value(mover, defender_has + 1);
  return gain > 0;
}

// Class 0..4 of a main-segment check.
int check_class(const kyokumen* k, const te& t) {
  const koma_record& king = k->koma[tsume_defender];
  int sx = t.to_x;
  int sy = t.to_y;
  // Both bits of OUTE_DOUBLE are tested, so a check that the moved piece also gives itself is
  // judged by its own square.
  if ((t.te_flags & OUTE_DOUBLE) == OUTE_DISCOVERED) {
    // A pure discovered check: judge the square of the uncovered ranger.
    int d = dir_of_sign((t.from_x > king.x) - (t.from_x < king.x), (t.from_y > king.y) - (t.from_y < king.y));
    // The direction runs from the king through the square being left, so the first piece beyond
    // that square is the one uncovered.
    const koma_record& ranger = k->koma[ray_at(k, t.from_x, t.from_y, d)];
    sx = ranger.x;
    sy = ranger.y;
  }
  int dist = chebyshev(sx, sy, king.x, king.y);
  const kiki_record& r = kiki_at(k, sx, sy);
  int D = r.total_count[tsume_defender];
  int A = r.total_count[tsume_attacker];
  bool drop = is_drop(t);
  // The move is not yet made, so a board piece is itself among the attackers of its target and
  // needs a second one behind it. A dropped piece is not counted yet, so one supporter is enough.
  bool backed = A >= 2 || (drop && A >= 1);
  // At distance 1 a single defender is the king itself, which cannot take a backed piece. The
  // check piece then stands as if nothing covered it.
  if (D == 0 || (D == 1 && dist == 1 && backed)) return drop ? 3 : 2;
  // Double checks are left out, since taking one checking piece does not answer the other.
  if (!(t.te_flags & TE_FLAG_DOUBLE_CHECK) && ((dist >= 2 && D >= 1) || (dist == 1 && D >= 2 && backed))) return 1;
  if (t.his_Number != KOMA_ID_EMPTY && (D < A || gains_on_capture(k, t))) return 4;
  return 0;
}

int check_bucket(const kyokumen* k, te& t) {
  if (t.te_flags & TE_FLAG_TWIN) {
    int kind = t.my_koma & KIND_MASK;
    bool deferrable = kind == HI || kind == KA || kind == FU;
    // Only rook, bishop and pawn kinds defer the non-promoting move. For other kinds both moves
    // lose the flag and stay active, each sorted by its own class.
    if (!deferrable) t.te_flags &= ~TE_FLAG_TWIN;
    else if (!t.naru) return OR_DEFERRED;
  }
  if (or_segment_of(t) == or_segment::distant) return OR_DISTANT;
  // Classes are turned round so that class 4 lands in bucket 0 and is searched first.
  return 4 - check_class(k, t);
}

}  // namespace

void ntsume_set_heads_and(ntsume_node* n) {
  n->head[HEAD_SECOND] = n->head[HEAD_AIGOMA] = n->head[HEAD_DEFERRED] = nullptr;
  for (te* t = n->head[HEAD_FIRST]; t; t = t->next) {
    and_segment seg = and_segment_of(*t);
    // Testing for "not a capture" gives the fall-through: with no king moves this head and the
    // interposition head name the same move.
    if (!n->head[HEAD_SECOND] && seg != and_segment::capture) n->head[HEAD_SECOND] = t;
    if (!n->head[HEAD_AIGOMA] && (seg == and_segment::aigoma || seg == and_segment::deferred))
      n->head[HEAD_AIGOMA] = t;
    if (!n->head[HEAD_DEFERRED] && seg == and_segment::deferred) n->head[HEAD_DEFERRED] = t;
  }
}

void ntsume_set_heads_or(ntsume_node* n) {
  n->head[HEAD_SECOND] = n->head[HEAD_AIGOMA] = n->head[HEAD_DEFERRED] = nullptr;
  for (te* t = n->head[HEAD_FIRST]; t; t = t->next) {
    or_segment seg = or_segment_of(*t);
    if (!n->head[HEAD_SECOND] && seg != or_segment::main) n->head[HEAD_SECOND] = t;
    if (!n->head[HEAD_DEFERRED] && seg == or_segment::deferred) n->head[HEAD_DEFERRED] = t;
  }
}

void ntsume_order_and_te(ntsume_node* n) {
  te* base = ntsume_state.pool + ntsume_state.pool_start[n->ply];
  int count = n->move_count;
  n->first_count = n->second_count = n->deferred_count = 0;
  for (int i = 0; i < count; ++i) {
    te& t = base[i];
    // The flag has to go before the bucket is chosen, since the segment is read from the flags.
    if (is_aigoma(t)) t.te_flags &= ~TE_FLAG_TWIN;  // interpositions are never deferred
    t.te_mark = static_cast<std::uint16_t>(evasion_bucket(t));
    switch (and_segment_of(t)) {
      case and_segment::capture: ++n->first_count; break;
      case and_segment::king: ++n->second_count; break;
      case and_segment::deferred: ++n->deferred_count; break;
      case and_segment::aigoma: break;
    }
  }
  for (int i = 0; i < 8; ++i) {
    // These counts are copied, not recounted from the list, so evasion_drop_count and
    // evasion_move_count must still describe this node's evasions.
    n->aigoma_drop[i] = evasion_drop_count[i];
    n->aigoma_move[i] = evasion_move_count[i];
  }
  int aigoma = n->aigoma_drop[0] + n->aigoma_move[0];
  // Captures and interpositions count as one group each, king moves singly: 3 captures, 2 king
  // moves and 4 interpositions give 1 + 2 + 1 = 4.
  n->search_count = (n->first_count != 0) + n->second_count + (aigoma != 0);
  ntsume_aigoma_worth(n);
  n->head[HEAD_FIRST] = link_by_mark(base, count, AND_BUCKETS);
  ntsume_set_heads_and(n);
}

void ntsume_order_or_te(ntsume_node* n) {
  const kyokumen* k = &ntsume_state.pos;
  te* base = ntsume_state.pool + ntsume_state.pool_start[n->ply];
  int count = n->move_count;
  n->first_count = n->second_count = n->deferred_count = 0;
  for (int i = 0; i < count; ++i) {
    te& t = base[i];
    // This call may also clear the move's twin flag, so it must run before the heads are set from
    // the flags.
    int bucket = check_bucket(k, t);
    t.te_mark = static_cast<std::uint16_t>(bucket);
    if (bucket == OR_DEFERRED) ++n->deferred_count;
    else if (bucket == OR_DISTANT) ++n->second_count;
    else ++n->first_count;
  }
  // Deferred checks stay out of the sum, so walks bounded by it stop before them until a restore
  // adds one.
  n->search_count = n->first_count + n->second_count;
  n->aigoma_flag = 0;
  for (int i = 0; i < 8; ++i) n->aigoma_drop[i] = n->aigoma_move[i] = 0;
  n->head[HEAD_FIRST] = link_by_mark(base, count, OR_BUCKETS);
  ntsume_set_heads_or(n);
}
