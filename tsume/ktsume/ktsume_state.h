// The proof-number solver's state between runs and during one: the time
// limit, the attacking and defending sides of the running solve, the call
// count of the last run, and the running solve's move stack and solution
// (allocated by ktsume_run for the length of the run).
#pragma once

#include <atomic>

#include "engine/kyokumen.h"

struct ktsume_run_state;

// The computer thread is the one thread that runs a solve; only the time
// limit is written by other threads (a stop writes 0 to it while a solve
// runs), so only it is atomic.
struct ktsume_state_t {
  // Centiseconds since the root's start that the run may take.
  std::atomic<int> ktsume_time_limit{1000000};
  // The attacking and the defending side of the running solve (set at its root).
  int ktsume_attacker = SENTE;
  int ktsume_defender = GOTE;
  // Moves the search made and calls it counted in the last run.
  unsigned last_call_count = 0;
  // The running solve's stacks; null outside a run.
  ktsume_run_state* run = nullptr;
};
extern ktsume_state_t ktsume_state;

// Back to the state at program start (never during a run).
void ktsume_state_reset();
