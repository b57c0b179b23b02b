// The mate search's clock: the system's monotonic clock unless a test installs its own.
#include "tsume/ntsume/ntsume_clock.h"

#include <chrono>

namespace {

std::uint32_t system_ms() {
  auto now = std::chrono::steady_clock::now().time_since_epoch();
  return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

ntsume_clock_fn current_clock = system_ms;

}  // namespace

std::uint32_t ntsume_clock_ms() { return current_clock(); }

ntsume_clock_fn set_ntsume_clock(ntsume_clock_fn clock) {
  ntsume_clock_fn before = current_clock;
  current_clock = clock ? clock : system_ms;
  return before;
}
