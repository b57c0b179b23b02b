// Seeding: playing a tactic's line on the hands, storing the key at its end
// with an extension, and running the recognisers the ply allows.
#include "search/tactics/pattern_seeds.h"

const int tactic_pattern_ply_limit[7] = {0, 6, 2, 6, 6, 6, 4};

// The hands are changed for the side read before the turn passes. The board and piece records stay
// untouched, so only moves that state their own captured code can be played this way.
void light_do_te(kyokumen* k, const te* t) {
  const int side = k->teban;
  if (t->from_x == TE_DROP_X) --k->mochigoma[side][t->my_koma & KIND_MASK];
  if (t->his_koma != 0) ++k->mochigoma[side][t->his_koma & KIND_MASK];
  k->teban = static_cast<std::uint8_t>(1 - side);
}

void light_undo_te(kyokumen* k, const te* t) {
  // The turn has already passed, so the mover is the side not to move.
  const int side = 1 - k->teban;
  k->teban = static_cast<std::uint8_t>(side);
  if (t->his_koma != 0) --k->mochigoma[side][t->his_koma & KIND_MASK];
  if (t->from_x == TE_DROP_X) ++k->mochigoma[side][t->my_koma & KIND_MASK];
}

tt_entry* seed_sequence(kyokumen* k, const kyokumen_key_t* key, int ply, const te* moves, int n) {
  kyokumen_key_t current = *key;
  for (int i = 0; i < n; ++i) {
    light_do_te(k, &moves[i]);
    kyokumen_key_t next;
    // The key update follows the hand change, so it sees the hands and turn after the move.
    update_key_after_te(k, &current, &moves[i], &next);
    current = next;
  }
  // n must be at least 1, since the last move is read. Three moves at ply 2 are stored at ply 5
  // with extension 2.
  tt_entry* e = tt_store(&current, ply + n, moves[n - 1].from_x, 0, n - 1, 0, SEEDED_CATEGORY);
  // Last move first, so that each undo finds the turn as its move left it.
  for (int i = n - 1; i >= 0; --i) light_undo_te(k, &moves[i]);
  return e;
}

int seed_tactic_patterns(kyokumen* k, const kyokumen_key_t* key, int ply) {
  using recogniser = int (*)(kyokumen*, const kyokumen_key_t*, int);
  static constexpr recogniser recognisers[7] = {nullptr,         tactic_pattern1, tactic_pattern2, tactic_pattern3,
                                                tactic_pattern4, tactic_pattern5, tactic_pattern6};
  // At ply 5, for example, patterns 1, 3, 4 and 5 run, while 2 and 6 are past their limits.
  for (int i = 1; i <= 6; ++i)
    if (ply <= tactic_pattern_ply_limit[i]) recognisers[i](k, key, ply);
  return 0;
}
