// The node entry of the search core: limits, the back-and-forth pruning, the
// table, the king-capture rule, move generation and the leaf rules, then the
// attacker or defender node.
#include "engine/gen_oute.h"
#include "engine/gen_oute_nige.h"
#include "tsume/ntsume/ntsume.h"
#include "tsume/ntsume/ntsume_gen.h"
#include "tsume/ntsume/ntsume_lists.h"
#include "tsume/ntsume/ntsume_mate1.h"
#include "tsume/ntsume/ntsume_nodes.h"
#include "tsume/ntsume/ntsume_path.h"
#include "tsume/ntsume/ntsume_play.h"

// Decides one node of the search as mate, no_mate or undecided and leaves the matching numbers in
// the node. On entry the node's pn is its threshold, so it is read before anything overwrites it.
// Cheap answers are tried first (limits, manoeuvres, table, king capture, leaf), and a node that
// passes them all is stored as open and handed to the attacker or defender routine. Disproofs that
// rest on the path, the depth limit or a full move list are marked undecided and get no table
// store here.
ntsume_result ntsume_undecided_disproof(ntsume_node* n) {
  ++ntsume_state.counters.limit_disproofs;
  ntsume_set_numbers(n, NTSUME_INF, 1);
  n->undecided = true;
  return ntsume_result::no_mate;
}

// Push and pop stay paired whatever the result, because ntsume_search looks keys up on this path
// to find repetitions.
ntsume_result ntsume_search_child(ntsume_node* child) {
  ntsume_path_push(child);
  ntsume_result result = ntsume_search(child);
  ntsume_path_pop(child);
  return result;
}

namespace {

// Q, the defender's move, could be stepped straight back.
bool reversible(const te* q) {
  if (!q || is_pass(*q) || is_drop(*q)) return false;
  int dx = q->to_x - q->from_x;
  int dy = q->to_y - q->from_y;
  // The first group has diagonal steps only forwards, so only its straight steps can be undone; GI
  // is the opposite, with diagonal steps both ways and a straight step only forwards. Pieces that
  // cannot go backwards fall to the default.
  switch (q->my_koma & PIECE_MASK) {
    case KI: case NG: case NK: case NY: case TO: return dx == 0 || dy == 0;
    case GI: return dx != 0;
    case HI: case KA: case OU: case RY: case UM: return true;
    default: return false;
  }
}

bool captured(const te* t) { return t->his_Number != KOMA_ID_EMPTY; }
bool board_move(const te* t) { return !is_drop(*t) && !is_pass(*t); }
bool arrives_on(const te* t, int x, int y) { return t->to_x == x && t->to_y == y; }
bool leaves(const te* t, int x, int y) { return t->from_x == x && t->from_y == y; }

// The attacker's move R undoes the manoeuvre of P (attacker) and Q (defender)
// before it: nothing was gained.
bool back_and_forth(const ntsume_node* n) {
  // Each node holds the move that led to it, so at a defender node the last three moves are P, Q
  // and R in that order.
  const te* p = ntsume_node_at(n->ply - 2).prev_te;
  const te* q = ntsume_node_at(n->ply - 1).prev_te;
  const te* r = n->prev_te;
  if (!p || !r || is_pass(*p) || is_pass(*r) || !reversible(q)) return false;
  // P drops on X, Q steps from A to B without capturing, and R moves the dropped piece from X to
  // A.
  bool drop_moved_back = board_move(r) && arrives_on(r, q->from_x, q->from_y) && is_drop(*p) &&
                         leaves(r, p->to_x, p->to_y) && !captured(q);
  // P drops on X, Q takes it from A, and R drops on the vacated A.
  bool drop_taken_redropped = is_drop(*p) && arrives_on(q, p->to_x, p->to_y) && is_drop(*r) &&
                              arrives_on(r, q->from_x, q->from_y);
  // P moves from A to X without capturing, Q takes it there, and R drops the same piece back on A.
  bool piece_taken_redropped = board_move(p) && is_drop(*r) && r->my_koma == p->my_koma &&
                               arrives_on(r, p->from_x, p->from_y) && !captured(p) && arrives_on(q, p->to_x, p->to_y);
  bool piece_moved_back = board_move(p) && board_move(r) && leaves(r, p->to_x, p->to_y) &&
                          arrives_on(r, p->from_x, p->from_y) && !captured(p) && !captured(q) && !captured(r) &&
                          !p->naru && !q->naru && !r->naru;
  return drop_moved_back || drop_taken_redropped || piece_taken_redropped || piece_moved_back;
}

// Threshold 0 (moves not generated), or no moves (generated).
ntsume_result leaf(ntsume_node* n, bool generated) {
  const kyokumen* k = &ntsume_state.pos;
  if (!ntsume_is_attacker_node(*n)) {
    // Without a move list, one possible evasion is enough to leave the node undecided, with its
    // numbers untouched.
    if (!generated && has_oute_nige_quick(k)) return ntsume_result::undecided;
    ntsume_store_mated(n);
    if (is_pawn_drop(n->prev_te)) {
      ++ntsume_state.counters.pawn_drop_mates;
      ntsume_revive_narazu(n->ply - 3);
      ntsume_set_numbers(n, NTSUME_INF, 1);  // a pawn-drop mate is no mate
      return ntsume_result::no_mate;
    }
    ntsume_set_numbers(n, 1, NTSUME_INF);
    return ntsume_result::mate;
  }
  if (!generated && has_oute(k)) return ntsume_result::undecided;
  ntsume_set_numbers(n, NTSUME_INF, 1);
  // Having no check is a property of the position and not of the path, so this disproof may go
  // into the table.
  ntsume_hash_store(n->key, NTSUME_INF, 1, nullptr);
  return ntsume_result::no_mate;
}

}  // namespace

ntsume_result ntsume_search(ntsume_node* n) {
  std::uint32_t threshold = n->pn;
  n->undecided = false;
  // 1, 2. Clock, node count and table.
  if (ntsume_limit_reached()) return ntsume_result::undecided;
  bool attacker = ntsume_is_attacker_node(*n);
  // 3. Back-and-forth manoeuvres of the attacker.
  if (!attacker && n->ply >= 3 && back_and_forth(n)) {
    ++ntsume_state.counters.back_and_forth;
    return ntsume_undecided_disproof(n);
  }
  // 4. The table.
  std::uint32_t pn, dn;
  int mark;
  int found = ntsume_hash_probe(n->key, &pn, &dn, &mark);
  if (found) {
    if (pn == NTSUME_INF) {
      ntsume_set_numbers(n, NTSUME_INF, dn);
      return ntsume_result::no_mate;
    }
    if (dn == NTSUME_PAWN_MATE && is_pawn_drop(n->prev_te)) {
      ntsume_revive_narazu(n->ply - 1);
      ntsume_set_numbers(n, NTSUME_INF, 1);
      return ntsume_result::no_mate;
    }
    if (dn == NTSUME_INF) {
      ntsume_set_numbers(n, pn, NTSUME_INF);
      return ntsume_result::mate;
    }
    if (mark && dn != NTSUME_PAWN_MATE) ntsume_revive_narazu(n->ply - 1);
    if (found == PROBE_EXACT && ntsume_path_find(n->key)) {
      ++ntsume_state.counters.repetitions;
      // Both branches name an attacker node: two plies up from an attacker, one ply up from a
      // defender.
      ntsume_revive_narazu(attacker ? n->ply - 2 : n->ply - 1);
      ntsume_undecided_disproof(n);
      // The undecided disproof has just set dn to 1, so the table's value is put back.
      n->dn = dn;
      return ntsume_result::no_mate;
    }
    // With a threshold of 3, a stored pn of 5 returns at once, while a stored pn of 2 goes on to
    // the moves.
    if (pn >= threshold) {
      ntsume_set_numbers(n, pn, dn);
      return ntsume_result::undecided;
    }
  }
  // 5. The side to move attacks the opponent's king.
  if (ntsume_king_capture(n)) return attacker ? ntsume_result::mate : ntsume_result::no_mate;
  // 6, 7. Moves.
  if (threshold == 0) return leaf(n, false);
  ntsume_moves moves = ntsume_prepare_moves(n);
  if (moves == ntsume_moves::none) return leaf(n, true);
  // The empty list was handled first, so a true leaf at the depth limit still gets its real
  // result.
  if (n->ply >= NTSUME_PLY_LIMIT || moves == ntsume_moves::overflow) return ntsume_undecided_disproof(n);
  // 8. The node is open.
  ntsume_hash_store(n->key, 1, 1, nullptr);
  // The probe writes pn only on a hit, so a miss must pass 1 instead of reading it.
  return attacker ? ntsume_attacker_node(n, threshold, found != PROBE_NONE, found ? pn : 1)
                  : ntsume_defender_node(n, threshold, found != PROBE_NONE);
}
