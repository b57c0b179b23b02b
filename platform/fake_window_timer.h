// A WindowTimer for tests, run by a FakeClock: FireDue ticks when an interval
// has passed on that clock. Like a real timer message it ticks once however
// late it is, and keeps its rhythm (the next tick is due a whole number of
// intervals after the start). FireDue belongs to the test's user-interface
// thread; the clock may be moved from any thread.
#pragma once

#include "platform/fake_clock.h"
#include "platform/window_timer.h"

class FakeWindowTimer final : public WindowTimer {
 public:
  explicit FakeWindowTimer(FakeClock& clock) : clock_(clock) {}

  void SetTickHandler(TickHandler handler) override { handler_ = std::move(handler); }
  void Start(int id, uint32_t interval_ms) override;
  void Stop() override { id_ = 0; }
  int CurrentId() const override { return id_; }

  // Ticks once when the running timer is due; true when it ticked.
  bool FireDue();

 private:
  FakeClock& clock_;
  TickHandler handler_;
  int id_ = 0;
  uint32_t interval_ = 0;
  uint32_t next_due_ = 0;
};
