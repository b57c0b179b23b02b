/*
 * Runs the options dialog as a round trip: the game's options are copied into a value set, the
 * pages are built from it, and the dialog's copy is written back once exec() returns. While the
 * dialog is open the edits live in the pages, and accept() gathers them into values_ after the one
 * page that can refuse has agreed. The two list builders turn the design configuration into the
 * names shown, keeping its order so that a position in the list matches a position in the
 * configuration.
 */
#include "frontend/dialogs/settings_sheet.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "frontend/data/design_config.h"
#include "frontend/dialogs/option_page_design.h"
#include "frontend/dialogs/option_page_other.h"
#include "frontend/dialogs/option_page_sound.h"
#include "frontend/dialogs/option_page_user.h"
#include "frontend/images/fitted_text.h"
#include "frontend/ui/texts.h"
#include "model/taikyoku.h"

CSettingsSheet::CSettingsSheet(const SheetValues& values, const SheetSetting& setting,
                               QWidget* parent)
    : QDialog(parent),
      values_(values),
      tabs_(new QTabWidget(this)),
      sound_(new COptionPageSound(values.sound, setting.has_wave_player)),
      design_(new COptionPageDesign(values.design, setting.design_names,
                                    setting.piece_set_names, setting.current_design)),
      computer_(new COptionPageComputer(values.computer, setting.remeasure)),
      other_(new COptionPageOther(values.other)),
      user_(new COptionPageUser(values.user)) {
  setWindowTitle(kSheetCaption);
  setFont(GothicFont(14, false, true));
  // The pages were created without a parent argument; addTab hands each to the tab widget, which
  // deletes it.
  tabs_->addTab(sound_, kPageSound);
  tabs_->addTab(design_, kPageDesign);
  tabs_->addTab(computer_, kPageComputer);
  tabs_->addTab(other_, kPageOther);
  tabs_->addTab(user_, kPageUser);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(tabs_);
  auto* buttons = new QDialogButtonBox(this);
  ok_ = buttons->addButton(kOkButton, QDialogButtonBox::AcceptRole);
  ok_->setDefault(true);
  buttons->addButton(kCancelButton, QDialogButtonBox::RejectRole);
  connect(buttons, &QDialogButtonBox::accepted, this, &CSettingsSheet::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &CSettingsSheet::reject);
  layout->addWidget(buttons);
}

void CSettingsSheet::accept() {
  // This check comes before any copying, so a refusal leaves values_ as it was and the dialog open
  // on the refused page.
  if (!computer_->Read()) {
    tabs_->setCurrentWidget(computer_);
    computer_->Memory()->window()->activateWindow();
    return;
  }
  values_.sound = sound_->Values();
  values_.design = design_->Values();
  values_.computer = computer_->Values();
  values_.other = other_->Values();
  values_.user = user_->Values();
  QDialog::accept();
}

void CSettingsSheet::reject() {
  // Read() is not called here, so unfinished text in the number fields cannot block a cancel.
  values_.computer.dojo_speed = computer_->Values().dojo_speed;
  QDialog::reject();
}

bool RunSettingsSheet(Taikyoku& game, SheetSetting setting, QWidget* parent) {
  // The piece set count lets a stored index outside the list fall back to 0. The result stays
  // unchanged as the reference for detecting a moved replay slider.
  const SheetValues shown = CopyOptionsIn(game, static_cast<int>(setting.piece_set_names.size()),
                                          setting.physical_memory_bytes);
  setting.current_design = game.design;
  CSettingsSheet sheet(shown, setting, parent);
  const bool ok = sheet.exec() == QDialog::Accepted;
  // Called after a cancel too, because the dojo speed is stored either way.
  CopyOptionsOut(ok, shown, sheet.Values(), game);
  return ok;
}

std::vector<std::string> DesignNames(const DesignConfig* config) {
  std::vector<std::string> names;
  // Without a configuration the list is empty, not an error.
  if (!config) return names;
  for (const DesignRecord* d = config->designs.get(); d; d = d->next.get()) {
    names.push_back(d->display_name);
  }
  return names;
}

std::vector<std::string> PieceSetNames(const DesignConfig* config) {
  std::vector<std::string> names;
  if (!config) return names;
  for (const PieceSet& set : config->piece_sets) names.push_back(set.display_name);
  return names;
}
