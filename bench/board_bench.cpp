// The board view's drawing at the largest size: a full redraw (the whole
// picture composed into the back buffer and shown through the Indexed8
// conversion) against one move (the piece picked up, carried over two
// points, dropped and the destination filled as the last move), which
// repaints only the rectangles the view asks for.
//
// The pictures are the install folder's design when KORVANE2_HOME holds
// one, else the small design the tests make.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "frontend/data/design_config.h"
#include "frontend/doc/kvs2_doc.h"
#include "frontend/view/board_design.h"
#include "frontend/view/kvs2_view.h"
#include "model/taikyoku.h"

namespace {

// A host that paints what the view asks for into an RGB picture, as the
// widget's paint does.
class PaintingHost final : public ViewHost {
 public:
  CKVS2View* view = nullptr;
  int width = 0, height = 0;
  QImage screen;

  void SetStatusPane(int, const std::string&) override {}
  ViewRect ClientRect() const override { return {0, 0, width, height}; }
  ViewRect ClientRectOnScreen() const override { return ClientRect(); }
  void Repaint() override { RepaintRect(ClientRect()); }
  void RepaintRect(const ViewRect& rect) override {
    if (!view) return;
    QPainter painter(&screen);
    view->PaintWindow(painter, rect);
  }
  bool FrameWantsMaximize() const override { return false; }
  void MaximizeFrame() override {}
  void RedockToolBar() override {}
  void CloseFrame() override {}
};

struct Board {
  DesignConfig designs;
  std::string home;
  Taikyoku game;
  std::unique_ptr<CKVS2Doc> doc;
  PaintingHost host;
  std::unique_ptr<CKVS2View> view;

  Board() {
    const char* env = std::getenv("KORVANE2_HOME");
    if (env && LoadDesignConfig(std::string(env) + "/", designs)) {
      home = std::string(env) + "/";
    } else {
      home = (std::filesystem::temp_directory_path() / "korvane2-board-bench").string() + "/";
      board_design::Write(home, designs);
    }
    const auto& largest = designs.designs->sizes[kDesignSizeCount - 1].k;
    host.width = largest[3] + 40;
    host.height = largest[4] + 20;
    host.screen = QImage(host.width, host.height, QImage::Format_RGB32);
    game.mode = 2;
    doc = std::make_unique<CKVS2Doc>(game, DocServices{});
    ViewServices services;
    services.doc = doc.get();
    services.host = &host;
    services.designs = &designs;
    services.install_folder = home;
    view = std::make_unique<CKVS2View>(services);
    host.view = view.get();
    view->OnSize(host.width, host.height);
    view->OnPaint(host.ClientRect());
  }
};

Board& board() {
  static Board b;
  return b;
}

void BM_FullRedraw(benchmark::State& state) {
  Board& b = board();
  if (!b.view->IsDrawable() || b.view->SizeIndex() != kDesignSizeCount - 1) {
    state.SkipWithError("the largest size could not be drawn");
    return;
  }
  for (auto _ : state) {
    b.view->CreateBackBuffer();
    b.view->BlitAll();
  }
}
BENCHMARK(BM_FullRedraw)->Unit(benchmark::kMillisecond);

// 7g-7f with the mouse: the pawn picked up, carried over two points and
// dropped (the board editor's drop, which redraws only the two squares), then
// the destination filled as the last move.
void BM_OneMovePartialRedraw(benchmark::State& state) {
  Board& b = board();
  if (!b.view->IsDrawable()) {
    state.SkipWithError("the design could not be drawn");
    return;
  }
  b.game.mode = 1;
  const ViewRect a = b.view->SquareRect(7, 7), c = b.view->SquareRect(7, 6);
  const int ax = (a.left + a.right) / 2, ay = (a.top + a.bottom) / 2;
  const int cx = (c.left + c.right) / 2, cy = (c.top + c.bottom) / 2;
  for (auto _ : state) {
    state.PauseTiming();
    b.game.banmen = Banmen();
    b.view->DrawSquare(7, 7, false);
    b.view->DrawSquare(7, 6, false);
    state.ResumeTiming();
    b.view->OnLButtonDown(ax, ay, 0);
    b.view->OnMouseMove(ax, (ay + cy) / 2, 0);
    b.view->OnMouseMove(cx, cy, 0);
    b.view->OnLButtonUp(cx, cy, 0);
    b.view->DrawSquare(7, 6, true, true);
  }
  if (b.game.banmen.At(7, 6) != kFu) state.SkipWithError("the move was not made");
}
BENCHMARK(BM_OneMovePartialRedraw)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
