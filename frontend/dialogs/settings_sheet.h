// The settings sheet "各種設定": one dialog with the five option pages as tabs
// in the order sound, design, computer, other, user, OK and cancel. OK reads
// every page and is refused while a page refuses its fields.
#pragma once

#include <QDialog>
#include <string>
#include <vector>

#include "frontend/dialogs/option_page_computer.h"
#include "frontend/dialogs/sheet_values.h"

class QTabWidget;
class QPushButton;
class COptionPageSound;
class COptionPageDesign;
class COptionPageOther;
class COptionPageUser;
class Taikyoku;
struct DesignConfig;

struct SheetSetting {
  std::vector<std::string> design_names;     // in list order
  std::vector<std::string> piece_set_names;
  int current_design = 0;                    // the game's design option
  bool has_wave_player = true;
  uint64_t physical_memory_bytes = 0;
  COptionPageComputer::Remeasure remeasure;  // null: no re-measure
};

class CSettingsSheet final : public QDialog {
 public:
  CSettingsSheet(const SheetValues& values, const SheetSetting& setting, QWidget* parent);

  // What the pages hold: after OK everything read; after cancel the values
  // as shown, with the dojo speed of the last re-measure.
  SheetValues Values() const { return values_; }

  QTabWidget* Tabs() const { return tabs_; }
  COptionPageSound* SoundPage() const { return sound_; }
  COptionPageDesign* DesignPage() const { return design_; }
  COptionPageComputer* ComputerPage() const { return computer_; }
  COptionPageOther* OtherPage() const { return other_; }
  COptionPageUser* UserPage() const { return user_; }
  QPushButton* OkButton() const { return ok_; }

  void accept() override;
  void reject() override;

 private:
  SheetValues values_;
  QTabWidget* tabs_;
  COptionPageSound* sound_;
  COptionPageDesign* design_;
  COptionPageComputer* computer_;
  COptionPageOther* other_;
  COptionPageUser* user_;
  QPushButton* ok_;
};

// The whole sheet over the game's options: copies them in, runs the sheet,
// and stores back what CopyOptionsOut says. True when it closed with OK.
bool RunSettingsSheet(Taikyoku& game, SheetSetting setting, QWidget* parent);

// The lists the design page shows, from the design configuration.
std::vector<std::string> DesignNames(const DesignConfig* config);
std::vector<std::string> PieceSetNames(const DesignConfig* config);
