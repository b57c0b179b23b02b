/*
 * Lists the permitted levels in a combo box and ends the dialog through two buttons whose index
 * becomes the exec() result.
 */
#include "frontend/dialogs/normal_game_dlg.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "frontend/images/fitted_text.h"
#include "frontend/ui/texts.h"

CNormalGameDlg::CNormalGameDlg(int highest_level, int level, QWidget* parent)
    : QDialog(parent), levels_(new QComboBox(this)) {
  setWindowTitle(kNormalGameCaption);
  setFont(GothicFont(14, false, true));
  // Bounds the index into LevelNames and keeps at least one entry: 9 lists seven levels, -1 lists
  // one.
  const int highest = std::clamp(highest_level, 0, 6);
  for (int i = 0; i <= highest; ++i) levels_->addItem(LevelNames[i]);
  // Uses the bounded maximum: with highest 3, a level of 5 selects 3.
  levels_->setCurrentIndex(std::clamp(level, 0, highest));

  auto* layout = new QVBoxLayout(this);
  auto* label = new QLabel(kNormalGameLevelLabel, this);
  label->setBuddy(levels_);
  layout->addWidget(label);
  layout->addWidget(levels_);
  auto* row = new QHBoxLayout;
  const char* captions[2] = {kNormalGameFirst, kNormalGameSecond};
  for (int side = 0; side < 2; ++side) {
    side_[side] = new QPushButton(captions[side], this);
    // The index must match kFirst and kSecond. These equal QDialog's Rejected and Accepted, so
    // compare results with this class's constants.
    connect(side_[side], &QPushButton::clicked, this, [this, side] { done(side); });
    row->addWidget(side_[side]);
  }
  // Enter plays first.
  side_[0]->setDefault(true);
  layout->addLayout(row);
}

int CNormalGameDlg::Level() const { return levels_->currentIndex(); }
