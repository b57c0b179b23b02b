// The one widget application of a test binary (offscreen in the test runs),
// made on first use and ended when the tests are over, before the static
// destructors run: one torn down among them would outlive parts of Qt it
// still uses, and one never ended leaves Qt's font and platform objects to
// the leak checker.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>

class WidgetsAppEnvironment final : public testing::Environment {
 public:
  static QApplication& App() {
    static int argc = 1;
    static char name[] = "korvane2-test";
    static char* argv[] = {name, nullptr};
    if (!app_) {
      if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
      app_ = new QApplication(argc, argv);
    }
    return *app_;
  }
  void TearDown() override {
    delete app_;
    app_ = nullptr;
  }

 private:
  static inline QApplication* app_ = nullptr;
};

inline testing::Environment* const kWidgetsAppEnvironment =
    testing::AddGlobalTestEnvironment(new WidgetsAppEnvironment);

inline QApplication& widgets_app() { return WidgetsAppEnvironment::App(); }
