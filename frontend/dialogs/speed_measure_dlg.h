// The speed measurement for the dojo setting: a progress bar that fills in
// 25 s while the computer thread runs its speed test, ending when the answer
// arrives, when the user cancels, or after the time-out. Only a measurement
// changes anything; the caller reads Result() when exec() gave kMeasured.
#pragma once

#include <QDialog>
#include <memory>

#include "frontend/dialogs/speed_measure_session.h"

class QProgressBar;
class QPushButton;
class QtWindowTimer;

class CSpeedMeasureDlg final : public QDialog {
 public:
  // exec() results.
  static constexpr int kMeasured = 0;
  static constexpr int kNotMeasured = 1;

  CSpeedMeasureDlg(MessagePoster& poster, SpeedMeasureSession::Starter starter, QWidget* parent,
                   uint32_t timeout_ms = SpeedMeasureSession::kDefaultTimeoutMs,
                   Clock& clock = system_clock());
  ~CSpeedMeasureDlg() override;

  int Result() const { return session_->ResultMs(); }
  SpeedMeasureSession::State Outcome() const { return session_->CurrentState(); }
  QPushButton* CancelButton() const { return cancel_; }
  const QProgressBar* Progress() const { return progress_; }

 protected:
  void showEvent(QShowEvent* event) override;
  // Esc cancels the measurement; Enter does nothing.
  void reject() override;
  void accept() override {}

 private:
  void OnEnd(SpeedMeasureSession::State state);

  std::unique_ptr<QtWindowTimer> timer_;
  std::unique_ptr<SpeedMeasureSession> session_;
  QProgressBar* progress_;
  QPushButton* cancel_;
};
