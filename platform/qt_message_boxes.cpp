/*
 * Translates a request into Qt's icons and buttons, shows it modally and translates the pressed
 * button back. On the thread the object lives on, the presenter runs at once; elsewhere the
 * request is queued to this object and the user's answer is discarded.
 */
#include "platform/qt_message_boxes.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QThread>

namespace {

QMessageBox::Icon to_qt(MessageBoxIcon icon) {
  switch (icon) {
    case MessageBoxIcon::kExclamation: return QMessageBox::Warning;
    case MessageBoxIcon::kQuestion: return QMessageBox::Question;
    case MessageBoxIcon::kInformation: return QMessageBox::Information;
    case MessageBoxIcon::kStop: return QMessageBox::Critical;
    case MessageBoxIcon::kNone: break;
  }
  return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons to_qt(MessageBoxButtons buttons) {
  switch (buttons) {
    case MessageBoxButtons::kOkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case MessageBoxButtons::kYesNo: return QMessageBox::Yes | QMessageBox::No;
    case MessageBoxButtons::kYesNoCancel:
      return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MessageBoxButtons::kOk: break;
  }
  return QMessageBox::Ok;
}

QMessageBox::StandardButton to_qt(MessageBoxResult result) {
  switch (result) {
    case MessageBoxResult::kCancel: return QMessageBox::Cancel;
    case MessageBoxResult::kYes: return QMessageBox::Yes;
    case MessageBoxResult::kNo: return QMessageBox::No;
    default: return QMessageBox::Ok;
  }
}

MessageBoxResult from_qt(int button) {
  switch (button) {
    case QMessageBox::Cancel: return MessageBoxResult::kCancel;
    case QMessageBox::Yes: return MessageBoxResult::kYes;
    case QMessageBox::No: return MessageBoxResult::kNo;
    default: return MessageBoxResult::kOk;
  }
}

}  // namespace

QtMessageBoxes::QtMessageBoxes(QObject* parent)
    : QObject(parent), presenter_(&QtMessageBoxes::PresentWithQMessageBox) {}

MessageBoxResult QtMessageBoxes::Show(const MessageBoxRequest& request) {
  if (QThread::currentThread() == thread()) return presenter_(request, window_.data());
  // The request is captured by copy because the caller's reference may be gone when the event loop
  // runs this. The window is read inside the call, on the owning thread, so one destroyed in the
  // meantime gives null.
  QMetaObject::invokeMethod(
      this, [this, request] { presenter_(request, window_.data()); }, Qt::QueuedConnection);
  return MessageBoxResult::kQueued;
}

MessageBoxResult QtMessageBoxes::PresentWithQMessageBox(const MessageBoxRequest& request,
                                                        QWidget* parent) {
  QString caption = request.caption.empty() ? QGuiApplication::applicationDisplayName()
                                            : QString::fromStdString(request.caption);
  QMessageBox box(to_qt(request.icon), caption, QString::fromStdString(request.text),
                  to_qt(request.buttons), parent);
  // Qt ignores a default that is not among the box's buttons, as when a kYesNo request keeps the
  // initial kOk.
  box.setDefaultButton(to_qt(request.default_button));
  // exec runs its own event loop, so timers and posted messages are still handled while the box is
  // open.
  return from_qt(box.exec());
}
