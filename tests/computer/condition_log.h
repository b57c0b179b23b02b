// A reporter for the computer thread's tests: it keeps the conditions the
// thread reported, in order, for the test thread to look at.
#pragma once

#include <mutex>
#include <vector>

#include "computer/comp_call.h"

class ConditionLog {
 public:
  CompReporter Reporter() {
    return [this](CompCondition condition) {
      std::lock_guard<std::mutex> hold(mutex_);
      conditions_.push_back(condition);
    };
  }
  std::vector<CompCondition> Conditions() const {
    std::lock_guard<std::mutex> hold(mutex_);
    return conditions_;
  }

 private:
  mutable std::mutex mutex_;
  std::vector<CompCondition> conditions_;
};
