// The problem select dialog of a certification course: the 81-problem grid
// (a client area of 360 x 360 pixels) with a line of results, a reset
// button that clears the course's results after asking, and an end button.
#pragma once

#include <QDialog>
#include <array>
#include <string>

#include "frontend/dialogs/problem_grid_static.h"

class QLabel;
class QPushButton;
class PaletteStaticWidget;

class CProblemSelectDlg final : public QDialog {
 public:
  static constexpr int kGridClient = 360;

  // The host fills the grid (colours, background file, states, labels) and
  // the results line before exec(); the dialog loads the background then.
  explicit CProblemSelectDlg(QWidget* parent);
  ~CProblemSelectDlg() override;

  CProblemGridStatic& Grid() { return grid_; }
  void SetResultsLine(const std::string& line);
  // Lays the dialog out round the grid and loads the background (before
  // exec(), as the dialog's initialisation does).
  void Initialize();
  void OnReset();

  PaletteStaticWidget* GridWidget() const { return grid_widget_; }
  QPushButton* ResetButton() const { return reset_; }
  QPushButton* EndButton() const { return end_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  CProblemGridStatic grid_;
  PaletteStaticWidget* grid_widget_;
  QLabel* instruction_;
  QLabel* results_;
  QPushButton* reset_;
  QPushButton* end_;
  bool initialized_ = false;
};
