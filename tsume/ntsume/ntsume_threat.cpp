// The threat check of the game search: does a mate found after one defender
// reply still work after the moves actually played instead? Tried first as
// a mate in one, then by replaying the known mate in the light position.
#include <algorithm>

#include "engine/do_te.h"
#include "tsume/ntsume/ntsume.h"
#include "tsume/ntsume/ntsume_light.h"
#include "tsume/ntsume/ntsume_mate1.h"
#include "tsume/ntsume/ntsume_path.h"
#include "tsume/ntsume/ntsume_play.h"
#include "tsume/ntsume/ntsume_replay.h"
#include "tsume/ntsume/ntsume_table.h"

namespace {

// The longest line the nodes can hold below the depth limit.
constexpr int THREAT_LINE_MAX = NTSUME_PLY_LIMIT - 2;

te line_moves[THREAT_LINE_MAX];

// The mating move at the attacker node: the table's best move, or the check
// recorded in the next node, when the position after it is stored as mated.
bool mating_move(const ntsume_node& n, te* out) {
  auto proven_after = [&](const te* t) {
    std::uint32_t pn, dn;
    int mark;
    return ntsume_hash_probe(ntsume_key_after(n.key, t), &pn, &dn, &mark) &&
           (dn == NTSUME_INF || (dn == NTSUME_PAWN_MATE && !is_pawn_drop(t)));
  };
  const te* recorded = ntsume_node_at(n.ply + 1).prev_te;
  te candidate;
  if (recorded && proven_after(recorded)) candidate = *recorded;
  else if (!(ntsume_hash_best_te(&ntsume_state.pos, n.key, &candidate) && proven_after(&candidate))) return false;
  candidate.prev = candidate.next = nullptr;
  *out = candidate;
  return true;
}

void add_if_differs(ntsume_piece_list* list, int id) {
  if (id < 0 || id >= KOMA_ID_PIECES) return;
  if (std::find(list->ids, list->ids + list->count, id) != list->ids + list->count) return;
  if (ntsume_piece_differs(id)) list->ids[list->count++] = id;
}

}  // namespace

bool ntsume_verify_threat(const kyokumen* position, const te* reply, int n, const te* line, te* out) {
  ntsume_state_t& s = ntsume_state;
  if (ntsume_table_full()) return false;
  // The line ends with the attacker to move, and must fit the nodes.
  if (n < 1 || n > THREAT_LINE_MAX || n % 2 == 0) return false;
  ntsume_start_run();
  tsume_set_attacker(position->teban ^ 1);
  s.pos = *position;
  ntsume_node& start = ntsume_node_at(1);
  ntsume_key(&s.pos, &start.key);
  tsume_key position_key = start.key;
  if (!ntsume_push_light_pos()) return false;
  // The line's moves and nodes carry nothing of other searches: no twin
  // marks, no lists, no move into P.
  std::copy(line, line + n, line_moves);
  for (int i = 0; i < n; ++i) line_moves[i].te_flags = 0;
  for (int ply = 0; ply <= NTSUME_PLY_COUNT; ++ply) s.pool_start[ply] = 0;
  start.prev_te = nullptr;
  for (int i = 0; i < n; ++i) {
    ntsume_node& at = ntsume_node_at(1 + i);
    for (te*& head : at.head) head = nullptr;
    at.move_count = at.search_count = at.first_count = at.second_count = at.deferred_count = 0;
    ntsume_play(&at, &line_moves[i]);
  }
  ntsume_node& node = ntsume_node_at(1 + n);
  bool still_mates = false;
  if (ntsume_mate1_or(&node, MATE1_GENERATE | MATE1_TABLE | MATE1_TRIAL)) {
    if (mating_move(node, out)) still_mates = true;
  } else if (!ntsume_table_full() && s.replays_enabled) {
    kyokumen* light = ntsume_light();
    ntsume_state.ntsume_light_keys[1 + n] = ntsume_key_after(position_key, reply);
    ntsume_quick_do_te(light, reply);
    ntsume_piece_list list;
    if (!is_pass(*reply)) {
      add_if_differs(&list, reply->my_number);
      add_if_differs(&list, reply->his_Number);
    }
    for (int i = 0; i < n; ++i) {
      if (is_pass(line_moves[i])) continue;
      add_if_differs(&list, line_moves[i].my_number);
      add_if_differs(&list, line_moves[i].his_Number);
    }
    ntsume_path_push(&node);
    bool shown = ntsume_restricted_or(&node, list, reply);
    ntsume_path_pop(&node);
    if (shown && mating_move(node, out)) still_mates = true;
    ntsume_quick_undo_te(light, reply);
  }
  for (int i = n - 1; i >= 0; --i) undo_te(&s.pos, &line_moves[i], 0);
  ntsume_pop_light_pos();
  return still_mates;
}
