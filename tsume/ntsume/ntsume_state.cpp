// The quick mate search's state, its limits and its per-move bookkeeping.
#include "engine/do_te.h"
#include "tsume/ntsume/ntsume_clock.h"
#include "tsume/ntsume/ntsume_light.h"
#include "tsume/ntsume/ntsume_play.h"
#include "tsume/ntsume/ntsume_table.h"

std::atomic<std::uint32_t> nMAX_TIME_PLY_TSUME{0};
std::atomic<std::uint32_t> nMAX_NODE_PLY_TSUME{0};

ntsume_state_t ntsume_state;

void ntsume_init_nodes() {
  for (int ply = 0; ply <= NTSUME_PLY_COUNT; ++ply) ntsume_state.nodes[ply].ply = ply;
  ntsume_light_init();
  ntsume_state.pool_start[0] = 0;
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
  if ((++s.call_counter & 15) == 0) {
    std::uint32_t elapsed_cs = (ntsume_clock_ms() - s.start_ms) / 10;
    if (elapsed_cs > nMAX_TIME_PLY_TSUME.load(std::memory_order_relaxed)) {
      --s.call_counter;
      s.aborted = true;
      return true;
    }
  }
  if (s.node_count >= nMAX_NODE_PLY_TSUME.load(std::memory_order_relaxed) || ntsume_table_full()) {
    s.aborted = true;
    return true;
  }
  return false;
}
