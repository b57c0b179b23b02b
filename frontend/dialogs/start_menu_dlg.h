// The start menu: the design's menu panel at the size its record gives; the
// dialog ends with OK when the panel chooses a button, and closes with Esc or
// its close box.
#pragma once

#include <QDialog>

#include "frontend/dialogs/menu_panel_static.h"

class PaletteStaticWidget;

class CStartMenuDlg final : public QDialog {
 public:
  // The host sets the panel's colours, show-at-start flag and install
  // folder; the menu block comes from the design record.
  CStartMenuDlg(const DesignRecord& design, QWidget* parent);
  ~CStartMenuDlg() override;

  CMenuPanelStatic& Panel() { return panel_; }
  // Sizes the dialog to the menu and loads the panel pictures (before
  // exec(), as the dialog's initialisation does).
  void Initialize();

  PaletteStaticWidget* PanelWidget() const { return panel_widget_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  const DesignRecord& design_;
  CMenuPanelStatic panel_;
  PaletteStaticWidget* panel_widget_;
  bool initialized_ = false;
};
