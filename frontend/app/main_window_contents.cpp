// The one place that joins the real document, board view, board widget and
// windows into the main frame.
#include "frontend/app/main_window_contents.h"

#include <QPalette>
#include <QWidget>

#include "frontend/app/frame_view_host.h"
#include "frontend/app/kvs2_app.h"
#include "frontend/app/main_frame.h"
#include "frontend/app/qt_file_dialogs.h"
#include "frontend/view/kvs2_view.h"

namespace {

class ProgramContents final : public MainWindowContents {
 public:
  ProgramContents(CKVS2App& app, CMainFrame& frame)
      : host_(frame), file_dialogs_(&frame) {
    auto* board = new QWidget(&frame);
    board->setAutoFillBackground(true);
    QPalette palette = board->palette();
    palette.setColor(QPalette::Window, QColor(0, 96, 64));
    board->setPalette(palette);
    board->setMinimumSize(320, 240);
    frame.setCentralWidget(board);

    ViewServices services;
    services.host = &host_;
    services.poster = &app.Poster();
    services.computer = app.Computer();
    services.wave = app.Wave();
    services.designs = &app.Designs();
    services.start_menu_at_start_up = app.StartMenuAtStartUp();
    services.install_folder = app.InstallFolder();
    view_ = std::make_unique<CKVS2View>(services);
  }

  CommandTarget* View() override { return view_.get(); }
  AppDocument* Document() override { return nullptr; }
  void AddViewFacts(CommandContext&) const override {}
  void RunAboutBox() override {}

 private:
  FrameViewHost host_;
  QtFileDialogs file_dialogs_;
  std::unique_ptr<CKVS2View> view_;
};

}  // namespace

std::unique_ptr<MainWindowContents> BuildMainWindowContents(CKVS2App& app, CMainFrame& frame) {
  return std::make_unique<ProgramContents>(app, frame);
}
