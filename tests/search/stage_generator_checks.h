// Checks shared by the tests of the reply generators: the moves as USI text,
// that every generated te is a move of the position with the fields the
// generators fill, that a returned chain links the array in order, and a
// scoped change-list set-up (one tracked move made and taken back).
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/do_te.h"
#include "engine/gen_all_te.h"
#include "engine/kiki_change.h"
#include "search/packed_te.h"
#include "tests/support/engine_position.h"

inline std::vector<std::string> usi_moves(const te* moves, int count) {
  std::vector<std::string> out;
  for (int i = 0; i < count; ++i) out.push_back(te_to_usi(moves[i]));
  return out;
}

// Every te is one of gen_all_te's moves of k (same move word), with the mover's
// and captured ids of the position.
inline void expect_moves_of_position(const kyokumen& k, const te* moves, int count) {
  std::vector<te> all(TE_LIST_CAPACITY);
  int n = 0;
  gen_all_te(&k, &n, all.data(), TE_LIST_CAPACITY);
  for (int i = 0; i < count; ++i) {
    const te& t = moves[i];
    bool found = false;
    for (int j = 0; j < n && !found; ++j) found = pack_te(&all[j]) == pack_te(&t);
    EXPECT_TRUE(found) << te_to_usi(t) << " is not a move of " << kyokumen_to_sfen(&k);
    if (!is_drop(t)) {
      EXPECT_EQ(t.my_number, k.ban[t.from_x][t.from_y]) << te_to_usi(t);
    }
    EXPECT_EQ(t.his_Number, k.ban[t.to_x][t.to_y]) << te_to_usi(t);
  }
}

// head links moves[0..count) in order (first prev and last next null).
inline void expect_linked(const te* head, te* moves, int count) {
  if (count == 0) {
    EXPECT_EQ(head, nullptr);
    return;
  }
  EXPECT_EQ(head, moves);
  for (int i = 0; i < count; ++i) {
    EXPECT_EQ(moves[i].prev, i == 0 ? nullptr : &moves[i - 1]);
    EXPECT_EQ(moves[i].next, i + 1 == count ? nullptr : &moves[i + 1]);
  }
}

inline bool same_position(const kyokumen& a, const kyokumen& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Makes one tracked move on k (so that its change list is the one the
// generators read as the last move's) and takes it back when it goes.
class tracked_move {
 public:
  tracked_move(kyokumen* k, const char* usi) : k_(k) {
    init_mark_pools();
    EXPECT_TRUE(usi_to_te(k, usi, &t_)) << usi;
    do_te(k_, &t_, 1);
  }
  ~tracked_move() { undo_te(k_, &t_, 1); }
  const te& move() const { return t_; }

 private:
  kyokumen* k_;
  te t_;
};
