// The start-menu panel: its pictures merged into entries 118..245, the
// buttons drawn from the normal or highlighted picture, and hover, press and
// release choosing, toggling or doing nothing.
#include <gtest/gtest.h>

#include "frontend/dialogs/menu_panel_static.h"
#include "platform/fake_message_boxes.h"
#include "tests/frontend/data_file_fixture.h"
#include "tests/frontend/dialogs/dialog_fixture.h"

namespace {

constexpr int kWidth = 260;
constexpr int kHeight = 40;

// Buttons 20 x 20 in a row, button i at x = 20 i; normal pixels colour 1,
// highlighted colour 2, the rest of both pictures colour 0.
struct PanelRig {
  ScratchInstallFolder folder;
  FakeMessageBoxes boxes;
  CMenuPanelStatic panel;
  int ended = 0;

  PanelRig() {
    widgets_app();
    const std::vector<RgbQuad> colors = {rgb(30, 20, 10), rgb(200, 100, 50), rgb(250, 240, 20)};
    auto picture = [](int face) {
      return [face](int, int y) { return y < 20 ? face : 0; };
    };
    folder.Write("bitmaps/menu0.bmp", bitmap_bytes(kWidth, kHeight, picture(1), colors));
    folder.Write("bitmaps/menu3.bmp", bitmap_bytes(kWidth, kHeight, picture(2), colors));
    panel.install_folder = folder.Folder();
    panel.image_base = "menu";
    for (int i = 0; i < kMenuItemCount; ++i) panel.rects[i] = {20 * i, 0, 20 * i + 20, 20};
    panel.SetClientSize(kWidth, kHeight);
    panel.SetEndDialog([this] { ++ended; });
  }
  // The colour of button i's middle on the surface.
  bool Lit(int button) {
    const CDibImage& s = *panel.Surface();
    return s.Colors()[s.Row(10)[20 * button + 10]].SameColor(250, 240, 20);
  }
  void Click(int x, int y) {
    panel.OnHover(0, x, y);
    panel.OnPress(0, x, y);
    panel.OnRelease(0, x, y);
  }
};

TEST(MenuPanelTest, LoadsBothPicturesIntoOneRangeAndDrawsTheToggle) {
  PanelRig rig;
  rig.panel.show_at_start = 1;
  rig.panel.LoadImages();
  ASSERT_TRUE(rig.panel.HasImages());
  ASSERT_NE(rig.panel.Paint(), nullptr);
  const CDibImage& s = *rig.panel.Surface();
  for (int x : {10, 130}) {
    const int index = s.Row(10)[x];
    EXPECT_GE(index, 118);
    EXPECT_LE(index, 245);
  }
  EXPECT_FALSE(rig.Lit(0));
  EXPECT_TRUE(rig.Lit(kMenuToggleButton));  // the flag shows on button 12
  EXPECT_TRUE(rig.boxes.Boxes().empty());
}

TEST(MenuPanelTest, MissingPicturesLeaveABlackPanel) {
  PanelRig rig;
  rig.panel.image_base = "nomenu";
  rig.panel.LoadImages();
  EXPECT_FALSE(rig.panel.HasImages());
  ASSERT_EQ(rig.boxes.Boxes().size(), 1u);
  const CDibImage& s = *rig.panel.Paint();
  EXPECT_EQ(s.Row(10)[10], kPaletteBlack);
  rig.Click(10, 10);  // the buttons still choose
  EXPECT_EQ(rig.panel.chosen, 0);
}

TEST(MenuPanelTest, HoverPressAndRelease) {
  PanelRig rig;
  rig.panel.LoadImages();
  rig.panel.Paint();

  rig.panel.OnHover(0, 10, 10);
  EXPECT_EQ(rig.panel.Hovered(), 0);
  EXPECT_TRUE(rig.Lit(0));
  // Buttons 1 to 8 highlight nothing and choose nothing.
  rig.panel.OnHover(0, 30, 10);
  EXPECT_EQ(rig.panel.Hovered(), -1);
  EXPECT_FALSE(rig.Lit(0));
  EXPECT_FALSE(rig.Lit(1));
  rig.Click(30, 10);
  EXPECT_EQ(rig.ended, 0);

  // Pressed on 9, released over 10: nothing chosen; 10 is hovered after.
  rig.panel.OnHover(0, 190, 10);
  rig.panel.OnPress(0, 190, 10);
  EXPECT_EQ(rig.panel.PressedButton(), 9);
  rig.panel.OnHover(0, 210, 10);  // no hover change while pressed
  EXPECT_EQ(rig.panel.Hovered(), 9);
  rig.panel.OnRelease(0, 210, 10);
  EXPECT_EQ(rig.ended, 0);
  EXPECT_EQ(rig.panel.PressedButton(), -1);
  EXPECT_EQ(rig.panel.Hovered(), 10);
  EXPECT_TRUE(rig.Lit(10));
  EXPECT_FALSE(rig.Lit(9));

  // Button 12 toggles the flag and the dialog stays; hovering it shows the flag only.
  rig.Click(250, 10);
  EXPECT_EQ(rig.panel.show_at_start, 1);
  EXPECT_TRUE(rig.Lit(12));
  rig.Click(250, 10);
  EXPECT_EQ(rig.panel.show_at_start, 0);
  EXPECT_FALSE(rig.Lit(12));
  EXPECT_EQ(rig.ended, 0);

  // A release on the pressed button chooses it.
  rig.Click(230, 10);
  EXPECT_EQ(rig.ended, 1);
  EXPECT_EQ(rig.panel.chosen, 11);
  // A press with nothing hovered presses nothing.
  rig.panel.OnHover(0, 100, 30);
  rig.panel.OnPress(0, 100, 30);
  EXPECT_EQ(rig.panel.PressedButton(), -1);
}

}  // namespace
