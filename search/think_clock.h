// The millisecond clock of the think (its start time, the deep search's time
// checks, the iteration report), behind a replaceable function so that tests
// can freeze or script it.
#pragma once

#include <cstdint>

using think_clock_fn = std::uint32_t (*)();

// Milliseconds of a monotonic clock (wrapping at 2^32, like a tick count).
std::uint32_t think_clock_ms();
// Installs a clock (null restores the system clock); returns the one before.
think_clock_fn set_think_clock(think_clock_fn clock);
