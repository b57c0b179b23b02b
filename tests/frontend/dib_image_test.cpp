/*
 * Exercises CDibImage in memory: creating, recolouring, copying, tiling and filling 8-bit
 * pictures, borrowing foreign pixels, and drawing through Qt. Sources are filled with non-zero
 * values that encode their position, and destinations start at a known value, so a wrong or stray
 * write shows up. The tests address pixels from the top row down, while Bits() exposes the
 * bottom-up rows in memory with their padding.
 */
#include "frontend/images/dib_image.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

namespace {

uint8_t at(const CDibImage& image, int x, int y) { return image.Row(y)[x]; }

// A source whose every pixel is non-zero and tells where it came from.
void fill_pattern(CDibImage& image) {
  // The values are unique up to a width of 16, and the largest in a 10 by 10 source is 9 * 16 + 9
  // + 1 = 154, which fits a byte.
  for (int y = 0; y < image.Height(); ++y) {
    for (int x = 0; x < image.Width(); ++x) image.Row(y)[x] = static_cast<uint8_t>(y * 16 + x + 1);
  }
}

TEST(CDibImage, CreateMakesPaddedBlankRowsWithAGreyRamp) {
  CDibImage image;
  EXPECT_EQ(image.Width(), 16);
  EXPECT_EQ(image.Height(), 16);
  ASSERT_EQ(image.Create(13, 5), 1);
  EXPECT_EQ(image.Stride(), 16);
  EXPECT_TRUE(image.OwnsPixels());
  // Covers all 80 bytes, the three padding bytes of each row included.
  for (int i = 0; i < 16 * 5; ++i) EXPECT_EQ(image.Bits()[i], 0);
  EXPECT_EQ(image.Colors()[200], (RgbQuad{200, 200, 200, 0}));
  // Image row 0 is the last row in memory.
  image.Row(0)[2] = 9;
  EXPECT_EQ(image.Bits()[4 * 16 + 2], 9);

  // A refused size returns 0 and leaves the picture made before as it was.
  EXPECT_EQ(image.Create(0, 5), 0);
  EXPECT_EQ(image.Create(5, -1), 0);
  EXPECT_EQ(image.Width(), 13);  // unchanged
}

TEST(CDibImage, ReplaceColorMatchesRgbOnlyAndRewritesRowPadding) {
  CDibImage image;
  image.Create(13, 2);
  // The quads run blue, green, red, but ReplaceColor takes red, green, blue: this entry matches
  // (10, 20, 30). Entries 7 and 9 both match, so pixels of either index become 3; entry 8 differs
  // by one in red.
  image.Colors()[7] = {30, 20, 10, 0};
  image.Colors()[9] = {30, 20, 10, 5};  // the reserved byte does not count
  image.Colors()[8] = {30, 20, 11, 0};
  image.Row(0)[0] = 7;
  image.Row(1)[12] = 9;
  image.Row(1)[14] = 7;  // padding
  image.Row(0)[5] = 8;
  image.ReplaceColor(10, 20, 30, 3);
  EXPECT_EQ(at(image, 0, 0), 3);
  EXPECT_EQ(at(image, 12, 1), 3);
  EXPECT_EQ(image.Row(1)[14], 3);
  EXPECT_EQ(at(image, 5, 0), 8);
  EXPECT_EQ(at(image, 1, 0), 0);
}

TEST(CDibImage, CopyRectClipsToBothImages) {
  struct Case {
    const char* what;
    int x, y, w, h, sx, sy;
    // Expected: the destination rectangle that changes and where it comes from.
    int ex, ey, ew, eh, esx, esy;
  };
  // Clipping one side moves the other along with it. At destination x -3 with width 5, three
  // columns are lost, so the source starts at 3 and two columns remain. A source x of -2 likewise
  // moves the destination to 2 and leaves two of four. In the last row the destination would start
  // at 9, past its width of 8, so nothing is copied.
  const Case cases[] = {
      {"inside", 1, 2, 3, 2, 4, 5, 1, 2, 3, 2, 4, 5},
      {"destination x -3", -3, 0, 5, 2, 0, 0, 0, 0, 2, 2, 3, 0},
      {"destination y -1", 0, -1, 2, 3, 1, 1, 0, 0, 2, 2, 1, 2},
      {"source x -2", 0, 0, 4, 1, -2, 0, 2, 0, 2, 1, 0, 0},
      {"source y -3", 0, 0, 1, 4, 0, -3, 0, 3, 1, 1, 0, 0},
      {"source's far edges", 0, 0, 5, 5, 8, 9, 0, 0, 2, 1, 8, 9},
      {"destination's far edges", 6, 7, 5, 5, 0, 0, 6, 7, 2, 1, 0, 0},
      {"right of the destination", 8, 0, 3, 3, 0, 0, 0, 0, 0, 0, 0, 0},
      {"below the source", 0, 0, 3, 3, 0, 10, 0, 0, 0, 0, 0, 0},
      {"no width", 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0},
      {"shifted past the destination", 0, 0, 3, 3, -9, 0, 0, 0, 0, 0, 0, 0},
  };
  CDibImage source;
  source.Create(10, 10);
  fill_pattern(source);
  for (const Case& c : cases) {
    CDibImage dest;
    dest.Create(8, 8);
    dest.CopyRect(c.x, c.y, c.w, c.h, source, c.sx, c.sy);
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8; ++x) {
        bool inside = x >= c.ex && x < c.ex + c.ew && y >= c.ey && y < c.ey + c.eh;
        // Source pixels are never 0, so a 0 outside the rectangle proves that nothing was written
        // there.
        int expected = inside ? at(source, c.esx + x - c.ex, c.esy + y - c.ey) : 0;
        ASSERT_EQ(at(dest, x, y), expected) << c.what << " at " << x << "," << y;
      }
    }
  }
}

TEST(CDibImage, TransparentCopyKeepsTheDestinationUnderIndexZero) {
  CDibImage source, dest;
  source.Create(4, 4);
  fill_pattern(source);
  source.Row(1)[2] = 0;
  source.Row(3)[0] = 0;
  dest.Create(4, 4);
  // 99 does not occur in the 4 by 4 pattern, whose largest value is 52, so a kept pixel cannot be
  // mistaken for a copied one.
  dest.FillRect(0, 0, 4, 4, 99);
  dest.CopyRectTransparent(0, 0, 4, 4, source, 0, 0);
  EXPECT_EQ(at(dest, 2, 1), 99);
  EXPECT_EQ(at(dest, 0, 3), 99);
  EXPECT_EQ(at(dest, 1, 1), at(source, 1, 1));
  EXPECT_EQ(at(dest, 3, 3), at(source, 3, 3));
}

TEST(CDibImage, TileRectRepeatsTheSourceFromTheClippedTopLeft) {
  CDibImage source, dest;
  source.Create(10, 10);
  fill_pattern(source);
  dest.Create(30, 30);
  // 25 is two and a half tiles, so the right and bottom edges must cut a tile short.
  dest.TileRect(2, 3, 25, 25, source);
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 30; ++x) {
      bool inside = x >= 2 && x < 27 && y >= 3 && y < 28;
      int expected = inside ? at(source, (x - 2) % 10, (y - 3) % 10) : 0;
      ASSERT_EQ(at(dest, x, y), expected) << x << "," << y;
    }
  }
  CDibImage clipped;
  clipped.Create(30, 30);
  // Clipping leaves row 0 across the full width, and the pattern starts anew at the clipped
  // corner: x 0 shows source column 0, not column 4 as it would if tiling began at -4.
  clipped.TileRect(-4, -1, 40, 2, source);
  EXPECT_EQ(at(clipped, 0, 0), at(source, 0, 0));
  EXPECT_EQ(at(clipped, 12, 0), at(source, 2, 0));
  EXPECT_EQ(at(clipped, 29, 0), at(source, 9, 0));
  EXPECT_EQ(at(clipped, 0, 1), 0);
}

TEST(CDibImage, FillRectIsClippedToTheImage) {
  CDibImage image;
  image.Create(5, 5);
  // Reaches from -2 up to but not including 2, leaving a 2 by 2 corner. The next fill leaves the
  // opposite 2 by 2 corner, and the one of width 0 changes nothing.
  image.FillRect(-2, -2, 4, 4, 5);
  image.FillRect(3, 3, 10, 10, 6);
  image.FillRect(0, 4, 0, 1, 7);
  int fives = 0, sixes = 0;
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 5; ++x) {
      fives += at(image, x, y) == 5;
      sixes += at(image, x, y) == 6;
    }
  }
  EXPECT_EQ(fives, 4);
  EXPECT_EQ(sixes, 4);
  EXPECT_EQ(at(image, 1, 1), 5);
  EXPECT_EQ(at(image, 4, 4), 6);
  // Rows of 5 are padded to 8 bytes, so index 5 is the first padding byte. ReplaceColor, by
  // contrast, rewrites padding.
  EXPECT_EQ(image.Row(4)[5], 0);  // the padding stays
}

TEST(CDibImage, AttachUsesForeignPixelsAndCopiesTheDeclaredColours) {
  BitmapInfo info;
  info.header.width = 3;
  info.header.height = 2;
  info.header.colors_used = 16;
  info.colors[15] = {1, 2, 3, 0};
  info.colors[16] = {4, 5, 6, 0};
  // Two rows of three pixels, each with one padding byte. The image uses this array directly, so
  // the array must live as long as the image does.
  uint8_t pixels[8] = {1, 2, 3, 0, 4, 5, 6, 0};
  CDibImage image;
  ASSERT_EQ(image.Attach(info, pixels), 1);
  EXPECT_FALSE(image.OwnsPixels());
  EXPECT_EQ(image.Bits(), pixels);
  EXPECT_EQ(at(image, 0, 0), 4);  // the top row is the second in memory
  EXPECT_EQ(image.Colors()[15], (RgbQuad{1, 2, 3, 0}));
  // Just the 16 declared entries are taken over, so the colour put at index 16 does not arrive.
  EXPECT_EQ(image.Colors()[16], (RgbQuad{}));
}

TEST(CDibImage, ShowsThroughAnIndexedQImageTopRowFirst) {
  CDibImage image;
  image.Create(3, 2);
  // Blue comes first in RgbQuad and red first in qRgb, which is why the 255 sits at opposite ends
  // in the two.
  image.Colors()[1] = {0, 0, 255, 0};    // red
  image.Colors()[2] = {255, 0, 0, 0};    // blue
  image.Row(0)[0] = 1;
  image.Row(1)[2] = 2;
  QImage shown = image.ToQImage();
  ASSERT_EQ(shown.format(), QImage::Format_Indexed8);
  EXPECT_EQ(shown.size(), QSize(3, 2));
  EXPECT_EQ(shown.pixel(0, 0), qRgb(255, 0, 0));
  EXPECT_EQ(shown.pixel(2, 1), qRgb(0, 0, 255));

  QImage screen(10, 10, QImage::Format_RGB32);
  screen.fill(Qt::white);
  QPainter painter(&screen);
  image.Draw(painter, 4, 5);
  // The corner (5, 5) lies past the 3 by 2 picture and is brought back to its last pixel. One
  // column is left there, so the second pixel of the requested width stays white at (1, 0).
  image.DrawPart(painter, 0, 0, 2, 1, 5, 5);  // one pixel: (2, 1), the size cut to the image's
  // Painting is finished before the screen's pixels are read.
  painter.end();
  EXPECT_EQ(screen.pixel(4, 5), qRgb(255, 0, 0));
  EXPECT_EQ(screen.pixel(6, 6), qRgb(0, 0, 255));
  EXPECT_EQ(screen.pixel(0, 0), qRgb(0, 0, 255));
  EXPECT_EQ(screen.pixel(1, 0), qRgb(255, 255, 255));
}

}  // namespace
