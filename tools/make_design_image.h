// From painted pictures to the program's 8-bit bitmaps: a deterministic
// median-cut quantiser that keeps named colours exact (the transparency keys,
// and the sixteen fixed colours of the shared table, which cost no entry),
// and the writer of 8-bit Windows bitmap files as CDibImage::Read takes them.
#pragma once

#include <QImage>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace design_image {

// An 8-bit picture: top row first, one palette index per pixel.
struct Indexed {
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;
  std::vector<QRgb> palette;  // at most 256 entries, opaque RGB
};

// The sixteen colours that entries 0-7 and 248-255 of every shared table hold.
bool is_fixed_colour(QRgb colour);

struct QuantiseOptions {
  int budget = 0;             // colours outside the fixed sixteen, exact ones included
  std::vector<QRgb> exact;    // kept as they are (transparency keys)
  bool dither = false;        // ordered dithering, for gradients
};

// Quantises pictures together to one palette (they then share their colours).
// Pixels equal to a fixed or exact colour keep it; all others take the
// nearest of at most budget - (exact colours present) median-cut colours,
// none of which equals an exact colour. Alpha is ignored.
std::vector<Indexed> quantise(const std::vector<QImage>& images, const QuantiseOptions& options);

// The colours of a picture that would take entries of the shared table.
std::set<QRgb> table_colours(const Indexed& picture);

// The bytes of an 8-bit bottom-up Windows bitmap with a 40-byte header and
// 256 colour entries.
std::string bitmap_bytes(const Indexed& picture);

// A PNG file's bytes.
std::string png_bytes(const QImage& image);

}  // namespace design_image
