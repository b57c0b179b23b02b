/*
 * Polls the clock against a stored due time, which moves on before the handler runs, so a handler
 * may restart the timer.
 */
#include "platform/fake_window_timer.h"

void FakeWindowTimer::Start(int id, uint32_t interval_ms) {
  id_ = id;
  // FireDue divides by the interval, so it must not be zero.
  interval_ = interval_ms == 0 ? 1 : interval_ms;
  next_due_ = clock_.NowMs() + interval_;
}

bool FakeWindowTimer::FireDue() {
  if (id_ == 0) return false;
  uint32_t now = clock_.NowMs();
  // Signed difference: the millisecond count may wrap.
  if (static_cast<int32_t>(now - next_due_) < 0) return false;
  uint32_t late = now - next_due_;
  // Due at 1000, interval 100, now 1250: three intervals are added, giving 1300.
  next_due_ += (late / interval_ + 1) * interval_;
  int id = id_;
  if (handler_) handler_(id);
  return true;
}
