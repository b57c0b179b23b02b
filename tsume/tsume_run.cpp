// Quick mate search runs on SFEN positions.
#include "tsume/tsume_run.h"

#include "engine/engine_random.h"
#include "engine/gen_oute.h"
#include "engine/hash_key.h"
#include "engine/kyokumen_sfen.h"
#include "tsume/ktsume/ktsume_state.h"
#include "tsume/ntsume/ntsume.h"
#include "tsume/ntsume/ntsume_cache.h"
#include "tsume/ntsume/ntsume_table.h"
#include "tsume/ttsume/ttsume_state.h"

// Seeds the generator before the hash keys are drawn from it, so one seed gives one set of keys,
// then resets the state the solvers share. Each solve after that parses its SFEN, empties table
// and cache, sets the limits and runs the root.
void ntsume_setup_engine(std::uint32_t seed) {
  seed_random(seed);
  init_hash_keys();
  tsume_sides_reset();
  ntsume_state_reset();
  ttsume_state_reset();
  ktsume_state_reset();
  clear_te_index();
}

ntsume_run ntsume_solve(std::string_view sfen, std::uint32_t node_limit, std::uint32_t time_cs) {
  ntsume_run run;
  kyokumen k;
  // A bad SFEN returns before the shared table, cache and limits are touched.
  if (!sfen_to_kyokumen(sfen, &k)) return run;
  ntsume_hash_clear();
  ntsume_cache_clear();
  ntsume_state.nMAX_TIME_PLY_TSUME = time_cs;
  ntsume_state.nMAX_NODE_PLY_TSUME = node_limit;
  te move{};
  run.result = ntsume_root(&k, &move);
  run.nodes = ntsume_node_count();
  if (run.result == ntsume_result::mate) run.move = te_to_usi(move);
  return run;
}
