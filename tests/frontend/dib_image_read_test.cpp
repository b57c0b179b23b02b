/*
 * Builds bitmap files byte by byte from a recipe and feeds them to CDibImage::Read through a
 * string stream. Each test changes a few recipe fields from a good 8-bit file, then checks the
 * decoded pixels and colours or, for a refusal, that the earlier image is still there. Pixel
 * values are computed from their position, so a flipped or shifted row is noticed. The last test
 * writes real files and goes through Load, which adds a message for the step that failed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "frontend/images/dib_image.h"
#include "platform/fake_message_boxes.h"

namespace {

// What goes into a test bitmap file; the defaults make a good 8-bit file.
struct BitmapRecipe {
  // 12 selects the core layout, with 16-bit sizes and three-byte colours. Other values use the
  // 40-byte layout, zero-filled or cut to this length.
  uint32_t header_size = 40;
  int32_t width = 13;
  int32_t height = 3;
  uint16_t planes = 1;
  uint16_t bits = 8;
  uint32_t compression = 0;
  // 0 stands for the full table of 256, as in the bitmap format.
  uint32_t colors_used = 0;
  int64_t pixel_offset = -1;      // -1: right after the colour table
  size_t cut_to = SIZE_MAX;       // truncate the file
  char magic[2] = {'B', 'M'};
};

void put(std::string& out, uint32_t v, int bytes) {
  // Writes the low byte first. Beyond four bytes it writes zeros, since shifting a 32-bit value by
  // 32 or more is undefined; this lets one call fill a 12-byte gap.
  for (int i = 0; i < bytes; ++i) out += static_cast<char>(i < 4 ? v >> (8 * i) : 0);
}

// Pixel (x, y) of the top-down picture is y * 20 + x + 1; colour i is (i, 2i, 3i).
std::string bitmap_file(const BitmapRecipe& s) {
  const bool core = s.header_size == 12;
  // The table is held to 256 entries even if the header declares more, so the 300-colour case
  // fails on its declared count and not for want of data.
  const int colors = s.colors_used ? static_cast<int>(std::min<uint32_t>(s.colors_used, 256)) : 256;
  const size_t entry = core ? 3 : 4;
  // For the default recipe this is 14 + 40 + 1024 = 1078.
  const int64_t offset =
      s.pixel_offset >= 0 ? s.pixel_offset : 14 + s.header_size + colors * static_cast<int64_t>(entry);
  // Rows are padded to a multiple of four bytes: 13 gives 16. The absolute value keeps rows in the
  // file when a recipe has a negative width.
  const int stride = (std::abs(s.width) + 3) & ~3;
  std::string out;
  out += s.magic[0];
  out += s.magic[1];
  put(out, static_cast<uint32_t>(offset + int64_t{stride} * std::abs(s.height)), 4);
  put(out, 0, 4);
  put(out, static_cast<uint32_t>(offset), 4);
  put(out, s.header_size, 4);
  if (core) {
    put(out, static_cast<uint32_t>(s.width), 2);
    put(out, static_cast<uint32_t>(s.height), 2);
    put(out, s.planes, 2);
    put(out, s.bits, 2);
  } else {
    put(out, static_cast<uint32_t>(s.width), 4);
    put(out, static_cast<uint32_t>(s.height), 4);
    put(out, s.planes, 2);
    put(out, s.bits, 2);
    put(out, s.compression, 4);
    put(out, 0, 4 * 3);
    put(out, s.colors_used, 4);
    put(out, 0, 4);
    // A 124-byte header gets 84 zero bytes after the 40 written, while a declared size of 20 cuts
    // the header short.
    out.resize(14 + s.header_size, '\0');
  }
  for (int i = 0; i < colors; ++i) {
    out += static_cast<char>(3 * i);  // blue
    out += static_cast<char>(2 * i);  // green
    out += static_cast<char>(i);      // red
    if (!core) out += '\0';
  }
  // Pads or cuts the file to where the pixels begin. An offset of 20 thus removes the table and
  // part of the header, and one of 1 << 20 leaves a long run of zeros.
  out.resize(static_cast<size_t>(std::max<int64_t>(offset, 0)), '\0');
  // Bottom row first; a file that claims a huge height still holds a few rows.
  for (int row = std::min(std::abs(s.height), 64) - 1; row >= 0; --row) {
    // The comparison uses the signed width, so padding, and whole rows of a negative width, become
    // zeros.
    for (int x = 0; x < stride; ++x) out += static_cast<char>(x < s.width ? row * 20 + x + 1 : 0);
  }
  if (s.cut_to < out.size()) out.resize(s.cut_to);
  return out;
}

int read(CDibImage& image, const std::string& bytes) {
  std::istringstream in(bytes);
  return image.Read(in);
}

TEST(CDibImageRead, ReadsAnEightBitFileTopRowFirstWithItsColours) {
  CDibImage image;
  ASSERT_EQ(read(image, bitmap_file({})), 1);
  EXPECT_EQ(image.Width(), 13);
  EXPECT_EQ(image.Height(), 3);
  EXPECT_EQ(image.Stride(), 16);
  EXPECT_EQ(image.Info()->header.size, 40u);
  EXPECT_EQ(image.Row(0)[0], 1);
  // The file holds this row first, so 53 here and 1 in row 0 show that the rows were turned over.
  EXPECT_EQ(image.Row(2)[12], 2 * 20 + 13);
  // RgbQuad lists blue, green, red, the same order as in the file.
  EXPECT_EQ(image.Colors()[50], (RgbQuad{150, 100, 50, 0}));
}

TEST(CDibImageRead, ReadsCoreHeadersLargerHeadersAndShortColourTables) {
  struct Case {
    const char* what;
    BitmapRecipe recipe;
  };
  BitmapRecipe core;
  core.header_size = 12;
  BitmapRecipe v5;
  v5.header_size = 124;
  BitmapRecipe sixteen_colours;
  sixteen_colours.colors_used = 16;
  // Index 10 exists in the shortest table too, so the same checks serve all three files.
  for (const Case& c : {Case{"core", core}, Case{"V5", v5}, Case{"16 colours", sixteen_colours}}) {
    CDibImage image;
    ASSERT_EQ(read(image, bitmap_file(c.recipe)), 1) << c.what;
    EXPECT_EQ(image.Row(1)[3], 1 * 20 + 4) << c.what;
    EXPECT_EQ(image.Colors()[10], (RgbQuad{30, 20, 10, 0})) << c.what;
  }
  CDibImage image;
  read(image, bitmap_file(sixteen_colours));
  EXPECT_EQ(image.Colors()[16], (RgbQuad{})) << "entries past the declared ones are empty";
}

TEST(CDibImageRead, ReadsFromTheStreamsPosition) {
  // The pixel offset in the file counts from its "BM", not from the start of the stream; here the
  // pixels begin at 5 + 1078.
  std::istringstream in("junk!" + bitmap_file({}));
  in.seekg(5);
  CDibImage image;
  ASSERT_EQ(image.Read(in), 1);
  EXPECT_EQ(image.Row(0)[1], 2);
}

TEST(CDibImageRead, RefusesMalformedFilesAndKeepsTheImage) {
  std::vector<std::pair<const char*, BitmapRecipe>> cases;
  auto add = [&](const char* what, auto change) {
    BitmapRecipe recipe;
    change(recipe);
    cases.push_back({what, recipe});
  };
  add("not BM", [](BitmapRecipe& s) { s.magic[0] = 'M'; });
  add("header size 20", [](BitmapRecipe& s) { s.header_size = 20; });
  add("4 bits", [](BitmapRecipe& s) { s.bits = 4; });
  add("24 bits", [](BitmapRecipe& s) { s.bits = 24; });
  add("two planes", [](BitmapRecipe& s) { s.planes = 2; });
  add("run-length compressed", [](BitmapRecipe& s) { s.compression = 1; });
  add("width 0", [](BitmapRecipe& s) { s.width = 0; });
  add("negative width", [](BitmapRecipe& s) { s.width = -4; });
  add("height 0", [](BitmapRecipe& s) { s.height = 0; });
  add("top-down rows", [](BitmapRecipe& s) { s.height = -3; });
  add("300 colours", [](BitmapRecipe& s) { s.colors_used = 300; });
  // 16 bytes a row times this height is about 34 GB, which overflows 32-bit arithmetic; the size
  // has to be refused before it is used.
  add("huge height", [](BitmapRecipe& s) { s.height = 0x7fffffff; });
  add("pixels past the end", [](BitmapRecipe& s) {
    s.pixel_offset = 1 << 20;
    // 1126 bytes, the length of a good file, so only the pixel offset is at fault.
    s.cut_to = 14 + 40 + 1024 + 16 * 3;
  });
  add("pixels inside the header", [](BitmapRecipe& s) { s.pixel_offset = 20; });
  // The missing byte is row padding, not a pixel, and the file is still refused.
  add("last row cut", [](BitmapRecipe& s) { s.cut_to = 14 + 40 + 1024 + 16 * 3 - 1; });
  add("colour table cut", [](BitmapRecipe& s) { s.cut_to = 14 + 40 + 500; });
  add("header cut", [](BitmapRecipe& s) { s.cut_to = 30; });
  add("file header only", [](BitmapRecipe& s) { s.cut_to = 14; });
  add("core header cut", [](BitmapRecipe& s) {
    s.header_size = 12;
    s.cut_to = 20;
  });
  for (const auto& [what, recipe] : cases) {
    CDibImage image;
    // A new image is 16 by 16. The mark and the width together show that a refusal replaced
    // neither pixels nor dimensions.
    image.Row(0)[0] = 42;
    EXPECT_EQ(read(image, bitmap_file(recipe)), 0) << what;
    EXPECT_EQ(image.Width(), 16) << what;
    EXPECT_EQ(image.Row(0)[0], 42) << what;
  }
}

TEST(CDibImageLoad, SaysWhichStepFailed) {
  FakeMessageBoxes boxes;
  // The process number keeps test processes running at the same time out of each other's
  // directory.
  auto dir = std::filesystem::temp_directory_path() / ("korvane2-dib-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  BitmapRecipe bad;
  bad.bits = 4;
  // The temporary stream closes at the end of the statement, so the data is written out before
  // Load opens the file.
  std::ofstream(dir / "good.bmp", std::ios::binary) << bitmap_file({});
  std::ofstream(dir / "bad.bmp", std::ios::binary) << bitmap_file(bad);

  CDibImage image;
  EXPECT_EQ(image.Load((dir / "good.bmp").string()), 1);
  EXPECT_EQ(image.Width(), 13);
  EXPECT_EQ(image.Load((dir / "missing.bmp").string()), 0);
  EXPECT_EQ(image.Load((dir / "bad.bmp").string()), 0);
  auto shown = boxes.Boxes();
  // Three loads but two messages: the good file shows none.
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].request.text, "Failed to open file");
  EXPECT_EQ(shown[1].request.text, "Failed to load file");
  EXPECT_EQ(image.Width(), 13);
  std::filesystem::remove_all(dir);
}

}  // namespace
