/*
 * Builds one check box per sound switch and greys out the dependent ones as the governing ones
 * change. boxes_ is indexed by SoundPageSwitch, while kShownOrder decides the places on screen. A
 * click on a governing box runs UpdateEnables, which passes the ticks and has_wave_player_ to
 * SoundSwitchEnables and applies the answer.
 */
#include "frontend/dialogs/option_page_sound.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "frontend/ui/texts.h"

namespace {
// Entry i captions boxes_[i], so the order here must follow the SoundPageSwitch values, not the
// order on screen.
constexpr std::array<const char*, kPageSwitchCount> kCaptions = {
    kSoundByoyomi,   kSoundGreeting,  kSoundKoma,        kSoundReadReplay,
    kSoundOn,        kSoundReadMoves, kSoundWaitReading};
// Shown top to bottom: the main switch first, the ones it governs below.
constexpr std::array<SoundPageSwitch, kPageSwitchCount> kShownOrder = {
    kPageSoundOn, kPageReadMoves, kPageWaitReading, kPageReadReplay,
    kPageByoyomi, kPageKoma,      kPageGreeting};
}  // namespace

COptionPageSound::COptionPageSound(const SoundPageValues& values, bool has_wave_player,
                                   QWidget* parent)
    : QWidget(parent), has_wave_player_(has_wave_player) {
  auto* layout = new QVBoxLayout(this);
  for (int i = 0; i < kPageSwitchCount; ++i) {
    boxes_[i] = new QCheckBox(kCaptions[i], this);
    boxes_[i]->setChecked(values.switches[i] != 0);
  }
  for (SoundPageSwitch which : kShownOrder) {
    // The switches "音声を使用" governs are indented under it, the wait under
    // the reading.
    const int indent = which == kPageSoundOn ? 0 : which == kPageWaitReading ? 40 : 20;
    auto* row = new QHBoxLayout;
    row->addSpacing(indent);
    row->addWidget(boxes_[which], 1);
    layout->addLayout(row);
  }
  layout->addStretch(1);
  // clicked is not sent by setChecked, so code that sets a box has to call UpdateEnables itself.
  for (SoundPageSwitch which : {kPageSoundOn, kPageReadMoves}) {
    connect(boxes_[which], &QCheckBox::clicked, this, [this] { UpdateEnables(); });
  }
  UpdateEnables();
}

SoundPageValues COptionPageSound::Values() const {
  SoundPageValues values;
  // Disabled boxes are read as well, so turning the sound off keeps their ticks.
  for (int i = 0; i < kPageSwitchCount; ++i) values.switches[i] = boxes_[i]->isChecked() ? 1 : 0;
  return values;
}

void COptionPageSound::UpdateEnables() {
  const std::array<bool, kPageSwitchCount> enabled = SoundSwitchEnables(Values(), has_wave_player_);
  for (int i = 0; i < kPageSwitchCount; ++i) boxes_[i]->setEnabled(enabled[i]);
}
