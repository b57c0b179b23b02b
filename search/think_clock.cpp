// The think's replaceable millisecond clock.
#include "search/think_clock.h"

#include <chrono>

namespace {

std::uint32_t system_clock_ms() {
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  // The cast keeps the low 32 bits, so readings must be subtracted as unsigned values.
  return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

think_clock_fn current_clock = system_clock_ms;

}  // namespace

std::uint32_t think_clock_ms() { return current_clock(); }

think_clock_fn set_think_clock(think_clock_fn clock) {
  const think_clock_fn before = current_clock;
  current_clock = clock ? clock : system_clock_ms;
  // Passing this back to set_think_clock later undoes the swap.
  return before;
}
