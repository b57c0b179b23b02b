// The proof-number mate solver `ktsume`: solves mate problems of any length
// for the side to move by a depth-first proof-number search controlled by
// one threshold on the root's proof number, then extracts the solution line
// (the longest defence, shortened where the attacker had a quicker finish,
// preferring a line that leaves the attacker's hand empty). It serves the
// computer player's mate-problem request only.
//
// Each run owns its table (sized in kilobytes by the caller), its move stack
// and its solution; all are allocated at the start of the run and freed at its
// end. The time limit (ktsume_state.h) may be lowered by another thread (a
// stop writes 0).
#pragma once

#include <atomic>

#include "engine/kyokumen.h"
#include "engine/te.h"
#include "tsume/ktsume/ktsume_result.h"
#include "tsume/ktsume/ktsume_state.h"

// The longest solution line a run gives back.
inline constexpr int KTSUME_SOLUTION_CAPACITY = 2500;

// Solves the position for its side to move with a table of size_kb kilobytes
// within time_cs centiseconds. On a mate the solution (at most
// KTSUME_SOLUTION_CAPACITY moves) is written to solution and its length to
// *count. The search makes its moves on the position and leaves it as it was.
[[nodiscard]] ktsume_result ktsume_run(kyokumen* position, te* solution, int* count, long long size_kb, int time_cs);
// Moves the search made and calls it counted in the last run.
unsigned ktsume_call_count();
