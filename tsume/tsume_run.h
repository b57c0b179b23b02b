// Running the quick mate search the way the move decision does
// (table and move-list cache emptied, limits set, then the root), on SFEN
// positions.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "tsume/ntsume/ntsume_result.h"

// The engine's mate-search set-up at game start: random keys from the seed,
// the three solvers' state reset (node numbering included), the check
// generator's index table.
void ntsume_setup_engine(std::uint32_t seed = 1);

struct ntsume_run {
  std::optional<ntsume_result> result;  // empty: bad SFEN
  std::string move;       // the first mating move in USI
  std::uint32_t nodes = 0;
};

// The in-game budget: 50,000 nodes and 500 centiseconds.
ntsume_run ntsume_solve(std::string_view sfen, std::uint32_t node_limit = 50000, std::uint32_t time_cs = 500);
