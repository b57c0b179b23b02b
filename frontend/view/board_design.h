// A small board design made in code, for board_bench and the tests of the
// board view: one design with six size variants and one piece set, whose
// pictures are plain coloured blocks written as 8-bit bitmap files below an
// install folder. Every piece cell and clock glyph has a colour of its own,
// so a test can tell from a pixel which picture part was drawn there.
//
// Layout of size n (cell c = 24 + 8n, square s = c + 6): the squares start at
// (5c + 16 + c, c + 8); hand box 1, clock B and name B stand left of the
// board, hand box 0, clock A and name A right of it; grid lines are the
// squares' last column and row (and the line just left of and above them).
#pragma once

#include <string>

#include "frontend/data/design_config.h"
#include "frontend/images/dib_image.h"

namespace board_design {

inline constexpr char kPieceSheetName[] = "koma";
inline constexpr RgbQuad rgb(int r, int g, int b) {
  return RgbQuad{static_cast<uint8_t>(b), static_cast<uint8_t>(g), static_cast<uint8_t>(r), 0};
}
inline constexpr RgbQuad kWood = rgb(210, 170, 100);
inline constexpr RgbQuad kGrid = rgb(60, 40, 20);
inline constexpr RgbQuad kFrame = rgb(170, 120, 60);
inline constexpr RgbQuad kHandBox = rgb(220, 190, 140);
inline constexpr RgbQuad kClockBack = rgb(240, 240, 220);
inline constexpr RgbQuad kNameBack = rgb(250, 250, 240);

// The colour of piece kind 1-15 in sheet row 0 (up) or 1 (down).
RgbQuad PieceColor(int kind, int row);
// The colour of clock glyph n of sheet row 0-2.
RgbQuad GlyphColor(int row, int glyph);
// The layout numbers k0..k36 of size variant n.
DesignSize Size(int n);
// Fills `config` with the design and the piece set and writes the pictures
// below install_folder + "bitmaps/" (install_folder ends with '/').
void Write(const std::string& install_folder, DesignConfig& config);
// An 8-bit Windows bitmap file of the image.
std::string BitmapFile(const CDibImage& image);

}  // namespace board_design
