// The sound page of the settings sheet: seven switches; the reading and the
// calls can be changed only while sound is on, waiting for the reading only
// while moves are read aloud, and nothing when the program runs silent.
#pragma once

#include <QWidget>
#include <array>

#include "frontend/dialogs/sheet_values.h"

class QCheckBox;

class COptionPageSound final : public QWidget {
 public:
  COptionPageSound(const SoundPageValues& values, bool has_wave_player, QWidget* parent = nullptr);

  SoundPageValues Values() const;
  // The enabling rules over the boxes' current states (on every click of
  // "音声を使用" and "読み上げ").
  void UpdateEnables();
  QCheckBox* Box(SoundPageSwitch which) const { return boxes_[which]; }

 private:
  std::array<QCheckBox*, kPageSwitchCount> boxes_{};
  bool has_wave_player_;
};
