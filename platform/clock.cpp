/*
 * Supplies one shared real clock, cutting steady time to 32-bit milliseconds. Unsigned differences
 * survive the wrap: 5 - 4294967290 gives 11.
 */
#include "platform/clock.h"

#include <chrono>
#include <thread>

namespace {

class SystemClock final : public Clock {
 public:
  uint32_t NowMs() override {
    auto since_start = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(since_start).count());
  }
  void SleepMs(uint32_t ms) override {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
  }
};

}  // namespace

Clock& system_clock() {
  static SystemClock clock;
  return clock;
}
