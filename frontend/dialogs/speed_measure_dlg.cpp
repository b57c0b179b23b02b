/*
 * Puts a window around a measurement session and leaves the decision when to end to the session.
 * Showing the dialog begins the session; the button and Esc only ask it to cancel, and its end
 * handler closes the dialog with the matching result.
 */
#include "frontend/dialogs/speed_measure_dlg.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "frontend/images/fitted_text.h"
#include "frontend/ui/texts.h"
#include "platform/message_box.h"
#include "platform/qt_window_timer.h"

// The session keeps a reference to the timer, so timer_ must stay declared before session_: it is
// built first and destroyed last.
CSpeedMeasureDlg::CSpeedMeasureDlg(MessagePoster& poster, SpeedMeasureSession::Starter starter,
                                   QWidget* parent, uint32_t timeout_ms, Clock& clock)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      timer_(std::make_unique<QtWindowTimer>()),
      session_(std::make_unique<SpeedMeasureSession>(poster, *timer_, clock, std::move(starter),
                                                     timeout_ms)),
      progress_(new QProgressBar(this)),
      cancel_(new QPushButton(kCancelButton, this)) {
  setWindowTitle(kSpeedCaption);
  setFont(GothicFont(14, false, true));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(16, 12, 16, 12);
  layout->addWidget(new QLabel(kSpeedText, this));
  progress_->setRange(0, SpeedMeasureSession::kProgressMax);
  progress_->setValue(0);
  progress_->setTextVisible(false);
  layout->addWidget(progress_);
  // Keeps Enter from pressing the button and ending the measurement.
  cancel_->setAutoDefault(false);
  layout->addWidget(cancel_, 0, Qt::AlignRight);
  connect(cancel_, &QPushButton::clicked, this, [this] { session_->Cancel(); });
  session_->SetProgressHandler([this](int value) { progress_->setValue(value); });
  session_->SetEndHandler([this](SpeedMeasureSession::State state) { OnEnd(state); });
}

// Defined here, where QtWindowTimer is a complete type, as unique_ptr needs to delete it.
CSpeedMeasureDlg::~CSpeedMeasureDlg() = default;

void CSpeedMeasureDlg::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A repeated show event does no harm, as Begin() acts only on an idle session.
  session_->Begin();
}

void CSpeedMeasureDlg::reject() { session_->Cancel(); }

void CSpeedMeasureDlg::OnEnd(SpeedMeasureSession::State state) {
  if (state == SpeedMeasureSession::State::kTimedOut) show_exclamation(kSpeedTimedOut);
  // kMeasured is 0, the value of QDialog::Rejected, so callers must compare with kMeasured and not
  // with Accepted.
  done(state == SpeedMeasureSession::State::kMeasured ? kMeasured : kNotMeasured);
}
