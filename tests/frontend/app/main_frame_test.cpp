// The main frame as the user meets it: its menus, toolbar and status bar,
// commands routed and enabled by the table, dropped record files, the bar
// state kept across a restart, and the ViewHost the board view sees.
#include "frontend/app/main_frame.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QImage>
#include <QMenuBar>
#include <QMimeData>
#include <QStatusBar>
#include <QUrl>

#include "frontend/app/frame_view_host.h"
#include "frontend/app/qt_file_dialogs.h"
#include "tests/frontend/app/app_fixture.h"

namespace {

// Drives a real main frame through its actions, events and close calls and watches its hooks.
// Recorder is the other side of those hooks: it notes the commands, dropped paths and closings
// that the frame reports, and answers its questions about context, recent files and permission to
// close. The hooks keep a pointer to the recorder and read its fields at each call, so a test can
// change context or may_close after the frame is built, and the recorder must outlive the frame.
// The last test checks the file filter conversion alone.
struct Recorder {
  std::vector<int> commands;
  std::vector<std::string> dropped;
  CommandContext context;
  std::vector<std::string> recent;
  bool may_close = true;
  int closed = 0;

  FrameHooks Hooks() {
    FrameHooks hooks;
    hooks.run_command = [this](int id) { commands.push_back(id); };
    hooks.context = [this] { return context; };
    hooks.recent_files = [this] { return recent; };
    hooks.open_dropped = [this](const std::string& path) { dropped.push_back(path); };
    hooks.may_close = [this] { return may_close; };
    hooks.closed = [this] { ++closed; };
    return hooks;
  }
};

// Leaves out separators, so front and back are the first and last real entries. An entry that
// opens a submenu counts as one title.
std::vector<std::string> menu_titles(QMenu* menu) {
  std::vector<std::string> titles;
  for (QAction* action : menu->actions()) {
    if (!action->isSeparator()) titles.push_back(action->text().toStdString());
  }
  return titles;
}

class MainFrameTest : public testing::Test {
 protected:
  // Qt needs a QApplication before the first widget; the frames are built in the test bodies,
  // after this constructor has run.
  MainFrameTest() { test_app(); }
  Recorder recorder;
};

TEST_F(MainFrameTest, MenusToolbarAndStatusBarHoldEveryItem) {
  recorder.recent = {"/records/a.kif"};
  CMainFrame frame(recorder.Hooks());
  const QList<QAction*> menus = frame.menuBar()->actions();
  ASSERT_EQ(menus.size(), 4);
  EXPECT_EQ(menus[0]->text().toStdString(), "ﾌｧｲﾙ(&F)");
  EXPECT_EQ(menus[3]->text().toStdString(), "ヘルプ(&H)");
  QMenu* file = menus[0]->menu();
  // Runs what the frame does when the user opens the menu, without popping it up.
  emit file->aboutToShow();
  const auto items = menu_titles(file);
  EXPECT_EQ(items.front(), "スタートメニュー(&N)");
  EXPECT_EQ(items.back(), "ｱﾌﾟﾘｹｰｼｮﾝの終了(&X)");
  EXPECT_NE(std::find(items.begin(), items.end(), "&1 /records/a.kif"), items.end());
  EXPECT_EQ(frame.Action(kCmdFileOpen)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));

  QMenu* view = menus[2]->menu();
  const auto view_items = menu_titles(view);
  EXPECT_EQ(view_items.back(), "棋譜再生");
  EXPECT_EQ(menu_titles(view->actions().back()->menu()).size(), 7u);

  int buttons = 0, separators = 0;
  for (QAction* action : frame.ToolBar()->actions()) {
    if (action->isSeparator()) {
      ++separators;
    } else {
      ++buttons;
      EXPECT_FALSE(action->toolTip().isEmpty());
    }
  }
  EXPECT_EQ(buttons, 13);
  EXPECT_EQ(separators, 2);
  EXPECT_EQ(frame.StatusPane(1), "閲覧モード");
  EXPECT_EQ(frame.StatusPane(2), "先手番");
  EXPECT_EQ(frame.StatusPane(3), "");
  frame.SetStatusPane(3, "思考中...");
  EXPECT_EQ(frame.StatusPane(3), "思考中...");
}

// The buttons are the installed strip's pictures in the toolbar's order and
// the window carries the program icon; without the pictures the buttons still
// show drawn glyphs.
TEST_F(MainFrameTest, ToolbarButtonsAndWindowIconComeFromTheInstalledPictures) {
  FrameHooks hooks = recorder.Hooks();
  hooks.bitmaps_folder = std::string(KORVANE2_HOME_DIR) + "/bitmaps/";
  const QImage strip(QString::fromStdString(hooks.bitmaps_folder + "toolbar.png"));
  ASSERT_FALSE(strip.isNull());
  CMainFrame frame(hooks);
  EXPECT_FALSE(frame.windowIcon().isNull());
  int button = 0;
  for (QAction* action : frame.ToolBar()->actions()) {
    if (action->isSeparator()) continue;
    // Both pictures are brought to one format, because QImage treats images of different formats
    // as unequal.
    const QImage shown = action->icon().pixmap(24, 24).toImage().convertToFormat(QImage::Format_ARGB32);
    // The strip is one row of pictures 24 pixels wide, so button 2 starts at x 48. Separators have
    // no picture and do not advance the count.
    const QImage expected = strip.copy(button * 24, 0, 24, 24).convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(shown, expected) << "button " << button;
    ++button;
  }
  // Without this count an empty toolbar would pass, since the loop would compare nothing.
  EXPECT_EQ(button, 13);

  FrameHooks bare = recorder.Hooks();
  bare.bitmaps_folder = "/nonexistent/";
  CMainFrame without_pictures(bare);
  for (QAction* action : without_pictures.ToolBar()->actions()) {
    if (!action->isSeparator()) {
      EXPECT_FALSE(action->icon().isNull()) << action->toolTip().toStdString();
    }
  }
}

TEST_F(MainFrameTest, CommandsAreRoutedAndEnabledByTheTable) {
  CMainFrame frame(recorder.Hooks());
  recorder.context.mode = 2;  // a game, the human to move
  frame.UpdateCommandStates();
  EXPECT_FALSE(frame.Action(kCmdFileOpen)->isEnabled());
  EXPECT_TRUE(frame.Action(kCmdResign)->isEnabled());
  frame.Action(kCmdResign)->trigger();
  frame.Action(kCmdSettings)->trigger();
  EXPECT_EQ(recorder.commands, (std::vector<int>{kCmdResign, kCmdSettings}));

  // A command disabled since the menu was drawn does nothing.
  recorder.context.mode = 0;
  // Qt ignores trigger on a disabled action, so the action is enabled by force to get past that.
  // Mode 0 does not allow resigning, and the frame has to find this out from the context at the
  // moment of the trigger; the command count therefore stays at 2.
  frame.Action(kCmdResign)->setEnabled(true);
  frame.Action(kCmdResign)->trigger();
  EXPECT_EQ(recorder.commands.size(), 2u);

  // The bar toggles are the frame's own.
  frame.show();
  frame.Action(kCmdToolBar)->trigger();
  EXPECT_TRUE(frame.ToolBar()->isHidden());
  EXPECT_FALSE(frame.Action(kCmdToolBar)->isChecked());
  frame.Action(kCmdToolBar)->trigger();
  EXPECT_FALSE(frame.ToolBar()->isHidden());
  EXPECT_EQ(recorder.commands.size(), 2u);
}

TEST_F(MainFrameTest, ADroppedRecordFileGoesToTheApplication) {
  FixtureInstall folder;
  folder.Write("game.kif", "x");
  CMainFrame frame(recorder.Hooks());
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(QString::fromStdString(folder.Folder() + "game.kif"))});
  QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  // sendEvent delivers at once and does not take ownership, so event and data can live on the
  // stack and the outcome can be read on the next line.
  QApplication::sendEvent(&frame, &enter);
  EXPECT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&frame, &drop);
  EXPECT_EQ(recorder.dropped, (std::vector<std::string>{folder.Folder() + "game.kif"}));

  QMimeData text;
  text.setText("not a file");
  QDragEnterEvent refused(QPoint(5, 5), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
  // Cleared first, so that an accepted event could only be the work of a handler.
  refused.setAccepted(false);
  QApplication::sendEvent(&frame, &refused);
  EXPECT_FALSE(refused.isAccepted());
}

TEST_F(MainFrameTest, PlacementAndBarStateComeBackAfterARestart) {
  MemorySettings settings;
  {
    CMainFrame frame(recorder.Hooks());
    frame.LoadWindowPos(settings);
    EXPECT_TRUE(frame.WantsMaximizeAfterStart());
    frame.show();
    frame.setGeometry(30, 40, 700, 500);
    // removeToolBar also hides the bar, which is why it must be shown again once it is added on
    // the left.
    frame.removeToolBar(frame.ToolBar());
    frame.addToolBar(Qt::LeftToolBarArea, frame.ToolBar());
    frame.ToolBar()->show();
    frame.Action(kCmdStatusBar)->trigger();  // hidden
    recorder.may_close = false;
    // A refused close leaves the frame open and must not call the closed hook.
    EXPECT_FALSE(frame.close());  // the document said stop
    EXPECT_EQ(recorder.closed, 0);
    recorder.may_close = true;
    EXPECT_TRUE(frame.close());
    EXPECT_EQ(recorder.closed, 1);  // the program ends even with tool windows open
    frame.SaveWindowPos(settings);
  }
  // The last two numbers are edges, not sizes: 30 + 700 = 730 and 40 + 500 = 540. The 1 is the
  // normal show command, so the next start does not maximise.
  EXPECT_EQ(settings.Read("Settings", "WindowPos"), "0:1:0:0:0:0:30:40:730:540");
  CMainFrame again(recorder.Hooks());
  again.LoadWindowPos(settings);
  again.show();
  EXPECT_FALSE(again.WantsMaximizeAfterStart());
  EXPECT_EQ(again.geometry(), QRect(30, 40, 700, 500));
  EXPECT_EQ(again.toolBarArea(again.ToolBar()), Qt::LeftToolBarArea);
  EXPECT_TRUE(again.statusBar()->isHidden());
  again.RedockToolBar();
  EXPECT_EQ(again.toolBarArea(again.ToolBar()), Qt::TopToolBarArea);
}

TEST_F(MainFrameTest, TheViewHostReachesTheBoardAndTheFrame) {
  CMainFrame frame(recorder.Hooks());
  FrameViewHost host(frame);
  EXPECT_EQ(host.ClientRect().Width(), 0);  // no board yet: nothing to paint
  host.Repaint();
  int repaints = 0;
  ViewRect painted;
  // The functions are, in order: repaint all, repaint a rectangle, the client area, and that area
  // on the screen. The Repaint made before this call is not made up for later, so the count below
  // is 1.
  host.AttachBoard({[&] { ++repaints; }, [&](const ViewRect& r) { painted = r; },
                    [] { return ViewRect{0, 0, 640, 400}; }, [] { return ViewRect{10, 20, 650, 420}; }});
  host.Repaint();
  host.RepaintRect({1, 2, 3, 4});
  EXPECT_EQ(repaints, 1);
  EXPECT_EQ(painted.right, 3);
  EXPECT_EQ(host.ClientRect().Width(), 640);
  EXPECT_EQ(host.ClientRectOnScreen().top, 20);
  host.SetStatusPane(1, "対局");
  EXPECT_EQ(frame.StatusPane(1), "対局");
  MemorySettings settings;
  frame.LoadWindowPos(settings);
  EXPECT_TRUE(host.FrameWantsMaximize());
  frame.show();
  host.CloseFrame();  // queued: the caller returns first
  EXPECT_TRUE(frame.isVisible());
  QApplication::processEvents();
  EXPECT_FALSE(frame.isVisible());
}

TEST(QtFileDialogs, TheProgramsFiltersBecomeQtNameFilters) {
  // The text is pairs of label and pattern split by bars. A label that already shows its pattern
  // in brackets is kept as it stands.
  EXPECT_EQ(qt_name_filters("柿木形式(*.kif)|*.kif|ＣＳＡ形式(*.csa)|*.csa|全ての棋譜形式(*.*)|*.*||"),
            (QStringList{"柿木形式(*.kif)", "ＣＳＡ形式(*.csa)", "全ての棋譜形式(*.*)"}));
  // This label has no brackets, so its pattern is added, with the semicolon turned into the space
  // that Qt expects between patterns.
  EXPECT_EQ(qt_name_filters("records|*.kif;*.csa|"), (QStringList{"records (*.kif *.csa)"}));
}

}  // namespace
