/*
 * Manages the pixel memory of 8-bit images and does the clipped copying, tiling and filling on
 * them. Create and Attach set up the header, colour table and pixels, and an ownership flag
 * records whether the pixels are the image's to free. The drawing operations return at once on an
 * empty image, clip their rectangle in 64-bit arithmetic, and only then touch rows through Row,
 * which hides the bottom-up storage. The two copies share one clipping routine and differ only in
 * how a row is written, while tiling and filling clip against the destination alone.
 */
#include "frontend/images/dib_image.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

// Adding 3 and clearing the low two bits rounds up: 5 becomes 8, and 8 stays 8. The 64-bit type
// keeps the sum from overflowing for widths near the int limit.
int64_t stride_of(int64_t width) { return (width + 3) & ~int64_t{3}; }

// A rectangle clipped to an image of `width` x `height`; empty when nothing is left.
struct Span {
  int64_t x, y, width, height;
  bool Empty() const { return width <= 0 || height <= 0; }
};

// Cutting off a negative start shortens the size by the same amount: x = -3 with width 10 becomes
// x = 0 with width 7. A rectangle wholly outside ends with a size of zero or less, so callers must
// test Empty before using it.
Span clip_to(Span r, int64_t width, int64_t height) {
  if (r.x < 0) {
    r.width += r.x;
    r.x = 0;
  }
  if (r.y < 0) {
    r.height += r.y;
    r.y = 0;
  }
  r.width = std::min(r.width, width - r.x);
  r.height = std::min(r.height, height - r.y);
  return r;
}

}  // namespace

CDibImage::CDibImage() { Create(16, 16); }

CDibImage::~CDibImage() { FreePixels(); }

void CDibImage::FreePixels() {
  // Attached pixels belong to the caller and are only forgotten here, not deleted.
  if (owns_pixels_) delete[] pixels_;
  pixels_ = nullptr;
  owns_pixels_ = false;
}

// Takes over both buffers. The old pixels are freed first, while the ownership flag still
// describes them.
void CDibImage::Replace(std::unique_ptr<BitmapInfo> info, std::unique_ptr<uint8_t[]> pixels) {
  FreePixels();
  info_ = std::move(info);
  pixels_ = pixels.release();
  owns_pixels_ = true;
}

int CDibImage::Create(int width, int height) {
  if (width <= 0 || height <= 0) return 0;
  size_t bytes = static_cast<size_t>(stride_of(width)) * static_cast<size_t>(height);
  std::unique_ptr<BitmapInfo> info(new (std::nothrow) BitmapInfo);
  std::unique_ptr<uint8_t[]> pixels(new (std::nothrow) uint8_t[bytes]());
  // When either allocation fails the old image is dropped too, so IsEmpty becomes true. The
  // constructor does not pass this result on, which is one reason the operations test IsEmpty.
  if (!info || !pixels) {
    FreePixels();
    info_.reset();
    return 0;
  }
  info->header.width = width;
  info->header.height = height;
  for (int i = 0; i < 256; ++i) {
    auto v = static_cast<uint8_t>(i);
    info->colors[i] = {v, v, v, 0};
  }
  Replace(std::move(info), std::move(pixels));
  return 1;
}

int CDibImage::Attach(const BitmapInfo& info, uint8_t* pixels) {
  auto copy = std::make_unique<BitmapInfo>();
  copy->header = info.header;
  // ColorCount can return far more than 256 when the header's colors_used is large, so the count
  // is bounded to the table. Entries beyond it stay zero.
  int count = std::clamp(ColorCount(info.header), 0, 256);
  std::copy_n(info.colors.begin(), count, copy->colors.begin());
  FreePixels();
  info_ = std::move(copy);
  // The pixels are shared, not copied: they must outlive their use here, and drawing into this
  // image writes to the caller's buffer.
  pixels_ = pixels;
  owns_pixels_ = false;
  return 1;
}

int CDibImage::ColorCount(const BitmapInfoHeader& header) {
  if (IsWinHeader(header) && header.colors_used != 0) {
    // The cap keeps the conversion to int from going negative. It does not limit the count to 256,
    // so callers must do that.
    return static_cast<int>(std::min<uint32_t>(header.colors_used, 0x7fffffff));
  }
  switch (header.bit_count) {
    case 1: return 2;
    case 4: return 16;
    case 8: return 256;
    default: return 0;
  }
}

int CDibImage::IsWinHeader(const BitmapInfoHeader& header) {
  return header.size == kCoreHeaderSize ? 0 : 1;
}

void CDibImage::ReplaceColor(int red, int green, int blue, int index) {
  if (IsEmpty()) return;
  // Matching entries are marked before any pixel changes, so several entries with the same colour
  // are all replaced and each byte needs just one lookup.
  std::array<bool, 256> marked{};
  for (int i = 0; i < 256; ++i) {
    marked[i] = Colors()[i].SameColor(static_cast<uint8_t>(red), static_cast<uint8_t>(green),
                                      static_cast<uint8_t>(blue));
  }
  const size_t bytes = static_cast<size_t>(Stride()) * Height();
  for (size_t i = 0; i < bytes; ++i) {
    if (marked[pixels_[i]]) pixels_[i] = static_cast<uint8_t>(index);
  }
}

// Clips as the copies do: the destination's negative x and y first (moving the
// source along), then the source's (moving the destination), then both far
// edges; then hands each row to `copy_row`.
template <typename CopyRow>
void CDibImage::CopyClipped(int x, int y, int width, int height, const CDibImage& source,
                            int source_x, int source_y, CopyRow copy_row) {
  if (IsEmpty() || source.IsEmpty()) return;
  int64_t dx = x, dy = y, sx = source_x, sy = source_y, w = width, h = height;
  // With x = -2, source_x = 0 and width 10, the copy starts at destination 0 and source 2 with
  // width 8.
  if (dx < 0) { sx -= dx; w += dx; dx = 0; }
  if (dy < 0) { sy -= dy; h += dy; dy = 0; }
  // A negative source start moves the destination right instead: source_x = -3 with x = 0 and
  // width 10 gives destination 3 and width 7. It can only increase dx, so the step above stays
  // valid.
  if (sx < 0) { dx -= sx; w += sx; sx = 0; }
  if (sy < 0) { dy -= sy; h += sy; sy = 0; }
  w = std::min(w, source.Width() - sx);
  h = std::min(h, source.Height() - sy);
  w = std::min(w, Width() - dx);
  h = std::min(h, Height() - dy);
  // A start beyond a far edge leaves a negative size, which must be caught before a row pointer is
  // formed or the width becomes a size_t.
  if (w <= 0 || h <= 0) return;
  for (int64_t k = 0; k < h; ++k) {
    copy_row(Row(static_cast<int>(dy + k)) + dx, source.Row(static_cast<int>(sy + k)) + sx,
             static_cast<size_t>(w));
  }
}

void CDibImage::CopyRect(int x, int y, int width, int height, const CDibImage& source,
                         int source_x, int source_y) {
  CopyClipped(x, y, width, height, source, source_x, source_y,
              [](uint8_t* to, const uint8_t* from, size_t n) { std::memmove(to, from, n); });
}

void CDibImage::CopyRectTransparent(int x, int y, int width, int height,
                                    const CDibImage& source, int source_x, int source_y) {
  CopyClipped(x, y, width, height, source, source_x, source_y,
              [](uint8_t* to, const uint8_t* from, size_t n) {
                for (size_t i = 0; i < n; ++i) {
                  if (from[i] != 0) to[i] = from[i];
                }
              });
}

void CDibImage::TileRect(int x, int y, int width, int height, const CDibImage& source) {
  if (IsEmpty() || source.IsEmpty()) return;
  // The pattern starts at the clipped corner: with x = -3, column 0 shows the tile's column 0, not
  // its column 3.
  Span r = clip_to({x, y, width, height}, Width(), Height());
  if (r.Empty()) return;
  const int64_t sw = source.Width(), sh = source.Height();
  for (int64_t k = 0; k < r.height; ++k) {
    uint8_t* to = Row(static_cast<int>(r.y + k)) + r.x;
    const uint8_t* from = source.Row(static_cast<int>(k % sh));
    // The remainder wraps within the tile: with a 16-pixel-wide source, j = 17 reads its column 1.
    for (int64_t j = 0; j < r.width; ++j) to[j] = from[j % sw];
  }
}

void CDibImage::FillRect(int x, int y, int width, int height, int index) {
  if (IsEmpty()) return;
  Span r = clip_to({x, y, width, height}, Width(), Height());
  if (r.Empty()) return;
  for (int64_t k = 0; k < r.height; ++k) {
    // Only the low 8 bits of index are written, and the padding at the end of each row is left
    // alone.
    std::memset(Row(static_cast<int>(r.y + k)) + r.x, static_cast<uint8_t>(index),
                static_cast<size_t>(r.width));
  }
}
