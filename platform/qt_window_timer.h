// The window timer over QBasicTimer, ticking in the event loop of the thread
// that owns it (the user-interface thread).
#pragma once

#include <QBasicTimer>
#include <QObject>

#include "platform/window_timer.h"

class QtWindowTimer final : public QObject, public WindowTimer {
 public:
  explicit QtWindowTimer(QObject* parent = nullptr) : QObject(parent) {}

  void SetTickHandler(TickHandler handler) override { handler_ = std::move(handler); }
  void Start(int id, uint32_t interval_ms) override;
  void Stop() override;
  int CurrentId() const override { return id_; }

 protected:
  void timerEvent(QTimerEvent* event) override;

 private:
  QBasicTimer timer_;
  TickHandler handler_;
  int id_ = 0;
};
