// The clock that dates saved records. Records carry the local time they were
// written; tests put a fixed clock in its place so that whole files can be
// compared byte for byte.
#pragma once

#include <ctime>
#include <string>

class RecordClock {
 public:
  virtual ~RecordClock() = default;
  // The current local time.
  virtual std::tm LocalNow() const = 0;
};

// The clock the writers use: the system's local time unless a test put
// another in place.
const RecordClock& CurrentRecordClock();

// A clock that always tells the same time.
class FixedRecordClock : public RecordClock {
 public:
  explicit FixedRecordClock(const std::tm& time) : time_(time) {}
  std::tm LocalNow() const override { return time_; }

 private:
  std::tm time_;
};

// Puts a clock in place for as long as it lives, then restores the one before.
class ScopedRecordClock {
 public:
  explicit ScopedRecordClock(const RecordClock& clock);
  ~ScopedRecordClock();
  ScopedRecordClock(const ScopedRecordClock&) = delete;
  ScopedRecordClock& operator=(const ScopedRecordClock&) = delete;

 private:
  const RecordClock* previous_;
};

// The date of a record header, "%Y/%m/%d %H:%M:%S", or with the English
// weekday abbreviation as "%Y/%m/%d(%a) %H:%M:%S" whatever the locale.
std::string FormatRecordDate(const std::tm& time, bool with_weekday);
