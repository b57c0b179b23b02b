/*
 * Maps the stored settings onto a combo box, a slider and two check boxes, and reads them back.
 * Values starts from a copy of what was loaded and overwrites it from the controls. The replay
 * speed is replaced just when the slider differs from shown_position_, recorded at construction.
 */
#include "frontend/dialogs/option_page_other.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSlider>

#include "frontend/ui/texts.h"

COptionPageOther::COptionPageOther(const OtherPageValues& values, QWidget* parent)
    : QWidget(parent),
      loaded_(values),
      hint_(new QComboBox(this)),
      speed_(new QSlider(Qt::Horizontal, this)),
      announce_(new QCheckBox(kOtherAnnounceCheck, this)),
      movable_(new QCheckBox(kOtherShowMovable, this)) {
  for (const char* item : kOtherHintItems) hint_->addItem(item);
  // A level outside the list leaves the box with no selection.
  hint_->setCurrentIndex(values.hint_level >= 0 && values.hint_level < hint_->count()
                             ? values.hint_level
                             : -1);
  speed_->setRange(0, kReplaySpeedMax);
  speed_->setSingleStep(1);
  speed_->setPageStep(5);
  speed_->setTickPosition(QSlider::TicksBelow);
  speed_->setTickInterval(1);
  speed_->setValue(values.replay_speed);
  // Read back from the slider, which clamps: with an end at 10 a stored 14 shows as 10, and
  // comparing with 14 later would look like a move.
  shown_position_ = speed_->value();
  announce_->setChecked(values.announce_check != 0);
  movable_->setChecked(values.show_movable != 0);

  auto* layout = new QFormLayout(this);
  layout->addRow(kOtherHint, hint_);
  auto* slider_row = new QHBoxLayout;
  slider_row->addWidget(new QLabel(kOtherFast, this));
  slider_row->addWidget(speed_, 1);
  slider_row->addWidget(new QLabel(kOtherSlow, this));
  layout->addRow(kOtherReplay, slider_row);
  layout->addRow(announce_);
  layout->addRow(movable_);
}

OtherPageValues COptionPageOther::Values() const {
  OtherPageValues values = loaded_;
  values.hint_level = hint_->currentIndex();
  if (speed_->value() != shown_position_) values.replay_speed = speed_->value();
  values.announce_check = announce_->isChecked() ? 1 : 0;
  values.show_movable = movable_->isChecked() ? 1 : 0;
  return values;
}
