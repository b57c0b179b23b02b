// The think set-up and one fixed-depth think.
#include "search/think_setup.h"

#include "engine/engine_random.h"
#include "engine/gen_oute.h"
#include "engine/hash_key.h"
#include "engine/history_table.h"
#include "engine/senkei/senkei.h"
#include "engine/senkei/senkei_data.h"
#include "search/think.h"
#include "search/think_state.h"
#include "tsume/ntsume/ntsume.h"
#include "tsume/ntsume/ntsume_cache.h"
#include "tsume/ntsume/ntsume_table.h"

void set_up_think_engine(const std::string& senkei_path, std::uint32_t seed) {
  // Static, so that the pointer from c_str() given to set_senkei_data_path stays valid after this
  // function returns.
  static std::string path_store;
  path_store = senkei_path;
  reset_think_state();
  seed_random(seed);
  init_hash_keys();
  ntsume_init_nodes();
  clear_te_index();
  clear_senkei_cache();
  set_senkei_data_path(path_store.c_str());
  clear_history_table();
  think_state.engine_init_arg = 0;
}

think_answer think_on(kyokumen* k, int max_depth, int limit_cs) {
  // Each think here starts with empty mate tables and fresh budgets, since the mate tests at the
  // root overwrite the time budget.
  ntsume_hash_clear();
  ntsume_cache_clear();
  nMAX_NODE_PLY_TSUME = 50000;
  nMAX_TIME_PLY_TSUME = 500;
  // Must come before think, which reads the limit from think_state and not from rec.
  set_think_limit(limit_cs);
  const think_time_rec rec{limit_cs, 0, 60, 1};
  think_answer a;
  int senkei = 0;
  a.score = think(k, max_depth, nullptr, &a.pv_length, a.pv, &senkei, SENKEI_ALL_MASK, 0, &rec, &a.abort);
  a.depth = think_state.iter_depth;
  a.nodes = think_state.node_count;
  return a;
}
