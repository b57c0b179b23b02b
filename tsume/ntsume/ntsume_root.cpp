// The root of the quick mate search: the threshold iteration with its
// give-up rules, and the mating check it answers with.
#include "tsume/ntsume/ntsume.h"
#include "tsume/ntsume/ntsume_nodes.h"
#include "tsume/ntsume/ntsume_path.h"
#include "tsume/ntsume/ntsume_play.h"

namespace {

// True when the table holds the position after t as mated (a pawn-drop mate excepted).
bool proven_by(const tsume_key& root_key, const te* t) {
  std::uint32_t pn, dn;
  int mark;
  if (!ntsume_hash_probe(ntsume_key_after(root_key, t), &pn, &dn, &mark)) return false;
  return dn == NTSUME_INF || (dn == NTSUME_PAWN_MATE && !is_pawn_drop(t));
}

// The mating check: the one the root's last child search was started with,
// else the table's best move; either only when the table shows the position
// after it mated, so that a mate is never answered without its move.
bool root_move(te* out) {
  const ntsume_node& root = ntsume_node_at(0);
  const te* recorded = ntsume_node_at(1).prev_te;
  te candidate;
  if (recorded && proven_by(root.key, recorded)) {
    candidate = *recorded;
  } else if (!(ntsume_hash_best_te(&ntsume_state.pos, root.key, &candidate) && proven_by(root.key, &candidate))) {
    return false;
  }
  candidate.prev = candidate.next = nullptr;
  *out = candidate;
  return true;
}

// Small searches that already need a high threshold are not worth going on with.
bool give_up(std::uint32_t nodes, std::uint32_t threshold) {
  return (nodes <= 200 && threshold >= 10) || (nodes <= 500 && threshold >= 11) ||
         (nodes <= 1000 && threshold >= 12) || (nodes <= 2000 && threshold >= 13);
}

}  // namespace

ntsume_result ntsume_root(const kyokumen* position, te* out) {
  ntsume_state_t& s = ntsume_state;
  ntsume_start_run();
  tsume_set_attacker(position->teban);
  s.pos = *position;
  ntsume_node& root = ntsume_node_at(0);
  ntsume_key(&s.pos, &root.key);
  ntsume_set_numbers(&root, 2, 1);
  root.prev_te = nullptr;
  for (int h = HEAD_SECOND; h <= HEAD_AIGOMA; ++h) root.head[h] = nullptr;
  ntsume_node_at(1).prev_te = nullptr;
  s.pool_start[0] = 0;
  bool first_pass = true;
  std::uint32_t previous_nodes = 0;
  for (;;) {
    ntsume_path_push(&root);
    ntsume_result result = ntsume_search(&root);
    ntsume_path_pop(&root);
    if (result == ntsume_result::mate) break;
    if (result == ntsume_result::no_mate) return root.undecided ? ntsume_result::undecided : ntsume_result::no_mate;
    if (s.aborted) return ntsume_result::undecided;
    std::uint32_t threshold = root.pn + 1;
    std::uint32_t nodes = s.node_count;
    if ((!first_pass && nodes == previous_nodes) || give_up(nodes, threshold)) return ntsume_result::undecided;
    first_pass = false;
    previous_nodes = nodes;
    root.pn = threshold;
  }
  return root_move(out) ? ntsume_result::mate : ntsume_result::undecided;
}
