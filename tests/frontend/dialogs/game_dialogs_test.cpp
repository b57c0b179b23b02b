// The small game dialogs and the two hosts of the palette statics, run the
// way the board view runs them through QtGameDialogs.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "frontend/dialogs/about_dlg.h"
#include "frontend/dialogs/normal_game_dlg.h"
#include "frontend/dialogs/palette_static_widget.h"
#include "frontend/dialogs/problem_select_dlg.h"
#include "frontend/dialogs/qt_game_dialogs.h"
#include "frontend/dialogs/start_menu_dlg.h"
#include "platform/fake_message_boxes.h"
#include "tests/frontend/data_file_fixture.h"
#include "tests/frontend/dialogs/dialog_fixture.h"

namespace {

// Returns the modal widget now running, cast to the dialog type a test expects. The result is null
// when no modal widget is active or it has another type, and the callers use it unchecked, so call
// it only from an action queued with when_shown.
template <typename Dialog>
Dialog* modal() {
  return dynamic_cast<Dialog*>(QApplication::activeModalWidget());
}

TEST(GameDialogsTest, NormalGameListsTheUnlockedLevelsAndAnswersTheSide) {
  widgets_app();
  // The first argument is the highest unlocked level: 4 lists levels 0 to 4, five entries. The
  // second is the level selected at the start.
  CNormalGameDlg dialog(4, 2, nullptr);
  ASSERT_EQ(dialog.Levels()->count(), 5);
  EXPECT_EQ(dialog.Levels()->itemText(4), QString("レベル４"));
  EXPECT_EQ(dialog.Levels()->currentIndex(), 2);

  QtGameDialogs dialogs(nullptr, nullptr, nullptr, nullptr, "");
  for (int side : {0, 1}) {
    int level = 3;
    // Queued before RunNormalGame, because that call blocks in its own modal loop and the action
    // can only run inside it.
    when_shown([side] {
      CNormalGameDlg* d = modal<CNormalGameDlg>();
      d->Levels()->setCurrentIndex(1);
      d->SideButton(side)->click();
    });
    EXPECT_EQ(dialogs.RunNormalGame(6, level), side);
    // The level comes back through the reference: 3 went in, and index 1 picked in the list
    // replaces it, while the return value carries the side.
    EXPECT_EQ(level, 1);
  }
  int level = 3;
  // Escape gives -1 in place of a side and must leave the caller's level at 3.
  when_shown([] { QTest::keyClick(modal<CNormalGameDlg>(), Qt::Key_Escape); });
  EXPECT_EQ(dialogs.RunNormalGame(6, level), -1);
  EXPECT_EQ(level, 3);
}

TEST(GameDialogsTest, CourseAndQuestionAnswerTheirRadios) {
  widgets_app();
  QtGameDialogs dialogs(nullptr, nullptr, nullptr, nullptr, "");
  int course = 0;
  when_shown([] {
    auto* d = dynamic_cast<QDialog*>(QApplication::activeModalWidget());
    // The radio's position among the dialog's children is the answer, so the second one gives
    // course 1.
    d->findChildren<QRadioButton*>().at(1)->click();
    d->accept();
  });
  EXPECT_TRUE(dialogs.RunCourseSelect(course));
  EXPECT_EQ(course, 1);

  when_shown([] {
    auto* d = dynamic_cast<QDialog*>(QApplication::activeModalWidget());
    EXPECT_EQ(d->pos(), QPoint(120, 80));
    // Accepting with no radio checked must still give -1, so that it can't be taken for answer 0.
    d->accept();  // no choice made
  });
  EXPECT_EQ(dialogs.RunQuestion({"▲７六歩", "▲２六歩", "▲５六歩"}, "図は、△３四歩まで\n", 120, 80),
            -1);
  when_shown([] {
    auto* d = dynamic_cast<QDialog*>(QApplication::activeModalWidget());
    const QList<QRadioButton*> radios = d->findChildren<QRadioButton*>();
    EXPECT_EQ(radios.at(2)->text(), QString("▲５六歩"));
    radios.at(2)->click();
    d->findChild<QPushButton*>()->click();
  });
  EXPECT_EQ(dialogs.RunQuestion({"▲７六歩", "▲２六歩", "▲５六歩"}, "", 0, 0), 2);
}

TEST(GameDialogsTest, AboutLinesShowTheSystemAndItsMemory) {
  MemoryStatus memory;
  memory.total_physical = uint64_t{8192} << 20;
  // The odd 12345 bytes are less than a megabyte and must drop out of the text, leaving 2048MB.
  memory.total_swap = (uint64_t{2048} << 20) + 12345;
  memory.available_physical = uint64_t{5000} << 20;
  memory.available_swap = 0;
  EXPECT_EQ(AboutMemoryLine(memory), "Total:8192MB+2048MB  Avail:5000MB+0MB");
  EXPECT_EQ(AboutOsLine("Linux 6.1.0-18-amd64"), "Linux 6.1.0-18-amd64");
  EXPECT_EQ(AboutOsLine(""), "Unknown OS");
  // The real figures differ between machines, so only what holds on each is checked: some memory
  // exists, and no more is available than the total.
  const MemoryStatus real = read_memory_status();
  EXPECT_GT(real.total_physical, 0u);
  EXPECT_LE(real.available_physical, real.total_physical);
}

TEST(GameDialogsTest, ProblemSelectLaysOutRoundTheGridAndResets) {
  widgets_app();
  FakeMessageBoxes boxes;
  CProblemSelectDlg dialog(nullptr);
  dialog.Initialize();
  const QRect grid = dialog.GridWidget()->geometry();
  EXPECT_EQ(grid.size(), QSize(364, 364));  // a 360 x 360 client inside a 2-pixel edge
  EXPECT_EQ(dialog.GridWidget()->contentsRect().size(), QSize(360, 360));
  EXPECT_EQ(dialog.size(), QSize(364, grid.y() + 364));
  // QRect::right() and bottom() give the last pixel inside, hence the + 1 to get the edge. The
  // button ends 8 pixels from the dialog's right side and 2 above the grid.
  EXPECT_EQ(dialog.EndButton()->geometry().right() + 1, 364 - 8);
  EXPECT_EQ(dialog.EndButton()->geometry().bottom() + 1, grid.y() - 2);
  ASSERT_EQ(boxes.Boxes().size(), 1u);  // no background file set: the picture message

  // Nothing answered: the reset asks nothing.
  dialog.OnReset();
  EXPECT_EQ(boxes.Boxes().size(), 1u);
  // One answered cell is enough to make the reset ask first. No keeps the cell as it was, and Yes
  // clears it to untried.
  dialog.Grid().states[5] = CProblemGridStatic::kCorrect;
  boxes.Answer({MessageBoxResult::kNo});
  dialog.OnReset();
  EXPECT_EQ(boxes.Boxes().size(), 2u);
  EXPECT_EQ(dialog.Grid().states[5], CProblemGridStatic::kCorrect);
  boxes.Answer({MessageBoxResult::kYes});
  dialog.OnReset();
  EXPECT_EQ(dialog.Grid().states[5], CProblemGridStatic::kUntried);
}

TEST(GameDialogsTest, ProblemSelectThroughTheDialogsKeepsAResetAndChoosesByMouse) {
  widgets_app();
  FakeMessageBoxes boxes;
  QtGameDialogs dialogs(nullptr, nullptr, nullptr, nullptr, "");
  ColorTable colors{};
  std::array<std::string, 81> labels;
  int32_t results[81] = {};
  results[0] = CProblemGridStatic::kCorrect;
  // The answers are used in order: Ok for the message about the missing picture, then Yes for the
  // reset question.
  boxes.Answer({MessageBoxResult::kOk, MessageBoxResult::kYes});
  when_shown([] {
    CProblemSelectDlg* d = modal<CProblemSelectDlg>();
    d->ResetButton()->click();
    d->EndButton()->click();
  });
  // Leaving by the end button chooses no problem and gives -1, yet the results array is still
  // written back.
  EXPECT_EQ(dialogs.RunProblemSelect("/nonexistent.bmp", colors, labels, "0 問中 0 問正解", results),
            -1);
  EXPECT_EQ(results[0], CProblemGridStatic::kUntried);  // the reset stays

  when_shown([] {
    CProblemSelectDlg* d = modal<CProblemSelectDlg>();
    QWidget* grid = d->GridWidget();
    // Skips the 2-pixel edge and aims at the middle of a 40-pixel cell: x = 2 + 120 + 20 = 142, y
    // = 2 + 40 + 20 = 62. Row 1, column 3 is problem 1 * 9 + 3 = 12, counted from 0.
    const QPoint cell(2 + 40 * 3 + 20, 2 + 40 * 1 + 20);  // column 3, row 1
    QTest::mousePress(grid, Qt::LeftButton, {}, cell);
    QTest::mouseRelease(grid, Qt::LeftButton, {}, cell);
  });
  EXPECT_EQ(dialogs.RunProblemSelect("/nonexistent.bmp", colors, labels, "", results), 12);
}

TEST(GameDialogsTest, StartMenuTakesTheMenuSizeAndChoosesByMouse) {
  widgets_app();
  FakeMessageBoxes boxes;
  ScratchInstallFolder folder;
  const std::vector<RgbQuad> colors = {rgb(0, 0, 0), rgb(90, 60, 30), rgb(250, 200, 100)};
  folder.Write("bitmaps/smenu0.bmp", bitmap_bytes(640, 400, [](int, int) { return 1; }, colors));
  folder.Write("bitmaps/smenu3.bmp", bitmap_bytes(640, 400, [](int, int) { return 2; }, colors));
  DesignRecord design;
  design.menu_image = "smenu";
  design.menu_width = 640;
  design.menu_height = 400;
  // Each item is 25 pixels high with a 5-pixel gap below. Item 11 covers y 340 to 365 and item 12
  // covers 370 to 395, so the last one still fits in the height of 400.
  for (int i = 0; i < kMenuItemCount; ++i) design.menu_items[i] = {10, 10 + 30 * i, 200, 35 + 30 * i};
  ColorTable table{};

  QtGameDialogs dialogs(nullptr, nullptr, nullptr, nullptr, folder.Folder());
  int show_at_start = 0;
  when_shown([] {
    CStartMenuDlg* d = modal<CStartMenuDlg>();
    EXPECT_EQ(d->size(), QSize(640, 400));
    QWidget* panel = d->PanelWidget();
    const QPoint toggle(100, 10 + 30 * 12 + 5);
    const QPoint exit(100, 10 + 30 * 11 + 5);
    // The toggle comes first because it leaves the dialog open, while the exit item ends it. The
    // move before each press matters: a press takes the item that is hovered.
    for (const QPoint& p : {toggle, exit}) {
      QTest::mouseMove(panel, p);
      QTest::mousePress(panel, Qt::LeftButton, {}, p);
      QTest::mouseRelease(panel, Qt::LeftButton, {}, p);
    }
  });
  EXPECT_EQ(dialogs.RunStartMenu(design, table, show_at_start), 11);
  // Item 12 turned the flag from 0 to 1 before item 11 closed the menu, so one run gives both the
  // choice and the changed flag.
  EXPECT_EQ(show_at_start, 1);
  EXPECT_TRUE(boxes.Boxes().empty());

  when_shown([] { QTest::keyClick(modal<CStartMenuDlg>(), Qt::Key_Escape); });
  EXPECT_EQ(dialogs.RunStartMenu(design, table, show_at_start), -1);
  // Escape chooses nothing, and the flag set by the run before stays at 1.
  EXPECT_EQ(show_at_start, 1);
}

}  // namespace
