/*
 * Checks how pictures with their own colours come to share one colour table. The table first gets
 * its fixed colours at both ends; a merge then puts a picture's missing colours into a middle
 * range and rewrites its pixels to table entries. The returned first free entry gives the used
 * count for the next merge, so merges on one table depend on their order.
 */
#include "frontend/images/palette_tools.h"

#include <gtest/gtest.h>

namespace {

// RgbQuad is initialised blue first, so the arguments are turned round here.
constexpr RgbQuad rgb(uint8_t r, uint8_t g, uint8_t b) { return {b, g, r, 0}; }

ColorTable identity_table() {
  ColorTable table{};
  IdentityPalette palette;
  EXPECT_NE(CreateIdentityPalette(palette, table), 0);
  return table;
}

// A picture of `width` x 2 whose colour entry i + 1 is colors[i]; the bottom
// row uses `bottom` (entry numbers), the top row `top`.
struct Picture {
  CDibImage image;
  // `bottom` must be at least as long as `top`, which alone sets the width.
  Picture(std::initializer_list<RgbQuad> colors, std::vector<uint8_t> top,
          std::vector<uint8_t> bottom) {
    image.Create(static_cast<int>(top.size()), 2);
    int i = 1;
    for (RgbQuad c : colors) image.Colors()[i++] = c;
    for (size_t x = 0; x < top.size(); ++x) {
      image.Row(0)[x] = top[x];
      image.Row(1)[x] = bottom[x];
    }
  }
  std::vector<uint8_t> TopRow() const { return {image.Row(0), image.Row(0) + image.Width()}; }
  std::vector<uint8_t> BottomRow() const { return {image.Row(1), image.Row(1) + image.Width()}; }
};

const RgbQuad kWhite = rgb(255, 255, 255);
const RgbQuad kSilver = rgb(192, 192, 192);
const RgbQuad kBrown = rgb(120, 80, 40);
const RgbQuad kWood = rgb(220, 180, 120);
const RgbQuad kMoss = rgb(60, 90, 30);

TEST(IdentityPalette, PutsTheSixteenFixedColoursAtBothEnds) {
  ColorTable table{};
  table[100] = kBrown;
  IdentityPalette palette;
  ASSERT_EQ(CreateIdentityPalette(palette, table), 1);
  EXPECT_EQ(table[0], rgb(0, 0, 0));
  EXPECT_EQ(table[1], rgb(128, 0, 0));
  EXPECT_EQ(table[7], kSilver);
  EXPECT_EQ(table[248], rgb(128, 128, 128));
  EXPECT_EQ(table[252], rgb(0, 0, 255));
  EXPECT_EQ(table[255], kWhite);
  EXPECT_EQ(table[100], kBrown);  // the middle is the windows' own
  EXPECT_EQ(palette.entries, table);
}

TEST(MergeImagePalette, MapsFixedColoursAddsNewOnesInPixelOrderAndReusesEarlierOnes) {
  ColorTable table = identity_table();
  // Entry 3 (wood) occurs only in the top row; bottom rows are met first.
  Picture board({kWhite, kBrown, kWood, kSilver}, {3, 1, 2, 0}, {2, 4, 2, 1});
  // Bottom row 2, 4, 2, 1: brown is new and takes 16, silver is fixed at 7, brown is found again
  // at 16, white is 255. The top row then adds wood at 17, leaving 18 free.
  EXPECT_EQ(MergeImagePalette(table, board.image, 16, 224, 0), 18);
  EXPECT_EQ(table[16], kBrown);
  EXPECT_EQ(table[17], kWood);
  EXPECT_EQ(board.BottomRow(), (std::vector<uint8_t>{16, 7, 16, 255}));
  EXPECT_EQ(board.TopRow(), (std::vector<uint8_t>{17, 255, 16, 0}));
  EXPECT_EQ(board.image.Colors(), table);

  Picture pieces({kMoss, kWood}, {1, 2}, {2, 2});
  // Entries 16 and 17 count as used, so wood is found at 17 and moss takes 18.
  EXPECT_EQ(MergeImagePalette(table, pieces.image, 16, 224, 18 - 16), 19);
  EXPECT_EQ(table[18], kMoss);
  EXPECT_EQ(pieces.TopRow(), (std::vector<uint8_t>{18, 17}));
}

TEST(MergeImagePalette, AFullRangeMapsTheRestToBlack) {
  ColorTable table = identity_table();
  Picture picture({kBrown, kWood, kMoss}, {1, 2, 3}, {1, 1, 1});
  // The range is 118 and 119 with one entry already used: brown takes 119 and nothing is left for
  // wood and moss.
  EXPECT_EQ(MergeImagePalette(table, picture.image, 118, 2, 1), 120);
  EXPECT_EQ(table[119], kBrown);
  EXPECT_EQ(picture.TopRow(), (std::vector<uint8_t>{119, 0, 0}));
}

TEST(MergeImagePaletteFresh, TakesTheRangeAsEmpty) {
  ColorTable table = identity_table();
  table[16] = kWood;
  Picture picture({kMoss, kWood, kWhite}, {2, 3}, {1, 2});
  MergeImagePaletteFresh(table, picture.image, 16, 224);
  EXPECT_EQ(table[16], kMoss);  // overwritten, not searched
  EXPECT_EQ(table[17], kWood);
  EXPECT_EQ(picture.TopRow(), (std::vector<uint8_t>{17, 255}));
}

}  // namespace
