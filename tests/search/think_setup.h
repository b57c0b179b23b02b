// Test and benchmark support for the think: the engine set-up a game makes
// before its first think (keys, mate-search nodes and limits, the strategy
// data, an empty game history) and one fixed-depth think on a position.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "engine/engine_random.h"
#include "engine/gen_oute.h"
#include "engine/hash_key.h"
#include "engine/history_table.h"
#include "engine/senkei/senkei.h"
#include "engine/senkei/senkei_data.h"
#include "engine/senkei/senkei_file.h"
#include "search/packed_te.h"
#include "search/stages/search_ctx.h"
#include "search/think.h"
#include "search/think_state.h"
#include "tsume/ntsume/ntsume.h"
#include "tsume/ntsume/ntsume_cache.h"
#include "tsume/ntsume/ntsume_table.h"

// A strategy data file of the right size whose tables are all zero: the
// searches then judge by material and the positional terms alone, the same on
// every machine. The file is the process's own (tests run side by side), in
// the given folder.
inline std::string write_flat_senkei_file(const std::string& folder, const char* name = "flat.sdb") {
  const std::string path = folder + "think_" + std::to_string(getpid()) + "_" + name;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(SENKEI_FILE_MAGIC, SENKEI_MAGIC_SIZE);
  const std::vector<char> zeros(static_cast<std::size_t>(SENKEI_FILE_SIZE - SENKEI_MAGIC_SIZE), 0);
  out.write(zeros.data(), static_cast<std::streamsize>(zeros.size()));
  return path;
}

// The engine state a game sets up before thinking; the random seed decides
// the strategy draws.
inline void set_up_think_engine(const std::string& senkei_path, std::uint32_t seed = 1) {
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

struct think_answer {
  int score = 0;
  int pv_length = 0;
  packed_te pv[PV_LENGTH] = {};
  int abort = 0;
  int depth = 0;
  std::uint32_t nodes = 0;
};

// One think at most max_depth deep with a time limit in centiseconds (large
// enough, the think stops at the depth alone), the mate search given the
// move decision's budget first.
inline think_answer think_on(kyokumen* k, int max_depth, int limit_cs = 1000000) {
  ntsume_hash_clear();
  ntsume_cache_clear();
  nMAX_NODE_PLY_TSUME = 50000;
  nMAX_TIME_PLY_TSUME = 500;
  set_think_limit(limit_cs);
  const think_time_rec rec{limit_cs, 0, 60, 1};
  think_answer a;
  int senkei = 0;
  a.score = think(k, max_depth, nullptr, &a.pv_length, a.pv, &senkei, SENKEI_ALL_MASK, 0, &rec, &a.abort);
  a.depth = think_state.iter_depth;
  a.nodes = think_state.node_count;
  return a;
}
