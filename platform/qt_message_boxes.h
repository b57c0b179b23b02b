// Message boxes shown with QMessageBox over the main window. The object lives
// on the user-interface thread; a box raised on another thread is handed to it
// through the event loop and shown there later.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>

#include "platform/message_box.h"

class QtMessageBoxes final : public QObject, public MessageBoxes {
 public:
  // Shows one box and returns the answer; replaceable for tests.
  using Presenter = std::function<MessageBoxResult(const MessageBoxRequest&, QWidget* parent)>;

  explicit QtMessageBoxes(QObject* parent = nullptr);

  // The window the boxes are centred on (none: the screen).
  void SetParentWindow(QWidget* window) { window_ = window; }
  void SetPresenter(Presenter presenter) { presenter_ = std::move(presenter); }

  MessageBoxResult Show(const MessageBoxRequest& request) override;

 private:
  static MessageBoxResult PresentWithQMessageBox(const MessageBoxRequest& request,
                                                 QWidget* parent);
  QPointer<QWidget> window_;
  Presenter presenter_;
};
