// The certification course choice: opening and middle-game questions (0) or
// endgame positions played out (1).
#pragma once

#include <QDialog>

class QRadioButton;

class CNinteiCourseDlg final : public QDialog {
 public:
  // `course` is preset: 0, 1, or -1 for no choice.
  CNinteiCourseDlg(int course, QWidget* parent);

  // The chosen course after OK; -1 when no radio was chosen.
  int Course() const;
  QRadioButton* Radio(int course) const { return radios_[course]; }

 private:
  QRadioButton* radios_[2];
};
