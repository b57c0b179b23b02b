// The quick mate search's state, its limits and its per-move bookkeeping.
#include <algorithm>
#include <iterator>

#include "engine/do_te.h"
#include "tsume/ntsume/ntsume_clock.h"
#include "tsume/ntsume/ntsume_light.h"
#include "tsume/ntsume/ntsume_play.h"
#include "tsume/ntsume/ntsume_table.h"

// Holds the single state shared by the quick search and keeps its nodes, position and limits in
// step. ntsume_play records the child's key and move before changing the position, and
// ntsume_unplay must take back the same moves in reverse order. ntsume_start_run clears the counts
// and the stop flag but not the nodes; once a limit is hit, the flag answers until the next start
// or reset.
ntsume_state_t ntsume_state;

void ntsume_init_nodes() {
  // A reset overwrites whole nodes, so their ply numbers have to be set again, the last index
  // included.
  for (int ply = 0; ply <= NTSUME_PLY_COUNT; ++ply) ntsume_state.nodes[ply].ply = ply;
  ntsume_light_init();
  ntsume_state.pool_start[0] = 0;
}

void ntsume_state_reset() {
  ntsume_state_t& s = ntsume_state;
  s.nMAX_TIME_PLY_TSUME = 0;
  s.nMAX_NODE_PLY_TSUME = 0;
  s.pos = kyokumen{};
  std::fill(std::begin(s.nodes), std::end(s.nodes), ntsume_node{});
  std::fill(std::begin(s.pool), std::end(s.pool), te{});
  std::fill(std::begin(s.pool_start), std::end(s.pool_start), 0);
  s.node_count = 0;
  s.call_counter = 0;
  s.start_ms = 0;
  s.aborted = false;
  s.replays_enabled = true;
  s.counters = {};
  std::fill(std::begin(s.ntsume_light_keys), std::end(s.ntsume_light_keys), tsume_key{});
  ntsume_init_nodes();
}

void ntsume_record_child(ntsume_node* n, te* t) {
  ntsume_node& child = ntsume_child(*n);
  child.key = ntsume_key_after(n->key, t);
  child.prev_te = t;
}

void ntsume_play(ntsume_node* n, te* t) {
  ntsume_record_child(n, t);
  do_te(&ntsume_state.pos, t, 0);
  ++ntsume_state.node_count;
}

void ntsume_unplay(te* t) { undo_te(&ntsume_state.pos, t, 0); }

void ntsume_start_run() {
  ntsume_state_t& s = ntsume_state;
  s.call_counter = 0;
  s.node_count = 0;
  s.aborted = false;
  s.counters = {};
  s.start_ms = ntsume_clock_ms();
}

bool ntsume_limit_reached() {
  ntsume_state_t& s = ntsume_state;
  if (s.aborted) return true;
  // The clock is read on one call in sixteen. With a limit of 100, 1009 ms gives 100 and goes on,
  // while 1010 ms gives 101 and stops.
  if ((++s.call_counter & 15) == 0) {
    std::uint32_t elapsed_cs = (ntsume_clock_ms() - s.start_ms) / 10;
    if (elapsed_cs > s.nMAX_TIME_PLY_TSUME.load(std::memory_order_relaxed)) {
      --s.call_counter;
      s.aborted = true;
      return true;
    }
  }
  if (s.node_count >= s.nMAX_NODE_PLY_TSUME.load(std::memory_order_relaxed) || ntsume_table_full()) {
    s.aborted = true;
    return true;
  }
  return false;
}
