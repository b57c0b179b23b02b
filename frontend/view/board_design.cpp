// The code-made board design: its layout, pictures and bitmap files.
#include "frontend/view/board_design.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>

namespace board_design {
namespace {

// Builds a complete set of test pictures in memory and saves them as bitmap files that match a
// computed layout. The entry point computes the layout numbers of each size first, and the drawing
// helpers read those same numbers, so pictures and layout agree. One image object is reused: each
// helper creates it anew at its own size and paints it, and it is serialised to disk before the
// next helper runs. The finished design is handed to the caller's configuration only after the
// files are written.
constexpr RgbQuad kPieceKey = rgb(136, 255, 8);
constexpr RgbQuad kClockKey = rgb(192, 192, 192);
constexpr RgbQuad kBlack = rgb(0, 0, 0);
constexpr RgbQuad kBackDark = rgb(30, 60, 30);
constexpr RgbQuad kBackLight = rgb(40, 80, 40);

// Paints with colours; the image's table is filled as colours are used.
class Painter {
 public:
  // Keeps a reference, so the image must outlive the painter. Each painter numbers its colours
  // from 0, so use one painter per picture.
  explicit Painter(CDibImage& image) : image_(image) {}
  void Fill(int x, int y, int width, int height, RgbQuad color) {
    image_.FillRect(x, y, width, height, Index(color));
  }

 private:
  int Index(RgbQuad color) {
    // The map's size is read before the insertion, so the first colour gets index 0, the next new
    // one 1, and a repeated colour keeps its index. Nothing checks the count; an 8-bit picture has
    // room for 256 colours, and the sheets here use at most 32.
    auto [it, added] = indexes_.try_emplace(PackedColor(color), static_cast<int>(indexes_.size()));
    if (added) image_.Colors()[it->second] = color;
    return it->second;
  }
  static uint32_t PackedColor(RgbQuad c) { return c.red << 16 | c.green << 8 | c.blue; }
  CDibImage& image_;
  std::map<uint32_t, int> indexes_;
};

void put(std::string& out, uint32_t value, int bytes) {
  // Little-endian: 0x0428 in two bytes becomes 28 04. Past the fourth byte it writes zeros,
  // because shifting a 32-bit value by 32 or more is undefined.
  for (int i = 0; i < bytes; ++i) out += static_cast<char>(i < 4 ? (value >> (8 * i)) & 0xFF : 0);
}

void write_file(const std::string& path, const std::string& bytes) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  // Binary mode keeps Windows from expanding pixel bytes of value 10 into line ends.
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string board_name(int n) { return "fx_board" + std::to_string(n) + ".bmp"; }
std::string clock_name(int n) { return "fx_clock" + std::to_string(n) + ".bmp"; }

void make_board(CDibImage& image, const DesignSize& size) {
  const auto& k = size.k;
  image.Create(k[1], k[2]);
  Painter p(image);
  p.Fill(0, 0, k[1], k[2], kFrame);
  // The grid goes down as one solid block, and the squares painted over it, one pixel short each
  // way, leave the lines visible. With 30-pixel squares starting at x = 160, the block covers 159
  // to 429 and the first square 160 to 188.
  p.Fill(k[7] - 1, k[8] - 1, 9 * k[5] + 1, 9 * k[6] + 1, kGrid);
  for (int row = 0; row < 9; ++row) {
    for (int column = 0; column < 9; ++column) {
      p.Fill(k[7] + column * k[5], k[8] + row * k[6], k[5] - 1, k[6] - 1, kWood);
    }
  }
  // Undoes the square = cell + 6 step of Size; change both together.
  const int c = k[5] - 6;  // the cell of this size
  p.Fill(k[9], k[10], 4 * c, 5 * c, kHandBox);
  p.Fill(k[11], k[12], 4 * c, 5 * c, kHandBox);
  // The 4 added here restores what Size takes off k[19], so the clock background is as wide as the
  // name box.
  p.Fill(k[15], k[16], k[19] + 4, k[20], kClockBack);
  p.Fill(k[17], k[18], k[19] + 4, k[20], kClockBack);
  p.Fill(k[21], k[22], k[25], k[26], kNameBack);
  p.Fill(k[23], k[24], k[25], k[26], kNameBack);
}

void make_pieces(CDibImage& image, int c) {
  image.Create(16 * c, 2 * c);
  Painter p(image);
  p.Fill(0, 0, 16 * c, 2 * c, kPieceKey);
  for (int row = 0; row < 2; ++row) {
    // Column 0 stays in the key colour, so a kind's number is also its column.
    for (int kind = 1; kind <= 15; ++kind) {
      p.Fill(kind * c + 1, row * c + 1, c - 2, c - 2, kBlack);
      p.Fill(kind * c + 2, row * c + 2, c - 4, c - 4, PieceColor(kind, row));
    }
  }
}

void make_clock(CDibImage& image, const DesignSize& size) {
  const auto& k = size.k;
  const int h = k[36];
  // The rows have glyphs of different widths, so the widest row sets the sheet's width: for a
  // 24-pixel cell, max(120, 112, 144) = 144.
  image.Create(std::max({5 * k[34], 14 * k[33], 12 * k[32]}), 3 * h);
  Painter p(image);
  p.Fill(0, 0, image.Width(), image.Height(), kClockKey);
  for (int n = 0; n < 5; ++n) p.Fill(n * k[34], 0, k[34], h, GlyphColor(0, n));
  for (int g = 0; g < 14; ++g) p.Fill(g * k[33], h, k[33], h, GlyphColor(1, g));
  for (int g = 0; g < 12; ++g) p.Fill(g * k[32], 2 * h, k[32], h, GlyphColor(2, g));
}

void make_background(CDibImage& image) {
  image.Create(16, 16);
  Painter p(image);
  p.Fill(0, 0, 16, 16, kBackDark);
  p.Fill(0, 0, 8, 8, kBackLight);
  p.Fill(8, 8, 8, 8, kBackLight);
}

}  // namespace


// Stays within a byte: kind 15 in row 1 gives red 235 and green 200.
RgbQuad PieceColor(int kind, int row) { return rgb(10 + 15 * kind, 100 + 100 * row, 200); }

RgbQuad GlyphColor(int row, int glyph) { return rgb(40 + 12 * glyph, 20 + 70 * row, 90); }

DesignSize Size(int n) {
  const int c = design_cell_size(n);
  const int s = c + 6;
  const int side_width = 5 * c;
  DesignSize size;
  size.board_image = board_name(n);
  size.clock_image = clock_name(n);
  auto& k = size.k;
  k[5] = k[6] = s;
  k[7] = side_width + 16 + c;
  k[8] = c + 8;
  // For a 24-pixel cell: square 30, board from x = 160, right column from 160 + 270 + 32 = 462,
  // image 590 by 334.
  const int right_x = k[7] + 9 * s + c + 8;
  k[1] = right_x + side_width + 8;
  k[2] = k[8] + 9 * s + c + 8;
  k[3] = k[1];
  k[4] = k[2];
  k[36] = c / 2;
  k[19] = side_width - 4;
  k[20] = 3 * k[36] + 8;
  k[25] = side_width;
  k[26] = c / 2 + 8;
  // Box 0, clock A and name A to the right; box 1, clock B and name B to the left.
  k[9] = right_x;
  k[10] = k[8] + 9 * s - 5 * c;
  k[11] = 8;
  k[12] = k[8];
  k[15] = right_x;
  k[16] = k[8];
  k[21] = right_x;
  k[22] = k[8] + k[20] + 4;
  // The left column is stacked from the board's bottom edge upwards, so the clock must be placed
  // before the name box above it, which reads k[18].
  k[17] = 8;
  k[18] = k[8] + 9 * s - k[20];
  k[23] = 8;
  k[24] = k[18] - 4 - k[26];
  k[27] = k[1] + 4;
  k[28] = 0;
  k[29] = 160;
  k[30] = k[2];
  k[31] = c / 4;
  k[32] = c / 2;
  k[33] = c / 3;
  k[34] = c;
  k[35] = c / 4;
  return size;
}

void Write(const std::string& install_folder, DesignConfig& config) {
  const std::string folder = install_folder + "bitmaps/";
  auto design = std::make_unique<DesignRecord>();
  design->display_name = "fixture";
  design->background_image = "fx_back.bmp";
  CDibImage image;
  make_background(image);
  write_file(folder + design->background_image, BitmapFile(image));
  for (int n = 0; n < kDesignSizeCount; ++n) {
    design->sizes[n] = Size(n);
    make_board(image, design->sizes[n]);
    write_file(folder + board_name(n), BitmapFile(image));
    make_clock(image, design->sizes[n]);
    write_file(folder + clock_name(n), BitmapFile(image));
    const int c = design_cell_size(n);
    make_pieces(image, c);
    write_file(folder + kPieceSheetName + std::to_string(c) + ".bmp", BitmapFile(image));
  }
  // Ownership moves to the configuration here, so design must not be used afterwards.
  config.designs = std::move(design);
  config.design_count = 1;
  config.piece_sets = {{kPieceSheetName, "fixture pieces"}};
}

std::string BitmapFile(const CDibImage& image) {
  // File header, info header and 256 colour entries of 4 bytes: pixels start at byte 1078. The
  // image's table must therefore hold exactly 256 entries.
  const uint32_t offset = 14 + 40 + 1024;
  const uint32_t pixels = static_cast<uint32_t>(image.Stride()) * image.Height();
  std::string out = "BM";
  put(out, offset + pixels, 4);
  put(out, 0, 4);
  put(out, offset, 4);
  put(out, 40, 4);
  put(out, static_cast<uint32_t>(image.Width()), 4);
  // A positive height declares the rows bottom-up, the order in which the image's bits are copied
  // below.
  put(out, static_cast<uint32_t>(image.Height()), 4);
  put(out, 1, 2);
  put(out, 8, 2);
  // Six zero fields, from compression to important colours; zero colours used means the full
  // 256-entry table.
  put(out, 0, 4 * 6);
  for (const RgbQuad& c : image.Colors()) {
    out += static_cast<char>(c.blue);
    out += static_cast<char>(c.green);
    out += static_cast<char>(c.red);
    out += '\0';
  }
  out.append(reinterpret_cast<const char*>(image.Bits()), pixels);
  return out;
}

}  // namespace board_design
