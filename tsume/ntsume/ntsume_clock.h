// The millisecond clock the mate search reads for its time limit, behind a
// replaceable function so that tests can freeze or script it.
#pragma once

#include <cstdint>

using ntsume_clock_fn = std::uint32_t (*)();

// Milliseconds of a monotonic clock (wrapping at 2^32, like a tick count).
std::uint32_t ntsume_clock_ms();
// Installs a clock (null restores the system clock); returns the one before.
ntsume_clock_fn set_ntsume_clock(ntsume_clock_fn clock);
