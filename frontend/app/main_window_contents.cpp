// The one place that joins the real document, board view, board widget and
// windows into the main frame.
#include "frontend/app/main_window_contents.h"

#include <QWidget>

#include "frontend/app/frame_view_host.h"
#include "frontend/app/kvs2_app.h"
#include "frontend/app/main_frame.h"
#include "frontend/app/qt_file_dialogs.h"
#include "frontend/dialogs/about_dlg.h"
#include "frontend/dialogs/kifu_list_dlg.h"
#include "frontend/dialogs/notice_dlg.h"
#include "frontend/dialogs/qt_game_dialogs.h"
#include "frontend/doc/kvs2_doc.h"
#include "frontend/view/kvs2_view.h"
#include "frontend/widgets/board_widget.h"
#include "platform/clock.h"
#include "platform/qt_window_timer.h"

namespace {

// The document as the application uses it.
class DocumentPort final : public AppDocument {
 public:
  // Keeps only a reference, so the document must outlive the port; ProgramContents declares doc_
  // before port_, which destroys them in the right order.
  explicit DocumentPort(CKVS2Doc& doc) : doc_(doc) {}
  bool OnCommand(int id) override { return doc_.OnCommand(id); }
  int OpenDocument(const std::string& path) override { return doc_.OnOpenDocument(path); }
  int SaveModified() override { return doc_.SaveModified(); }

 private:
  CKVS2Doc& doc_;
};

// The window the board view draws into, joined to the view's host.
QWidget* make_board_widget(CKVS2View& view, CMainFrame& frame, FrameViewHost& host) {
  auto* board = new BoardWidget(view, &frame);
  // The host gets four callbacks instead of the widget type. Each holds the raw board pointer, so
  // they must be taken back from the host before the board is deleted.
  host.AttachBoard({[board] { board->RepaintAll(); },
                    [board](const ViewRect& rect) { board->RepaintRect(rect); },
                    [board] { return board->ClientRect(); },
                    [board] { return board->ClientRectOnScreen(); }});
  return board;
}

// Owns the document, the view and their windows, and hands them to each other as plain pointers.
// Members are built in declaration order and destroyed in reverse, so what others point to is
// declared first.
class ProgramContents final : public MainWindowContents {
 public:
  ProgramContents(CKVS2App& app, CMainFrame& frame)
      : frame_(frame),
        host_(frame),
        file_dialogs_(&frame),
        notices_(&frame),
        record_window_(&frame),
        dialogs_(&frame, app.Computer(), &app.Poster(), &app.Designs(), app.InstallFolder()),
        timer_(&frame) {
    dialogs_.SetHasWavePlayer(app.Wave() != nullptr);

    // The document comes before the view because the view's services carry a pointer to it. Both
    // service sets point into this object and into the application, so the application must
    // outlive the contents.
    DocServices doc_services;
    doc_services.notices = &notices_;
    doc_services.files = &file_dialogs_;
    doc_services.last_record_format = app.LastRecordFormat();
    doc_services.record_folder = app.RecordFolder();
    doc_ = std::make_unique<CKVS2Doc>(app.Game(), doc_services);
    port_ = std::make_unique<DocumentPort>(*doc_);

    ViewServices services;
    services.doc = doc_.get();
    services.host = &host_;
    services.notices = &notices_;
    services.dialogs = &dialogs_;
    services.record_window = &record_window_;
    services.timer = &timer_;
    services.clock = &system_clock();
    services.poster = &app.Poster();
    services.computer = app.Computer();
    services.wave = app.Wave();
    services.designs = &app.Designs();
    services.start_menu_at_start_up = app.StartMenuAtStartUp();
    services.install_folder = app.InstallFolder();
    services.print_jobs = &app.PrintJobs();
    services.nintei = &app.Problems();
    view_ = std::make_unique<CKVS2View>(services);
    // Document and view need each other: the view got the document at construction, and the
    // document learns of the view only here, once it exists.
    doc_->AttachView(view_.get());

    board_ = make_board_widget(*view_, frame, host_);
    frame.setCentralWidget(board_);
    board_->setFocus();
  }

  // The widget goes first (it calls the view), then the view (it uses the
  // windows and the timer), then the rest.
  ~ProgramContents() override {
    // Replaces the callbacks with empty ones first, since the old ones would call a deleted board.
    host_.AttachBoard({});
    // The board is also a child of the frame. Deleting it here takes it out of the frame's
    // children, so this must happen while the frame still exists.
    delete board_;
    view_.reset();
  }

  CommandTarget* View() override { return view_.get(); }
  AppDocument* Document() override { return port_.get(); }
  // Sets just these three fields and leaves the rest of the context as the caller filled it.
  void AddViewFacts(CommandContext& context) const override {
    context.record_window_exists = view_->RecordWindowExists();
    context.record_window_visible = view_->RecordWindowVisible();
    context.reversed = view_->IsReversed();
  }
  // The leading :: picks the free function; the bare name would find this member, which takes no
  // argument.
  void RunAboutBox() override { ::RunAboutBox(&frame_); }

 private:
  CMainFrame& frame_;
  FrameViewHost host_;
  QtFileDialogs file_dialogs_;
  QtNoticeBoxes notices_;
  CKifuListDlg record_window_;
  QtGameDialogs dialogs_;
  QtWindowTimer timer_;
  std::unique_ptr<CKVS2Doc> doc_;
  std::unique_ptr<DocumentPort> port_;
  std::unique_ptr<CKVS2View> view_;
  QWidget* board_ = nullptr;
};

}  // namespace

std::unique_ptr<MainWindowContents> BuildMainWindowContents(CKVS2App& app, CMainFrame& frame) {
  return std::make_unique<ProgramContents>(app, frame);
}
