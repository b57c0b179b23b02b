// A clock for tests: frozen until told to move, or following a script of
// readings. Sleeping moves it forward at once, so code that waits (the
// computer's minimum answer time, say) runs without real delay. Safe to read
// and move from several threads.
#pragma once

#include <cstdint>
#include <deque>
#include <initializer_list>
#include <mutex>

#include "platform/clock.h"

class FakeClock final : public Clock {
 public:
  explicit FakeClock(uint32_t start_ms = 0) : now_(start_ms) {}

  // The next readings, one per NowMs call; then the clock stays at the last.
  void Script(std::initializer_list<uint32_t> readings);
  void Set(uint32_t ms);
  void Advance(uint32_t ms);
  // Total time asked for by SleepMs so far.
  uint64_t SleptMs() const;

  uint32_t NowMs() override;
  void SleepMs(uint32_t ms) override;

 private:
  mutable std::mutex mutex_;
  uint32_t now_;
  std::deque<uint32_t> script_;
  uint64_t slept_ = 0;
};
