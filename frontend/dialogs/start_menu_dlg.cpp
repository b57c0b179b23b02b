/*
 * Connects the menu panel to the widget that shows it: mouse events pass from the widget to the
 * panel, and the panel's choice comes back as accept(). The size, button rectangles and pictures
 * are set up once, by the host or at the latest on showing.
 */
#include "frontend/dialogs/start_menu_dlg.h"

#include "frontend/dialogs/palette_static_widget.h"
#include "frontend/ui/texts.h"

// The record is kept by reference and must outlive the dialog.
CStartMenuDlg::CStartMenuDlg(const DesignRecord& design, QWidget* parent)
    : QDialog(parent), design_(design), panel_widget_(new PaletteStaticWidget(panel_, false, this)) {
  setWindowTitle(kStartMenuCaption);
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  panel_.image_base = design.menu_image;
  panel_.SetEndDialog([this] { accept(); });
  panel_widget_->SetMoveHandler([this](unsigned f, int x, int y) { panel_.OnHover(f, x, y); });
  panel_widget_->SetPressHandler([this](unsigned f, int x, int y) { panel_.OnPress(f, x, y); });
  panel_widget_->SetReleaseHandler(
      [this](unsigned f, int x, int y) { panel_.OnRelease(f, x, y); });
}

CStartMenuDlg::~CStartMenuDlg() = default;

void CStartMenuDlg::Initialize() {
  if (initialized_) return;
  initialized_ = true;
  for (int i = 0; i < kMenuItemCount; ++i) panel_.rects[i] = design_.menu_items[i];
  // A zero or negative size in the record becomes 1.
  const int width = std::max(1, design_.menu_width);
  const int height = std::max(1, design_.menu_height);
  setFixedSize(width, height);
  panel_widget_->setGeometry(0, 0, width, height);
  panel_.SetClientSize(width, height);
  panel_.LoadImages();
}

void CStartMenuDlg::showEvent(QShowEvent* event) {
  // Runs before the base handler so the dialog has its final size when shown.
  Initialize();
  QDialog::showEvent(event);
}
