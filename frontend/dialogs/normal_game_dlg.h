// The normal game set-up: the computer's level, among those unlocked, and
// whether the user plays first or second.
#pragma once

#include <QDialog>

class QComboBox;
class QPushButton;

class CNormalGameDlg final : public QDialog {
 public:
  // exec() results: the side buttons; anything else is a cancel.
  static constexpr int kFirst = 0;
  static constexpr int kSecond = 1;
  static constexpr int kCancelled = 2;

  // Levels 0..highest_level are listed (at most the seven there are) and
  // `level` is selected (kept within the list).
  CNormalGameDlg(int highest_level, int level, QWidget* parent);

  // The chosen combo index.
  int Level() const;
  QComboBox* Levels() const { return levels_; }
  QPushButton* SideButton(int side) const { return side_[side]; }

 protected:
  void reject() override { done(kCancelled); }

 private:
  QComboBox* levels_;
  QPushButton* side_[2];
};
