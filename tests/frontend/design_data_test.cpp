// The built board designs: data/configV2.dat reads with the program's own
// reader, and every picture it names loads with CDibImage::Read at the size
// its layout gives, with the key colours where the board view looks for them
// and colours that merge into the shared table's ranges without loss.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "frontend/data/design_config.h"
#include "frontend/images/dib_image.h"
#include "frontend/images/palette_tools.h"

namespace {

const std::string kHome = KORVANE2_HOME_DIR "/";
constexpr RgbQuad kPieceKey{8, 255, 136, 0};
constexpr RgbQuad kClockKey{192, 192, 192, 0};

// Reports a failed open or read but returns the image all the same, so a caller that goes on to
// look at pixels must assert the size first.
std::unique_ptr<CDibImage> load_bitmap(const std::string& name) {
  auto image = std::make_unique<CDibImage>();
  std::ifstream file(kHome + "bitmaps/" + name, std::ios::binary);
  EXPECT_TRUE(file) << name;
  EXPECT_EQ(image->Read(file), 1) << name;
  return image;
}

// A row holds indexes into the picture's own colour table, and this gives the colour behind one.
// It checks no bounds.
RgbQuad pixel(const CDibImage& image, int x, int y) { return image.Colors()[image.Row(y)[x]]; }

// Weighted brightness in whole numbers from 0 to 255: white gives (765 + 1530 + 255) / 10 = 255,
// pure red 76.
int luminance(RgbQuad c) { return (c.red * 3 + c.green * 6 + c.blue) / 10; }

// Joins the set's name and the cell size in two digits: "koma" and 24 give "koma24.bmp".
std::string piece_sheet_name(const PieceSet& set, int cell) {
  char name[80];
  std::snprintf(name, sizeof name, "%s%02d.bmp", set.sheet_name.c_str(), cell);
  return name;
}

// Merges the pictures in order into entries start .. start + count - 1 as the
// board view and the start menu do, and expects every pixel to keep its
// colour (no colour left without an entry). Returns the first free entry.
int merge_without_loss(const std::vector<CDibImage*>& pictures, int start, int count,
                       const std::string& what) {
  // Each call starts with a new table, so one combination of pictures cannot use up entries or
  // lend colours to the next.
  ColorTable table{};
  IdentityPalette palette;
  CreateIdentityPalette(palette, table);
  int next = start;
  for (CDibImage* picture : pictures) {
    // Colours are compared, not pixel values, because merging may give a pixel another entry
    // number while its colour stays.
    const QImage before = picture->ToQImage().convertToFormat(QImage::Format_RGB32);
    // The last argument is the number of entries already taken. If the first picture ends with 66
    // as the next free entry from a start of 16, the second is told that 50 are in use.
    next = MergeImagePalette(table, *picture, start, count, next - start);
    const QImage after = picture->ToQImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_TRUE(before == after) << what << ": a colour found no entry";
  }
  EXPECT_LE(next, start + count) << what;
  return next;
}

// A rectangle by left, top, width and height, so x + w and y + h are the first column and row
// outside it.
struct Box {
  int x, y, w, h;
};

// The configuration is read once for the whole suite and the tests share it without changing it.
// Each test asserts loaded_ first, because after a failed load the list is empty and its loops
// would pass without checking anything.
class DesignData : public testing::Test {
 protected:
  static void SetUpTestSuite() { loaded_ = LoadDesignConfig(kHome, config_); }
  static int loaded_;
  static DesignConfig config_;

  template <typename Visit>
  static void ForEachSize(Visit visit) {
    // Counts along the list so that messages can name the design. An ASSERT inside the visitor
    // ends just that visit, and the remaining sizes are still checked.
    int number = 0;
    for (const DesignRecord* d = config_.designs.get(); d; d = d->next.get(), ++number) {
      for (int n = 0; n < kDesignSizeCount; ++n) visit(*d, number, n, d->sizes[n]);
    }
  }
};
int DesignData::loaded_ = 0;
DesignConfig DesignData::config_;

TEST_F(DesignData, ConfigurationReadsWithDesignsAndPieceSets) {
  ASSERT_EQ(loaded_, 1);
  EXPECT_GE(config_.design_count, 2);
  EXPECT_GE(config_.piece_sets.size(), 2u);
  ForEachSize([](const DesignRecord& d, int number, int n, const DesignSize& s) {
    SCOPED_TRACE("design " + std::to_string(number) + " size " + std::to_string(n));
    EXPECT_FALSE(d.display_name.empty());
    if (n == 0) {
      EXPECT_EQ(s.k[3], 640);
      EXPECT_EQ(s.k[4], 480);
    } else {
      // Width must grow with every size, while the height may stay the same as in the size before.
      EXPECT_GT(s.k[3], d.sizes[n - 1].k[3]);
      EXPECT_GE(s.k[4], d.sizes[n - 1].k[4]);
    }
    // The board picture fits the smallest window it is chosen for.
    EXPECT_LE(s.k[1], s.k[3]);
    EXPECT_LE(s.k[2], s.k[4]);
  });
}

TEST_F(DesignData, BoardPicturesHoldEveryBoxOfTheirLayout) {
  ASSERT_EQ(loaded_, 1);
  ForEachSize([](const DesignRecord& d, int number, int n, const DesignSize& s) {
    SCOPED_TRACE("design " + std::to_string(number) + " size " + std::to_string(n));
    const auto& k = s.k;
    const int c = design_cell_size(n);
    auto board = load_bitmap(s.board_image);
    ASSERT_EQ(board->Width(), k[1]);
    ASSERT_EQ(board->Height(), k[2]);
    // The first box is the nine by nine grid with a margin of one piece cell on each side: with
    // cells of 24 and squares 26 wide it is 9 * 26 + 2 * 24 = 282 wide. The others come in pairs
    // that share their width and height.
    const Box boxes[] = {{k[7] - c, k[8] - c, 9 * k[5] + 2 * c, 9 * k[6] + 2 * c},
                         {k[9], k[10], 4 * c, 5 * c},       {k[11], k[12], 4 * c, 5 * c},
                         {k[15], k[16], k[19] + 4, k[20]},  {k[17], k[18], k[19] + 4, k[20]},
                         {k[21], k[22], k[25], k[26]},      {k[23], k[24], k[25], k[26]}};
    for (const Box& b : boxes) {
      EXPECT_TRUE(b.x >= 0 && b.y >= 0 && b.x + b.w <= k[1] && b.y + b.h <= k[2])
          << b.x << "," << b.y << " " << b.w << "x" << b.h;
    }
    // A square smaller than the piece cell could not hold a piece picture.
    EXPECT_GE(k[5], c);
    EXPECT_GE(k[6], c);
    // The view takes its label colours from here: the grid corner (entry 10)
    // must stand out from the mean of the squares (entry 12).
    const int block = 4 * n + 10;
    int sum = 0;
    for (int y = k[8] + 1; y <= k[8] + block; ++y) {
      for (int x = k[7] + 1; x <= k[7] + block; ++x) sum += luminance(pixel(*board, x, y));
    }
    const int mean = sum / (block * block);
    // The grid's corner pixel lies diagonally just outside the first square, which begins at k[7],
    // k[8].
    EXPECT_GT(mean - luminance(pixel(*board, k[7] - 1, k[8] - 1)), 80);
    EXPECT_GE(luminance(pixel(*board, k[7], k[8])), mean);
    // The name boxes are light, for the names written in black.
    EXPECT_GT(luminance(pixel(*board, k[21] + k[25] / 2, k[22] + k[26] / 2)), 180);
    (void)d;
  });
}

TEST_F(DesignData, ClockSheetsHoldEveryGlyphTheClocksDraw) {
  ASSERT_EQ(loaded_, 1);
  ForEachSize([](const DesignRecord&, int number, int n, const DesignSize& s) {
    SCOPED_TRACE("design " + std::to_string(number) + " size " + std::to_string(n));
    const auto& k = s.k;
    auto sheet = load_bitmap(s.clock_image);
    ASSERT_EQ(sheet->Height(), 3 * k[36]);
    // The widest row decides the width: five labels, or thirteen digit cells and the state marker,
    // or twelve hour cells. With this asserted, the boxes below stay inside the sheet.
    ASSERT_GE(sheet->Width(), std::max({5 * k[34], 13 * k[33] + k[35], 12 * k[32]}));
    // Counts the pixels in a box that differ from the key colour, so an empty glyph gives 0.
    auto inked = [&](Box b) {
      int count = 0;
      for (int y = b.y; y < b.y + b.h; ++y) {
        for (int x = b.x; x < b.x + b.w; ++x) count += pixel(*sheet, x, y) == kClockKey ? 0 : 1;
      }
      return count;
    };
    const int row = k[36];
    std::vector<std::pair<std::string, Box>> glyphs;
    for (int i = 0; i < 5; ++i) glyphs.push_back({"label " + std::to_string(i), {i * k[34], 0, k[34], row}});
    // Eleven cells in each digit row, 0 to 10, which puts the colon at cell 11.
    for (int i = 0; i <= 10; ++i) {
      glyphs.push_back({"digit " + std::to_string(i), {i * k[33], row, k[33], row}});
      glyphs.push_back({"hour digit " + std::to_string(i), {i * k[32], 2 * row, k[32], row}});
    }
    glyphs.push_back({"colon", {11 * k[33], row, k[33] / 2, row}});
    glyphs.push_back({"hour colon", {11 * k[32], 2 * row, k[32] / 2, row}});
    glyphs.push_back({"extra-minute mark", {12 * k[33], row, k[31], row}});
    glyphs.push_back({"state marker", {13 * k[33], row, k[35], row}});
    // The threshold is low because the same check also covers the colons, which have few pixels.
    for (const auto& [name, box] : glyphs) EXPECT_GT(inked(box), 2) << name;
    EXPECT_EQ(pixel(*sheet, 0, sheet->Height() - 1), kClockKey);
  });
}

TEST_F(DesignData, PieceSheetsHoldEveryKindInBothRows) {
  ASSERT_EQ(loaded_, 1);
  for (const PieceSet& set : config_.piece_sets) {
    for (int n = 0; n < kDesignSizeCount; ++n) {
      const int c = design_cell_size(n);
      SCOPED_TRACE(piece_sheet_name(set, c));
      auto sheet = load_bitmap(piece_sheet_name(set, c));
      // Sixteen columns, with the kind as column number and column 0 as the scratch cell, in two
      // rows.
      ASSERT_EQ(sheet->Width(), 16 * c);
      ASSERT_EQ(sheet->Height(), 2 * c);
      for (int row = 0; row < 2; ++row) {
        EXPECT_EQ(pixel(*sheet, c / 2, row * c + c / 2), kPieceKey) << "the scratch cell";
        for (int kind = 1; kind <= 15; ++kind) {
          const int x0 = kind * c, y0 = row * c;
          EXPECT_NE(pixel(*sheet, x0 + c / 2, y0 + c / 2), kPieceKey) << "kind " << kind;
          // The pentagon's point leaves the cell's corners on the pointed side.
          const int corner_y = row == 0 ? y0 : y0 + c - 1;
          EXPECT_EQ(pixel(*sheet, x0, corner_y), kPieceKey) << "kind " << kind;
          int black = 0, red = 0;
          for (int y = y0; y < y0 + c; ++y) {
            for (int x = x0; x < x0 + c; ++x) {
              RgbQuad p = pixel(*sheet, x, y);
              black += p.red + p.green + p.blue < 60 ? 1 : 0;
              red += p.red > 140 && p.green < 70 && p.blue < 70 ? 1 : 0;
            }
          }
          // Kinds 9 to 15 are promoted except 13, which is the blank piece and must show neither
          // black nor red.
          const bool promoted = kind >= 9 && kind != 13;
          if (kind == 13) {
            EXPECT_EQ(black + red, 0) << "the blank piece";
          } else if (promoted) {
            // The least amount of ink grows with the cell: more than 6 pixels at 24, more than 16
            // at 64.
            EXPECT_GT(red, c / 4) << "kind " << kind << " is written in red";
          } else {
            EXPECT_GT(black, c / 4) << "kind " << kind << " is written in black";
            EXPECT_EQ(red, 0) << "kind " << kind;
          }
        }
      }
    }
  }
}

TEST_F(DesignData, TheFourPicturesOfABoardMergeIntoEntries16To239) {
  ASSERT_EQ(loaded_, 1);
  ForEachSize([](const DesignRecord& d, int number, int n, const DesignSize& s) {
    for (const PieceSet& set : config_.piece_sets) {
      const std::string what = "design " + std::to_string(number) + " size " + std::to_string(n) +
                               " with " + set.sheet_name;
      // The pictures are loaded again for every combination because merging changes them. Their
      // order below matters too, since the earlier ones take their entries first.
      auto pieces = load_bitmap(piece_sheet_name(set, design_cell_size(n)));
      auto board = load_bitmap(s.board_image);
      auto background = load_bitmap(d.background_image);
      auto clock = load_bitmap(s.clock_image);
      merge_without_loss({pieces.get(), board.get(), background.get(), clock.get()}, 16, 224, what);
    }
  });
}

TEST_F(DesignData, StartMenuPanelsMergeIntoEntries118To245) {
  ASSERT_EQ(loaded_, 1);
  int number = 0;
  for (const DesignRecord* d = config_.designs.get(); d; d = d->next.get(), ++number) {
    SCOPED_TRACE("design " + std::to_string(number));
    // The configuration gives just the stem of the panel's name; the digit and the extension are
    // added here.
    auto normal = load_bitmap(d->menu_image + "0.bmp");
    auto highlighted = load_bitmap(d->menu_image + "3.bmp");
    ASSERT_EQ(normal->Width(), d->menu_width);
    ASSERT_EQ(normal->Height(), d->menu_height);
    ASSERT_EQ(highlighted->Width(), d->menu_width);
    ASSERT_EQ(highlighted->Height(), d->menu_height);
    merge_without_loss({normal.get(), highlighted.get()}, 118, 128, "menu");
    // The buttons that act look different when highlighted; 1-8 never do.
    for (int i = 0; i < kMenuItemCount; ++i) {
      const MenuItemRect& r = d->menu_items[i];
      // Right and bottom are the first column and row outside the button, so they may equal the
      // panel's size. A failure here ends the whole test before the loops could read outside the
      // pictures.
      ASSERT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= d->menu_width && r.bottom <= d->menu_height)
          << "button " << i;
      int differing = 0;
      for (int y = r.top; y < r.bottom; ++y) {
        for (int x = r.left; x < r.right; ++x) {
          // Both pictures have been merged by now, but pixel looks up colours, so differing entry
          // numbers do not count.
          differing += pixel(*normal, x, y) == pixel(*highlighted, x, y) ? 0 : 1;
        }
      }
      if (i >= 1 && i <= 8) EXPECT_EQ(differing, 0) << "button " << i;
      else EXPECT_GT(differing, 50) << "button " << i;
    }
  }
}

TEST_F(DesignData, CertificationGridsToolbarAndIcon) {
  for (const char* name : {"nintei0.bmp", "nintei1.bmp"}) {
    auto grid = load_bitmap(name);
    EXPECT_EQ(grid->Width(), 360);
    EXPECT_EQ(grid->Height(), 360);
    merge_without_loss({grid.get()}, 16, 224, name);
  }
  QImage toolbar(QString::fromStdString(kHome + "bitmaps/toolbar.png"));
  // Thirteen button pictures of 24 by 24 side by side, 312 pixels in all.
  EXPECT_EQ(toolbar.width(), 13 * 24);
  EXPECT_EQ(toolbar.height(), 24);
  QImage icon(QString::fromStdString(kHome + "bitmaps/korvane2.png"));
  // Needed before the comparison below, as an icon that failed to load is 0 by 0 and would pass
  // for square.
  EXPECT_FALSE(icon.isNull());
  EXPECT_EQ(icon.width(), icon.height());
}

}  // namespace
