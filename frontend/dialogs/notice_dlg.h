// The notice box: the program's own message box, sized to its text, with one
// to three buttons whose captions the caller gives, placed by position specs
// and closable from outside (the board view closes a pending question when a
// game ends or a time limit runs out). QtNoticeBoxes is what the document
// and the view ask through (ui/notice_box.h).
#pragma once

#include <QDialog>
#include <string>
#include <vector>

#include "frontend/ui/notice_box.h"

class QLabel;
class QPushButton;

class CNoticeDlg : public QDialog {
 public:
  // Results of exec(): the button index 0..2 (Esc and the close box give 1),
  // kClosedFromOutside after CloseFromOutside.
  static constexpr int kClosedFromOutside = -1;

  CNoticeDlg(const NoticeRequest& request, QWidget* main_window);

  // What message 0x487 does: ends the box with -1.
  void CloseFromOutside();

  const QLabel* Message() const { return message_; }
  const std::vector<QPushButton*>& Buttons() const { return buttons_; }

 protected:
  // Esc and the close box count as the second button.
  void reject() override { done(1); }

 private:
  void Layout(const NoticeRequest& request, QWidget* main_window);

  QLabel* message_;
  std::vector<QPushButton*> buttons_;
};

// Runs a notice box modally: 0, 1 or 2 for the button pressed (Esc: 1), -1
// when it was closed from outside.
int NoticeBox(const NoticeRequest& request, QWidget* main_window);

class QtNoticeBoxes final : public NoticeBoxes {
 public:
  explicit QtNoticeBoxes(QWidget* main_window) : main_window_(main_window) {}

  int Ask(const NoticeRequest& request) override;
  bool IsOpen() const override { return !open_.empty(); }
  void CloseOpen() override;

 private:
  QWidget* main_window_;
  std::vector<CNoticeDlg*> open_;  // innermost last
};
