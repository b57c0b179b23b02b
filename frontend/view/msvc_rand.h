// The random numbers of the closing voices: the same sequence as the C
// run-time the voices were first chosen with (a linear congruential
// generator with 15-bit results; seed 1 gives 41, 18467, 6334, 26500), so a
// seed always picks the same voices whatever this system's rand() does.
#pragma once

#include <cstdint>

class MsvcRand {
 public:
  void Seed(uint32_t seed) { state_ = seed; }
  // 0 .. 32767.
  int Next() {
    state_ = state_ * 214013u + 2531011u;
    return static_cast<int>((state_ >> 16) & 0x7FFF);
  }

 private:
  uint32_t state_ = 1;
};
