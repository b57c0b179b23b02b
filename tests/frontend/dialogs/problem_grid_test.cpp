// The problem grid: the hit test (kept within 0..8 up to the last pixel),
// the rendering rules of the three cell states, and press and release.
#include <gtest/gtest.h>

#include "frontend/dialogs/problem_grid_static.h"
#include "platform/fake_message_boxes.h"
#include "tests/frontend/data_file_fixture.h"
#include "tests/frontend/dialogs/dialog_fixture.h"

namespace {

TEST(ProblemGridTest, HitTestKeepsToTheNineCells) {
  struct Case {
    int x, y, width, height;
    int column, row;
  } cases[] = {
      {0, 0, 360, 360, 0, 0},     {39, 40, 360, 360, 0, 1},   {359, 359, 360, 360, 8, 8},
      {99, 99, 100, 100, 8, 8},   // 100 / 9 = 11: pixel 99 would be cell 9
      {99, 0, 100, 100, 8, 0},    {0, 99, 100, 100, 0, 8},
      {98, 50, 100, 100, 8, 4},
  };
  for (const Case& c : cases) {
    const std::optional<GridCell> cell = GridHitTest(c.x, c.y, c.width, c.height);
    ASSERT_TRUE(cell.has_value());
    EXPECT_EQ(cell->column, c.column) << c.x << "," << c.y << " in " << c.width;
    EXPECT_EQ(cell->row, c.row) << c.x << "," << c.y << " in " << c.width;
  }
  EXPECT_FALSE(GridHitTest(100, 5, 100, 100));
  EXPECT_FALSE(GridHitTest(5, -1, 100, 100));
}

// A grid of 360 x 360 with its surface made.
struct GridRig {
  FakeMessageBoxes boxes;
  CProblemGridStatic grid;
  int ended = 0;
  GridRig() {
    widgets_app();
    for (int i = 0; i < kGridCells; ++i) grid.labels[i] = "#" + std::to_string(i + 1) + "\n\n";
    grid.SetClientSize(360, 360);
    grid.SetEndDialog([this] { ++ended; });
  }
  const CDibImage& Paint() { return *grid.Paint(); }
};

int count_index(const CDibImage& image, int x0, int y0, int x1, int y1, int index) {
  int n = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) n += image.Row(y)[x] == index;
  }
  return n;
}

TEST(ProblemGridTest, RendersEachCellByItsState) {
  ScratchInstallFolder folder;
  // The course picture: one colour, (10, 200, 30).
  folder.Write("bitmaps/nintei0.bmp",
               bitmap_bytes(360, 360, [](int, int) { return 1; }, {rgb(0, 0, 0), rgb(10, 200, 30)}));
  GridRig rig;
  rig.grid.background_file = folder.Folder() + "bitmaps/nintei0.bmp";
  rig.grid.states[0] = CProblemGridStatic::kUntried;
  rig.grid.states[1] = CProblemGridStatic::kWrong;
  rig.grid.states[2] = CProblemGridStatic::kCorrect;
  rig.grid.LoadBackground();
  EXPECT_TRUE(rig.boxes.Boxes().empty());
  const CDibImage& surface = rig.Paint();
  ASSERT_EQ(surface.Width(), 360);

  // Untried cell 0 (0..40): a raised button, its label in the top third only.
  EXPECT_EQ(surface.Row(0)[0], kPaletteWhite);
  EXPECT_EQ(surface.Row(39)[39], kPaletteBlack);
  EXPECT_EQ(surface.Row(20)[3], kPaletteGrey);
  EXPECT_GT(count_index(surface, 2, 2, 38, 14, kPaletteBlack), 5);
  EXPECT_EQ(count_index(surface, 3, 16, 37, 37, kPaletteBlack), 0);
  EXPECT_EQ(count_index(surface, 0, 0, 40, 40, kPaletteRed), 0);
  // Wrong cell 1 (40..80): a red cross in the middle.
  EXPECT_GT(count_index(surface, 42, 10, 78, 30, kPaletteRed), 10);
  // Correct cell 2 (80..120): the picture's colour.
  const int picture = surface.Row(20)[100];
  EXPECT_TRUE(surface.Colors()[picture].SameColor(10, 200, 30));
  EXPECT_EQ(count_index(surface, 80, 0, 120, 40, picture), 1600);
}

TEST(ProblemGridTest, WithoutItsPictureTheGridShowsPlainButtons) {
  GridRig rig;
  rig.grid.background_file = "/nonexistent/nintei1.bmp";
  rig.grid.states[4] = CProblemGridStatic::kCorrect;
  rig.grid.LoadBackground();
  ASSERT_EQ(rig.boxes.Boxes().size(), 1u);
  EXPECT_EQ(rig.boxes.Boxes()[0].request.icon, MessageBoxIcon::kExclamation);
  const CDibImage& surface = rig.Paint();
  EXPECT_EQ(count_index(surface, 160, 0, 200, 40, kPaletteBlack), 1600);
}

TEST(ProblemGridTest, PressAndRelease) {
  GridRig rig;
  rig.grid.states[2] = CProblemGridStatic::kCorrect;
  rig.grid.states[3] = CProblemGridStatic::kWrong;
  rig.Paint();

  // A correct cell ignores the press.
  rig.grid.OnPress(0, 100, 10);
  EXPECT_FALSE(rig.grid.Pressed());

  // Pressed cell 0 sinks; released over cell 1 it rises again and nothing is chosen.
  rig.grid.OnPress(0, 10, 10);
  ASSERT_TRUE(rig.grid.Pressed());
  EXPECT_EQ(rig.grid.Surface()->Row(0)[20], kPaletteBlack);
  rig.grid.OnRelease(0, 50, 10);
  EXPECT_FALSE(rig.grid.Pressed());
  EXPECT_EQ(rig.grid.Surface()->Row(0)[20], kPaletteWhite);
  EXPECT_EQ(rig.ended, 0);
  // Released outside the grid: nothing either.
  rig.grid.OnPress(0, 355, 10);
  rig.grid.OnRelease(0, 400, 10);
  EXPECT_EQ(rig.ended, 0);

  // A wrong cell cannot be chosen while any is untried.
  rig.grid.OnPress(0, 130, 10);
  rig.grid.OnRelease(0, 130, 10);
  EXPECT_EQ(rig.ended, 0);
  ASSERT_EQ(rig.boxes.Boxes().size(), 1u);
  EXPECT_EQ(rig.boxes.Boxes()[0].request.text, "その問題は選択できません");

  // The last pixel of the grid chooses the last cell.
  rig.grid.OnPress(0, 359, 359);
  rig.grid.OnRelease(0, 359, 359);
  EXPECT_EQ(rig.ended, 1);
  EXPECT_EQ(rig.grid.chosen, 80);

  // Once none is untried the wrong cell can be chosen.
  for (int& s : rig.grid.states) s = s == 0 ? CProblemGridStatic::kWrong : s;
  rig.grid.OnPress(0, 130, 10);
  rig.grid.OnRelease(0, 130, 10);
  EXPECT_EQ(rig.ended, 2);
  EXPECT_EQ(rig.grid.chosen, 3);
}

}  // namespace
