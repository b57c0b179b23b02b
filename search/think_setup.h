// The engine set-up a game makes before its first think (keys, mate-search
// nodes and limits, the strategy data, an empty game history) and one
// fixed-depth think on a position, for think_bench and the tests.
#pragma once

#include <cstdint>
#include <string>

#include "engine/kyokumen.h"
#include "search/packed_te.h"
#include "search/stages/search_ctx.h"

// The engine state a game sets up before thinking; the random seed decides
// the strategy draws.
void set_up_think_engine(const std::string& senkei_path, std::uint32_t seed = 1);

struct think_answer {
  int score = 0;
  int pv_length = 0;
  packed_te pv[PV_LENGTH] = {};
  bool abort = false;
  int depth = 0;
  std::uint32_t nodes = 0;
};

// One think at most max_depth deep with a time limit in centiseconds (large
// enough, the think stops at the depth alone), the mate search given the
// move decision's budget first.
think_answer think_on(kyokumen* k, int max_depth, int limit_cs = 1000000);
