// Checks the tests of the escape, defence and offence generators share: a run
// of a generator into a guarded buffer that fails the test when it writes past
// its capacity, changes the position or writes a te that is not a move of the
// position (by the engine's own move check, which also accepts the
// non-promotions and king steps that gen_all_te leaves out).
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/check_te.h"
#include "tests/search/stage_generator_checks.h"

// A generator under test: writes into (array, capacity) and returns its count.
using generator_run = std::function<int(const kyokumen*, te*, int)>;

inline void expect_valid_te(const kyokumen& k, const te* moves, int count) {
  for (int i = 0; i < count; ++i) {
    const te& t = moves[i];
    EXPECT_EQ(check_te(&k, &t), 0) << te_to_usi(t) << " is not a move of " << kyokumen_to_sfen(&k);
    if (!is_drop(t)) {
      EXPECT_EQ(t.my_number, k.ban[t.from_x][t.from_y]) << te_to_usi(t);
    }
    EXPECT_EQ(t.his_Number, k.ban[t.to_x][t.to_y]) << te_to_usi(t);
  }
}

// Runs gen with the given capacity inside a larger array whose tail is marked,
// and checks the count, the tail, the position and every te written.
inline std::vector<std::string> run_guarded(const kyokumen& k, const generator_run& gen, int capacity = 256) {
  constexpr int guard = 16;
  std::vector<te> buffer(capacity + guard);
  for (te& t : buffer) std::memset(&t, 0xA5, sizeof t);
  std::vector<te> marked = buffer;
  kyokumen before = k;
  int n = gen(&k, buffer.data(), capacity);
  EXPECT_TRUE(same_position(before, k)) << "the generator changed the position";
  EXPECT_GE(n, 0);
  EXPECT_LE(n, capacity);
  EXPECT_EQ(std::memcmp(&buffer[capacity], &marked[capacity], guard * sizeof(te)), 0) << "written past capacity";
  expect_valid_te(k, buffer.data(), std::min(n, capacity));
  return usi_moves(buffer.data(), std::min(n, capacity));
}

// The full run's moves; then every smaller capacity down to 0 keeps within its bound.
inline std::vector<std::string> run_all_capacities(const kyokumen& k, const generator_run& gen) {
  std::vector<std::string> full = run_guarded(k, gen);
  for (int capacity = static_cast<int>(full.size()) - 1; capacity >= 0; --capacity) {
    std::vector<std::string> part = run_guarded(k, gen, capacity);
    EXPECT_LE(part.size(), static_cast<size_t>(capacity));
  }
  return full;
}

inline bool contains(const std::vector<std::string>& moves, const std::string& usi) {
  for (const std::string& m : moves)
    if (m == usi) return true;
  return false;
}
