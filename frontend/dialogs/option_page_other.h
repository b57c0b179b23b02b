// The "other" page of the settings sheet: hint level, replay speed (a slider
// of 0..10 steps of 200 ms), announcing check and showing movable squares.
#pragma once

#include <QWidget>

#include "frontend/dialogs/sheet_values.h"

class QCheckBox;
class QComboBox;
class QSlider;

class COptionPageOther final : public QWidget {
 public:
  explicit COptionPageOther(const OtherPageValues& values, QWidget* parent = nullptr);

  // The slider's position only when it was moved: a stored speed beyond the
  // slider's end stays as it was.
  OtherPageValues Values() const;
  QSlider* Speed() const { return speed_; }
  QComboBox* Hint() const { return hint_; }

 private:
  OtherPageValues loaded_;
  int shown_position_;
  QComboBox* hint_;
  QSlider* speed_;
  QCheckBox* announce_;
  QCheckBox* movable_;
};
