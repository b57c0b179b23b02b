// The shared engine_state word, its lock and the ponder's phase step.
#include "computer/engine_state.h"

std::atomic<int> engine_state{kEngineIdle};
std::mutex engine_state_lock;

bool engine_state_ponder_advance(int from_phase, int to_phase) {
  std::lock_guard<std::mutex> hold(engine_state_lock);
  const int state = engine_state.load();
  if (engine_state_kind(state) != kEngineKindPonder || engine_state_phase(state) != from_phase) return false;
  engine_state.store(kEngineKindPonder | (to_phase << 3));
  return true;
}
