// Text stamped into 8-bit pictures: ink in the palette index asked for,
// inside its box, and nothing else touched.
#include "frontend/images/fitted_text.h"

#include <gtest/gtest.h>

#include "tests/support/widgets_test_app.h"


namespace {

// Laying out text with fonts needs a running QApplication, so each test calls this before it
// draws.
QApplication& gui_app() { return widgets_app(); }

struct InkCount {
  int inside = 0;
  int outside = 0;
  int other = 0;  // pixels neither background nor ink
};

InkCount count_ink(const CDibImage& image, const TextBox& box, int ink, int background) {
  InkCount count;
  for (int y = 0; y < image.Height(); ++y) {
    for (int x = 0; x < image.Width(); ++x) {
      const int v = image.Row(y)[x];
      // The right and bottom edges lie outside the box: one from 20 to 60 covers the columns 20 to
      // 59.
      const bool in_box = x >= box.left && x < box.right && y >= box.top && y < box.bottom;
      if (v == ink) {
        (in_box ? count.inside : count.outside)++;
      } else if (v != background) {
        // Smoothed glyph edges would show up here as in-between values, so a zero proves that the
        // text is drawn in the one index only.
        count.other++;
      }
    }
  }
  return count;
}

TEST(FittedTextTest, StampsOnlyTheInkIndexInsideTheBox) {
  gui_app();
  CDibImage image;
  ASSERT_EQ(image.Create(80, 60), 1);
  image.FillRect(0, 0, 80, 60, 3);
  const TextBox box{20, 10, 60, 50};
  DrawFittedText(image, box, true, "王", kTextCenter | kTextVCenter | kTextSingleLine, 12);
  const InkCount count = count_ink(image, box, 12, 3);
  // The exact number of pixels depends on the installed font, so only a lower bound is asked for.
  EXPECT_GT(count.inside, 40);
  EXPECT_EQ(count.outside, 0);
  EXPECT_EQ(count.other, 0);
}

TEST(FittedTextTest, MovedStampsShiftTheInkAndClipToThePicture) {
  gui_app();
  CDibImage plain, moved;
  ASSERT_EQ(plain.Create(40, 40), 1);
  ASSERT_EQ(moved.Create(40, 40), 1);
  const TextBox box{0, 0, 40, 40};
  const QFont font = GothicFont(30, false, false);
  StampText(plain, box, font, "歩", kTextCenter | kTextVCenter, 7);
  // Without kTextNoClip the box would cut off the shifted ink, and the two pictures could differ
  // for that reason.
  StampText(moved, box, font, "歩", kTextCenter | kTextVCenter | kTextNoClip, 7, 1, 1);
  // The last row and column are left out, since their shifted partners would lie outside the
  // picture.
  for (int y = 0; y + 1 < 40; ++y) {
    for (int x = 0; x + 1 < 40; ++x) {
      ASSERT_EQ(plain.Row(y)[x], moved.Row(y + 1)[x + 1]) << x << "," << y;
    }
  }
}

TEST(FittedTextTest, EmptyBoxesAndTextsDrawNothing) {
  gui_app();
  CDibImage image;
  ASSERT_EQ(image.Create(20, 20), 1);
  // Left and right are both 5, so this box has no width; the next one has a single row for two
  // lines.
  DrawFittedText(image, TextBox{5, 5, 5, 15}, false, "角", kTextLeft, 9);
  DrawFittedText(image, TextBox{0, 0, 20, 1}, false, "一\n二", kTextLeft, 9);
  StampText(image, TextBox{0, 0, 20, 20}, GothicFont(12, false, true), "", kTextLeft, 9);
  EXPECT_EQ(count_ink(image, TextBox{0, 0, 20, 20}, 9, 0).inside, 0);
}

}  // namespace
