/*
 * Time comes from a queue of scripted readings while one lasts, otherwise from a stored count;
 * setting, advancing or sleeping drops the rest of the script.
 */
#include "platform/fake_clock.h"

void FakeClock::Script(std::initializer_list<uint32_t> readings) {
  std::lock_guard lock(mutex_);
  script_.assign(readings.begin(), readings.end());
}

void FakeClock::Set(uint32_t ms) {
  std::lock_guard lock(mutex_);
  script_.clear();
  now_ = ms;
}

void FakeClock::Advance(uint32_t ms) {
  std::lock_guard lock(mutex_);
  script_.clear();
  // Wraps like a 32-bit counter: 4294967290 advanced by 10 reads 4.
  now_ += ms;
}

uint64_t FakeClock::SleptMs() const {
  std::lock_guard lock(mutex_);
  return slept_;
}

uint32_t FakeClock::NowMs() {
  std::lock_guard lock(mutex_);
  if (!script_.empty()) {
    now_ = script_.front();
    script_.pop_front();
  }
  return now_;
}

void FakeClock::SleepMs(uint32_t ms) {
  std::lock_guard lock(mutex_);
  script_.clear();
  now_ += ms;
  slept_ += ms;
}
