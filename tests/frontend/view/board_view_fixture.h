// A board view over the small test design, with fakes for the windows
// around it: a host whose client size the test sets and which records what
// was repainted, scripted question boxes, a record window that keeps its
// lines. The game object starts in the even-game position in board edit or
// a game with two human players, so moves made on the board go through the
// view's whole input path.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "frontend/data/design_config.h"
#include "frontend/doc/kvs2_doc.h"
#include "frontend/ui/notice_box.h"
#include "frontend/ui/record_window.h"
#include "frontend/view/kvs2_view.h"
#include "model/taikyoku.h"
#include "platform/fake_clock.h"
#include "platform/fake_message_boxes.h"
#include "platform/fake_message_post.h"
#include "platform/fake_window_timer.h"
#include "tests/support/board_design.h"

// Widgets and fonts need the application object; one per test program.
inline QApplication& board_test_app() {
  static int argc = 1;
  static char name[] = "korvane2-test";
  static char* argv[] = {name, nullptr};
  // Never destroyed: a QApplication torn down among the statics at exit
  // crashes on the offscreen platform.
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

class FakeViewHost final : public ViewHost {
 public:
  int width = 0, height = 0;
  std::vector<ViewRect> repainted;
  int full_repaints = 0;
  std::string panes[4];

  void SetStatusPane(int pane, const std::string& text) override { panes[pane & 3] = text; }
  ViewRect ClientRect() const override { return {0, 0, width, height}; }
  ViewRect ClientRectOnScreen() const override { return {100, 50, 100 + width, 50 + height}; }
  void Repaint() override { ++full_repaints; }
  void RepaintRect(const ViewRect& rect) override { repainted.push_back(rect); }
  bool FrameWantsMaximize() const override { return false; }
  void MaximizeFrame() override {}
  void RedockToolBar() override {}
  void CloseFrame() override {}
};

class FakeNoticeBoxes final : public NoticeBoxes {
 public:
  std::deque<int> answers;
  std::vector<NoticeRequest> asked;
  int Ask(const NoticeRequest& request) override {
    asked.push_back(request);
    if (answers.empty()) return -1;
    const int answer = answers.front();
    answers.pop_front();
    return answer;
  }
  bool IsOpen() const override { return false; }
  void CloseOpen() override {}
};

class FakeRecordWindow final : public RecordWindow {
 public:
  std::vector<std::string> lines;
  int selected = -1;
  bool visible = false;
  ViewRect placed{};
  int AddLine(std::string_view text) override {
    lines.emplace_back(text);
    return static_cast<int>(lines.size());
  }
  void DeleteLast() override {
    if (!lines.empty()) lines.pop_back();
  }
  void Clear() override { lines.clear(); }
  void GetLine(int index, std::string& out) const override {
    if (index >= 0 && index < static_cast<int>(lines.size())) out = lines[index];
  }
  void SelectLine(int index) override { selected = index; }
  void SetSelectionCallback(SelectionCallback) override {}
  void Show() override { visible = true; }
  void Hide() override { visible = false; }
  bool IsVisible() const override { return visible; }
  void Place(int x, int y, int width, int height) override {
    placed = {x, y, x + width, y + height};
  }
  int LineCount() const override { return static_cast<int>(lines.size()); }
};

// The scratch install folder with the test design's pictures.
class BoardViewFixture : public testing::Test {
 protected:
  BoardViewFixture() {
    board_test_app();
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    folder_ = std::filesystem::temp_directory_path() /
              ("korvane2-board-" + std::string(test->test_suite_name()) + "-" + test->name() + "-" +
               std::to_string(::getpid()));
    std::filesystem::remove_all(folder_);
    board_design::Write(Folder(), designs_);
    game_.mode = 2;
    doc_ = std::make_unique<CKVS2Doc>(game_, DocServices{&notices_, nullptr, nullptr, Folder()});
    timer_ = std::make_unique<FakeWindowTimer>(clock_);
  }
  ~BoardViewFixture() override {
    view_.reset();
    std::filesystem::remove_all(folder_);
  }

  std::string Folder() const { return folder_.string() + "/"; }

  // The view at a client size, laid out and drawn.
  CKVS2View& Open(int width, int height) {
    ViewServices services;
    services.doc = doc_.get();
    services.host = &host_;
    services.notices = &notices_;
    services.record_window = &record_window_;
    services.timer = timer_.get();
    services.clock = &clock_;
    services.poster = &poster_;
    services.designs = &designs_;
    services.start_menu_at_start_up = &start_menu_;
    services.install_folder = install_folder_.empty() ? Folder() : install_folder_;
    view_ = std::make_unique<CKVS2View>(services);
    doc_->AttachView(view_.get());
    Resize(width, height);
    view_->OnPaint({0, 0, width, height});
    return *view_;
  }
  void Resize(int width, int height) {
    host_.width = width;
    host_.height = height;
    view_->OnSize(width, height);
  }

  // The colour of a back-buffer pixel.
  RgbQuad At(int x, int y) const {
    const CDibImage* b = view_->BackBuffer();
    return view_->Colors()[b->Row(y)[x]];
  }
  int IndexAt(int x, int y) const { return view_->BackBuffer()->Row(y)[x]; }
  // The centre pixel of a square or hand slot rectangle.
  static int CentreX(const ViewRect& r) { return (r.left + r.right) / 2; }
  static int CentreY(const ViewRect& r) { return (r.top + r.bottom) / 2; }
  RgbQuad CentreOf(const ViewRect& r) const { return At(CentreX(r), CentreY(r)); }

  // Mouse helpers at the centre of a place.
  void Press(int x, int y) {
    const ViewRect r = view_->PlaceRect(x, y);
    view_->OnLButtonDown(CentreX(r), CentreY(r), 0);
  }
  void Release(int x, int y) {
    const ViewRect r = view_->PlaceRect(x, y);
    view_->OnMouseMove(CentreX(r), CentreY(r), 0);
    view_->OnLButtonUp(CentreX(r), CentreY(r), 0);
  }
  void DragMove(int from_x, int from_y, int to_x, int to_y) {
    Press(from_x, from_y);
    Release(to_x, to_y);
  }

  std::filesystem::path folder_;
  std::string install_folder_;  // another install folder than the scratch one
  DesignConfig designs_;
  Taikyoku game_;
  FakeNoticeBoxes notices_;
  FakeMessageBoxes message_boxes_;
  FakeViewHost host_;
  FakeRecordWindow record_window_;
  FakeClock clock_;
  std::unique_ptr<FakeWindowTimer> timer_;
  FakeMessagePoster poster_;
  int start_menu_ = 0;
  std::unique_ptr<CKVS2Doc> doc_;
  std::unique_ptr<CKVS2View> view_;
};
