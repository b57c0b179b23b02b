/*
 * Gives the writers the time through one shared pointer, which starts at the system clock and is
 * exchanged while a ScopedRecordClock lives. Nested scopes must end in reverse order, since each
 * puts back the pointer it found. Only the address is kept, so a clock must outlive its scope.
 */
#include "model/records/record_clock.h"

#include <atomic>
#include <chrono>
#include <cstdio>

namespace {

class SystemRecordClock : public RecordClock {
 public:
  std::tm LocalNow() const override {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r fills the local buffer, where localtime would use storage shared between calls.
    localtime_r(&now, &local);
    return local;
  }
};

const SystemRecordClock system_clock;
std::atomic<const RecordClock*> current_clock{&system_clock};

}  // namespace

const RecordClock& CurrentRecordClock() { return *current_clock.load(); }

ScopedRecordClock::ScopedRecordClock(const RecordClock& clock) : previous_(current_clock.exchange(&clock)) {}

ScopedRecordClock::~ScopedRecordClock() { current_clock.store(previous_); }

std::string FormatRecordDate(const std::tm& time, bool with_weekday) {
  static const char* const kWeekdays[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  char date[64];
  std::snprintf(date, sizeof date, "%04d/%02d/%02d", time.tm_year + 1900, time.tm_mon + 1, time.tm_mday);
  std::string text = date;
  if (with_weekday) {
    std::chrono::year_month_day day{std::chrono::year(time.tm_year + 1900), std::chrono::month(time.tm_mon + 1),
                                    std::chrono::day(time.tm_mday)};
    // The weekday is worked out from the date, so tm_wday matters only when the date does not
    // exist.
    unsigned weekday = day.ok() ? std::chrono::weekday(std::chrono::sys_days(day)).c_encoding() : time.tm_wday;
    text += "(";
    text += kWeekdays[weekday % 7];
    text += ")";
  }
  std::snprintf(date, sizeof date, " %02d:%02d:%02d", time.tm_hour, time.tm_min, time.tm_sec);
  return text + date;
}
