// The computer page of the settings sheet: pondering, opening book size, the
// dojo speed with its re-measure button, the preferred strategy and the
// mate-search memory (8 MB to a maximum from the machine's memory).
#pragma once

#include <QWidget>
#include <functional>
#include <optional>

#include "frontend/dialogs/sheet_values.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

class COptionPageComputer final : public QWidget {
 public:
  // Runs the speed measurement: the milliseconds, or nullopt when it was
  // cancelled or timed out. Null: the re-measure button is disabled.
  using Remeasure = std::function<std::optional<int>()>;

  COptionPageComputer(const ComputerPageValues& values, Remeasure remeasure,
                      QWidget* parent = nullptr);

  // The members as they stand: the dojo speed changes at once on a
  // re-measure; the fields are read only by Read.
  const ComputerPageValues& Values() const { return values_; }
  // Reads the controls into the members (OK). False after showing the
  // refusal message, the focus on the refused field.
  bool Read();
  void OnRemeasure();

  QLineEdit* Speed() const { return speed_; }
  QLineEdit* Memory() const { return memory_; }
  QPushButton* RemeasureButton() const { return remeasure_button_; }

 private:
  void ShowMembers();

  ComputerPageValues values_;
  Remeasure remeasure_;
  QCheckBox* ponder_;
  QComboBox* book_;
  QLineEdit* speed_;
  QPushButton* remeasure_button_;
  QComboBox* senkei_;
  QLineEdit* memory_;
};
