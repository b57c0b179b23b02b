// The one QCoreApplication of a test binary, made on first use, and a way to
// run its event loop until a condition holds (or a generous time has passed).
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <functional>

inline QCoreApplication& qt_test_app() {
  static int argc = 1;
  static char name[] = "korvane2-test";
  static char* argv[] = {name, nullptr};
  static QCoreApplication app(argc, argv);
  return app;
}

// Processes events until `done` is true; false when it never became true.
inline bool process_events_until(const std::function<bool()>& done, int limit_ms = 10000) {
  qt_test_app();
  QElapsedTimer timer;
  timer.start();
  while (!done()) {
    if (timer.elapsed() > limit_ms) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  return true;
}
