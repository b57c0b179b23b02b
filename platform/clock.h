// The millisecond clock that computer thinks, game clocks and the computer
// thread's answer delay read (the system's millisecond count, wrapping at 2^32
// like the tick count it replaces). Code takes a Clock& so that tests can
// freeze or script time with FakeClock.
#pragma once

#include <cstdint>

class Clock {
 public:
  virtual ~Clock() = default;
  // Milliseconds since an arbitrary start; differences are what count.
  virtual uint32_t NowMs() = 0;
  // Lets `ms` milliseconds pass.
  virtual void SleepMs(uint32_t ms) = 0;
};

// The real clock (monotonic, unaffected by changes of the wall-clock time).
Clock& system_clock();
