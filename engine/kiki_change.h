// Per-ply change tracking of the attack tables: for every search ply and square,
// the net change of each side's attacker count and attacker id-sum during the
// move made at that ply, and the ply's list of squares that matter to the reply
// generators. Process-wide single-thread state of the computer thread.
#pragma once

#include <cstdint>

inline constexpr int KIKI_CHANGE_PLIES = 64;

struct kiki_change {
  std::int8_t count_delta[2];   // net change of attackers (direct + x-ray) per side
  std::int16_t idsum_delta[2];  // net change of the sum of (koma_id + 1) per side
  std::uint8_t x, y;            // the square, written by init_mark_pools
  kiki_change* next;
  kiki_change* prev;
};

extern kiki_change kiki_change_pool[KIKI_CHANGE_PLIES][81];  // [ply][square index]
extern kiki_change* kiki_change_head[KIKI_CHANGE_PLIES];
extern std::int32_t kiki_change_count[KIKI_CHANGE_PLIES];
extern std::int32_t search_ply;  // the ply the next tracked do_te fills (moves tracked at
                                 // plies 64 and deeper record nothing)

// Writes x and y into every change record and sets search_ply to 0 (once per think).
void init_mark_pools();
// Adds one attacker change of side (delta +1/-1, the attacker id) on (x, y) at search_ply.
void mark_kiki_change(int x, int y, int side, int id, int delta);
// The same for the square index sq = 9(x-1) + (y-1).
void mark_kiki_change_square(int sq, int side, int id, int delta);
// Zeroes the deltas of ply p and empties its list (the start of a tracked do_te).
void reset_kiki_changes(int ply);
// Unlinks the squares that do not matter to the opponent of mover (the end of a tracked do_te).
void prune_kiki_changes(int ply, int mover);
