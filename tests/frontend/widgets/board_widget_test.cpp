// The board widget on the offscreen platform: Qt keys become the board's
// Windows key codes, and a move made with mouse events on the widget at the
// squares the layout gives is played and shows on the widget's picture.
#include "frontend/widgets/board_widget.h"

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QPaintEvent>
#include <QRegion>
#include <QTest>

#include "frontend/widgets/standalone_view_host.h"
#include "frontend/widgets/windows_keys.h"
#include "tests/frontend/view/board_view_fixture.h"

namespace {

TEST(WindowsKeysTest, QtKeysMapToTheBoardsKeyCodes) {
  struct Case {
    int qt;
    bool keypad;
    int vk;
  };
  // Digits depend on the keypad flag: the main 5 is 53, its character code, while the keypad 5 is
  // 96 + 5 = 101. A key the board has no use for, such as F1, gives 0.
  const Case cases[] = {
      {Qt::Key_Clear, true, 12},    {Qt::Key_Return, false, 13}, {Qt::Key_Enter, true, 13},
      {Qt::Key_Escape, false, 27},  {Qt::Key_Space, false, 32},  {Qt::Key_PageUp, false, 33},
      {Qt::Key_PageDown, true, 34}, {Qt::Key_End, false, 35},    {Qt::Key_Home, true, 36},
      {Qt::Key_Left, false, 37},    {Qt::Key_Up, true, 38},      {Qt::Key_Right, false, 39},
      {Qt::Key_Down, false, 40},    {Qt::Key_5, false, 53},      {Qt::Key_5, true, 101},
      {Qt::Key_1, true, 97},        {Qt::Key_9, true, 105},      {Qt::Key_9, false, 57},
      {Qt::Key_I, false, 73},       {Qt::Key_U, false, 85},      {Qt::Key_F1, false, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(windows_key_code(c.qt, c.keypad ? Qt::KeypadModifier : Qt::NoModifier), c.vk) << c.qt;
  }
}

class BoardWidgetTest : public BoardViewFixture {
 protected:
  // The view comes first because the widget refers to it, and the host must know the widget before
  // it is shown. A failed wait at the end returns from Build only, not from the test.
  void Build() {
    ViewServices services;
    services.doc = doc_.get();
    services.host = &host_;
    services.notices = &notices_;
    services.designs = &designs_;
    services.install_folder = Folder();
    view_ = std::make_unique<CKVS2View>(services);
    // Without a Qt parent the unique_ptr is the sole owner.
    widget_ = std::make_unique<BoardWidget>(*view_, nullptr);
    host_.SetWidget(widget_.get());
    widget_->resize(900, 700);
    widget_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(widget_.get()));
  }
  // The order matters: the widget refers to the view, so it goes first. The view is held by the
  // base class and would otherwise outlive host_, a member of this class that it points to.
  ~BoardWidgetTest() override {
    widget_.reset();
    view_.reset();
  }
  QPoint Centre(int file, int rank) const {
    const ViewRect r = view_->SquareRect(file, rank);
    return {CentreX(r), CentreY(r)};
  }
  // Grabbing makes the widget paint itself, so this reads what painting gives now, including
  // things drawn over the back buffer.
  QColor Shown(QPoint p) { return widget_->grab().toImage().pixelColor(p); }
  static QColor Rgb(RgbQuad c) { return QColor(c.red, c.green, c.blue); }

  StandaloneViewHost host_;
  std::unique_ptr<BoardWidget> widget_;
};

TEST_F(BoardWidgetTest, AMoveMadeWithTheMouseShowsOnTheWidget) {
  Build();
  ASSERT_TRUE(view_->IsDrawable());
  EXPECT_EQ(Shown(Centre(7, 7)), Rgb(board_design::PieceColor(kFu, 0)));
  QTest::mousePress(widget_.get(), Qt::LeftButton, {}, Centre(7, 7));
  QTest::mouseMove(widget_.get(), Centre(7, 6));
  // The carried piece is drawn on the window only, over the back buffer.
  const QPoint over = Centre(7, 6);
  EXPECT_EQ(Shown(over), Rgb(board_design::PieceColor(kFu, 0)));
  EXPECT_NE(view_->BackBuffer()->Row(over.y())[over.x()], 0);
  QTest::mouseRelease(widget_.get(), Qt::LeftButton, {}, Centre(7, 6));
  // The drop must change the game as well as the picture; the pixels below then show bare wood on
  // the old square and the pawn on the new one.
  EXPECT_EQ(game_.banmen.At(7, 6), kFu);
  EXPECT_EQ(Shown(Centre(7, 7)), Rgb(board_design::kWood));
  EXPECT_EQ(Shown(Centre(7, 6)), Rgb(board_design::PieceColor(kFu, 0)));
}

TEST_F(BoardWidgetTest, KeysReachTheViewAndTheCursorFrameIsDrawn) {
  Build();
  QTest::keyClick(widget_.get(), Qt::Key_Down, Qt::KeypadModifier);
  ASSERT_TRUE(view_->KeyFrameShown());
  // The first key only brings the cursor up, at 1-1; the next one moves it, to rank 2.
  const ViewRect r = view_->SquareRect(1, 1);
  EXPECT_EQ(Shown({r.left, r.top}), QColor(255, 0, 0));
  // One pixel in from the left edge is still red, so the frame is at least two pixels wide there;
  // the point 3 pixels in from the corner must be clear of it.
  EXPECT_EQ(Shown({r.left + 1, r.bottom - 1}), QColor(255, 0, 0));
  EXPECT_NE(Shown({r.left + 3, r.top + 3}), QColor(255, 0, 0));
  QTest::keyClick(widget_.get(), Qt::Key_2, Qt::KeypadModifier);
  EXPECT_EQ(view_->KeyCursor().y, 2);
  // Moving the cursor must also wipe the frame from the square it left.
  EXPECT_NE(Shown({r.left, r.top}), QColor(255, 0, 0));
  QTest::keyClick(widget_.get(), Qt::Key_Escape);
  EXPECT_FALSE(view_->KeyCursorShown());
}

// Records the regions the widget is asked to paint.
class PaintRegions : public QObject {
 public:
  std::vector<QRegion> regions;
  // Passing the event on to the base class leaves it unfiltered, so the widget still paints while
  // being watched.
  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() == QEvent::Paint)
      regions.push_back(static_cast<QPaintEvent*>(event)->region());
    return QObject::eventFilter(object, event);
  }
};

TEST_F(BoardWidgetTest, ASquareRedrawRepaintsOnlyItsPieceBox) {
  Build();
  PaintRegions paints;
  widget_->installEventFilter(&paints);
  // Paints still due from showing the widget are delivered and then forgotten; otherwise a full
  // repaint could hide one that is too large.
  QApplication::processEvents();
  paints.regions.clear();
  view_->DrawSquare(7, 7, false, true);
  view_->DrawClocks(0);
  view_->BlitClocks(0);
  QApplication::processEvents();
  ASSERT_FALSE(paints.regions.empty());
  // Qt may merge the requested areas into one paint event or spread them over several, so only
  // their union is compared.
  QRegion painted;
  for (const QRegion& r : paints.regions) painted += r;
  const ViewRect sq = view_->SquareRect(7, 7), clock = view_->ClockRect(0);
  const int c = view_->CellSize();
  // The piece box is a square of side c centred in the board square: with c = 44 in a square 50
  // wide it starts 3 pixels in.
  QRegion asked(QRect(sq.left + (sq.Width() - c) / 2, sq.top + (sq.Height() - c) / 2, c, c));
  asked += QRect(clock.left, clock.top, view_->Layout()->k[19] + 4, clock.Height());
  // Equality checks both directions: nothing asked for is missed, and nothing beyond it is
  // painted.
  EXPECT_EQ(painted, asked);
  // The filter is a local object, while the widget lives on until the fixture is destroyed.
  widget_->removeEventFilter(&paints);
}

}  // namespace
