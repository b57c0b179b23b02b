// The checks of the make/unmake play-out tests: after every do_te the position
// equals its from-scratch rebuild, the change records of a tracked make are the
// net attacker changes of the move, and undo_te restores the record exactly.
#pragma once

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/do_te.h"
#include "engine/kiki_change.h"
#include "engine/kyokumen_compare.h"
#include "engine/kyokumen_sfen.h"
#include "tests/support/engine_playout.h"

namespace playout_checks {

inline const std::vector<std::string> start_positions = {
    SFEN_HIRATE,
    "l6nl/5+P1gk/2np1S3/p1p4Pp/3P2Sp1/1PPb2P1P/P5GS1/R8/LN4bKL w RGgsn5p 1",
    "ln1g3nl/1r1sg1k2/p1ppppsp1/1p4p1p/9/2P1P1PP1/PPSP1P2P/2G1KS1R1/LN3G1NL b Bb 1",
    "4k4/9/4r4/9/9/1b7/9/4S4/4K4 b G 1",
};

struct attack_snapshot {
  int count[81][2];
  int idsum[81][2];
  explicit attack_snapshot(const kyokumen& k) {
    for (int sq = 0; sq < 81; ++sq)
      for (int side = 0; side < 2; ++side) {
        const kiki_record& r = k.kiki[sq];
        count[sq][side] = r.total_count[side];
        idsum[sq][side] = 0;
        for (int i = 0; i < r.total_count[side]; ++i) idsum[sq][side] += r.attackers[side][i] + 1;
      }
  }
};

// The change records of ply 0 after a tracked make of t by mover.
inline std::string change_record_difference(const attack_snapshot& before, const attack_snapshot& after, int mover) {
  std::string out;
  std::set<int> expected_list;
  for (int sq = 0; sq < 81; ++sq) {
    const kiki_change& c = kiki_change_pool[0][sq];
    int dc[2], di[2];
    for (int side = 0; side < 2; ++side) {
      dc[side] = after.count[sq][side] - before.count[sq][side];
      di[side] = after.idsum[sq][side] - before.idsum[sq][side];
      if (c.count_delta[side] != dc[side] || c.idsum_delta[side] != di[side])
        out += "deltas of square " + std::to_string(sq) + " side " + std::to_string(side) + "\n";
    }
    int other = mover ^ 1;
    bool any = dc[0] || dc[1] || di[0] || di[1];
    bool kept = dc[mover] < 0 || dc[other] > 0 || (dc[other] == 0 && di[other] != 0);
    if (any && kept) expected_list.insert(sq);
  }
  std::set<int> listed;
  for (const kiki_change* c = kiki_change_head[0]; c; c = c->next) listed.insert((c->x - 1) * 9 + (c->y - 1));
  if (listed != expected_list) out += "change list differs\n";
  if (kiki_change_count[0] != static_cast<int>(listed.size())) out += "change count differs\n";
  return out;
}

// What the play-outs went through, so that a test can tell it saw every kind of move.
struct coverage {
  long moves = 0, drops = 0, promotions = 0, captures_of_promoted = 0, xray_changes = 0;
  void count(const te& t, const kyokumen& after, const kyokumen& old) {
    ++moves;
    drops += t.from_x == TE_DROP_X;
    promotions += t.naru;
    captures_of_promoted += (t.his_koma & NARI) != 0;
    for (int sq = 0; sq < 81; ++sq)
      for (int side = 0; side < 2; ++side)
        if (after.kiki[sq].total_count[side] - after.kiki[sq].direct_count[side] !=
            old.kiki[sq].total_count[side] - old.kiki[sq].direct_count[side]) {
          ++xray_changes;
          return;
        }
  }
};

// Runs total_moves play-out moves with every check; stops at the first failure.
inline coverage run(std::uint32_t seed, long total_moves) {
  init_mark_pools();
  kyokumen before{};
  coverage seen;
  playout_hooks hooks;
  hooks.before_move = [&](kyokumen& k, const te&) { before = k; };
  hooks.after_move = [&](kyokumen& k, const te& t) {
    if (::testing::Test::HasFailure()) return;
    std::string rebuilt = incremental_difference(k);
    ASSERT_EQ(rebuilt, "") << "after " << te_to_usi(t) << " from " << kyokumen_to_sfen(&before);
    undo_te(&k, &t, 0);
    ASSERT_EQ(kyokumen_difference(k, before), "") << "undo of " << te_to_usi(t) << " from " << kyokumen_to_sfen(&before);
    attack_snapshot old_attacks(k);
    do_te(&k, &t, 1);
    ASSERT_EQ(search_ply, 1);
    ASSERT_EQ(change_record_difference(old_attacks, attack_snapshot(k), before.teban), "")
        << "tracked " << te_to_usi(t) << " from " << kyokumen_to_sfen(&before);
    seen.count(t, k, before);
    undo_te(&k, &t, 1);
    ASSERT_EQ(search_ply, 0);
    ASSERT_EQ(kyokumen_difference(k, before), "") << "tracked undo of " << te_to_usi(t);
    do_te(&k, &t, 0);
  };
  random_playouts(seed, total_moves, start_positions, 300, hooks);
  EXPECT_EQ(seen.moves, total_moves);
  return seen;
}

// The play-outs must have met every kind of move the checks are about.
inline void expect_full_coverage(const coverage& seen) {
  EXPECT_GT(seen.drops, seen.moves / 100);
  EXPECT_GT(seen.promotions, seen.moves / 100);
  EXPECT_GT(seen.captures_of_promoted, seen.moves / 1000);
  EXPECT_GT(seen.xray_changes, seen.moves / 100);
}

}  // namespace playout_checks
