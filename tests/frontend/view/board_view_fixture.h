// A board view over the small test design, with the fakes of the windows
// around it (tests/frontend/ui_fakes.h): a host whose client size the test
// sets and which records what was repainted, scripted question boxes, a
// record window that keeps its lines. The game object starts in the even-game position in board
// edit or a game with two human players, so moves made on the board go through the view's whole
// input path.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <filesystem>
#include <memory>
#include <string>

#include "frontend/data/design_config.h"
#include "frontend/doc/kvs2_doc.h"
#include "frontend/view/board_design.h"
#include "frontend/view/kvs2_view.h"
#include "model/taikyoku.h"
#include "platform/fake_clock.h"
#include "platform/fake_message_boxes.h"
#include "platform/fake_message_post.h"
#include "platform/fake_window_timer.h"
#include "tests/frontend/ui_fakes.h"
#include "tests/support/widgets_test_app.h"

// Widgets and fonts need the application object; one per test program.
inline QApplication& board_test_app() { return widgets_app(); }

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
