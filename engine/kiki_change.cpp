// Per-ply attack change records and their lists.
#include "engine/kiki_change.h"

// Accumulates signed attacker changes per ply and square, and threads the squares with a nonzero
// net change onto a doubly linked list for each ply. Marks go to the ply in search_ply; a square
// joins its list when its deltas leave zero and drops out when they cancel. After init_mark_pools,
// each tracked ply goes through reset, marks, then prune.
kiki_change kiki_change_pool[KIKI_CHANGE_PLIES][81];
kiki_change* kiki_change_head[KIKI_CHANGE_PLIES];
std::int32_t kiki_change_count[KIKI_CHANGE_PLIES];
std::int32_t search_ply;

namespace {

// Tracking holds KIKI_CHANGE_PLIES plies; a deeper tracked move records nothing.
inline bool tracked_ply(int ply) { return ply >= 0 && ply < KIKI_CHANGE_PLIES; }

// The squares whose records a ply's move touched, so that the next move at that
// ply zeroes only those.
std::uint64_t touched[KIKI_CHANGE_PLIES][2];

bool all_zero(const kiki_change& c) {
  return c.count_delta[0] == 0 && c.count_delta[1] == 0 && c.idsum_delta[0] == 0 && c.idsum_delta[1] == 0;
}

void link_at_head(int ply, kiki_change* c) {
  c->prev = nullptr;
  c->next = kiki_change_head[ply];
  if (c->next) c->next->prev = c;
  kiki_change_head[ply] = c;
  ++kiki_change_count[ply];
}

void unlink(int ply, kiki_change* c) {
  if (c->prev)
    c->prev->next = c->next;
  else
    kiki_change_head[ply] = c->next;
  if (c->next) c->next->prev = c->prev;
  --kiki_change_count[ply];
}

}  // namespace

void init_mark_pools() {
  for (int ply = 0; ply < KIKI_CHANGE_PLIES; ++ply) {
    for (int sq = 0; sq < 81; ++sq) {
      kiki_change& c = kiki_change_pool[ply][sq];
      c = {};
      c.x = static_cast<std::uint8_t>(sq / 9 + 1);
      c.y = static_cast<std::uint8_t>(sq % 9 + 1);
    }
    kiki_change_head[ply] = nullptr;
    kiki_change_count[ply] = 0;
    touched[ply][0] = touched[ply][1] = 0;
  }
  search_ply = 0;
}

void mark_kiki_change(int x, int y, int side, int id, int delta) {
  mark_kiki_change_square(9 * (x - 1) + (y - 1), side, id, delta);
}

void mark_kiki_change_square(int sq, int side, int id, int delta) {
  if (!tracked_ply(search_ply)) return;
  // Square 70 sets bit 6 of word 1; the bit stays set even if the deltas later cancel.
  touched[search_ply][sq >> 6] |= std::uint64_t{1} << (sq & 63);
  kiki_change& c = kiki_change_pool[search_ply][sq];
  bool was_zero = all_zero(c);
  c.count_delta[side] = static_cast<std::int8_t>(c.count_delta[side] + delta);
  // The + 1 lets id 0 show in the sum. Replacing attacker 5 by 9 gives count 0 but sum -6 + 10 =
  // 4, so the square stays listed.
  c.idsum_delta[side] = static_cast<std::int16_t>(c.idsum_delta[side] + delta * (id + 1));
  if (was_zero)
    link_at_head(search_ply, &c);
  else if (all_zero(c))
    unlink(search_ply, &c);
}

void reset_kiki_changes(int ply) {
  if (!tracked_ply(ply)) return;
  for (int half = 0; half < 2; ++half) {
    for (std::uint64_t bits = touched[ply][half]; bits; bits &= bits - 1) {
      kiki_change& c = kiki_change_pool[ply][half * 64 + __builtin_ctzll(bits)];
      c.count_delta[0] = c.count_delta[1] = 0;
      c.idsum_delta[0] = c.idsum_delta[1] = 0;
    }
    touched[ply][half] = 0;
  }
  // Stale next and prev links may remain in the records, since link_at_head overwrites both.
  kiki_change_head[ply] = nullptr;
  kiki_change_count[ply] = 0;
}

// Unlinked squares keep their nonzero deltas, so reset this ply before marking it again, or
// all_zero no longer tells whether a record is listed.
void prune_kiki_changes(int ply, int mover) {
  if (!tracked_ply(ply)) return;
  int other = mover ^ 1;
  for (kiki_change* c = kiki_change_head[ply]; c;) {
    kiki_change* next = c->next;
    bool matters = c->count_delta[mover] < 0 || c->count_delta[other] > 0 ||
                   (c->count_delta[other] == 0 && c->idsum_delta[other] != 0);
    if (!matters) unlink(ply, c);
    c = next;
  }
}
