// The three-choice question of the opening and middle-game course, placed at
// a point of the screen beside the board; no choice is preselected.
#pragma once

#include <QDialog>
#include <array>
#include <string>

class QLabel;
class QPushButton;
class QRadioButton;

class CNinteiQuestionDlg final : public QDialog {
 public:
  CNinteiQuestionDlg(const std::array<std::string, 3>& choices, const std::string& caption, int x,
                     int y, QWidget* parent);

  // The chosen radio 0..2, -1 when none.
  int Selection() const;
  QRadioButton* Choice(int i) const { return choices_[i]; }
  QPushButton* AnswerButton() const { return answer_; }

 private:
  QRadioButton* choices_[3];
  QPushButton* answer_;
};
