/*
 * Forwards the events of one Qt timer to the handler while the id is nonzero; starting again
 * replaces the running timer.
 */
#include "platform/qt_window_timer.h"

#include <QTimerEvent>

void QtWindowTimer::Start(int id, uint32_t interval_ms) {
  id_ = id;
  timer_.start(static_cast<int>(interval_ms), Qt::PreciseTimer, this);
}

void QtWindowTimer::Stop() {
  timer_.stop();
  id_ = 0;
}

void QtWindowTimer::timerEvent(QTimerEvent* event) {
  if (event->timerId() != timer_.timerId() || id_ == 0) return;
  int id = id_;
  if (handler_) handler_(id);
}
