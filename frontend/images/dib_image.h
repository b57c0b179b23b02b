// CDibImage: the 8-bit picture every board, piece sheet, panel and back buffer
// is made of. One byte per pixel, an index into the image's own 256-entry
// colour table, rows stored bottom-up as in a Windows bitmap, each row padded
// to a multiple of 4 bytes. Coordinates in the operations are x to the right
// and y down from the top row. Reading bitmap files and showing images
// through Qt live in dib_image_read.cpp and dib_image_draw.cpp.
#pragma once

#include <array>
#include <cstdint>
#include <istream>
#include <memory>
#include <string>

class QImage;
class QPainter;

struct RgbQuad {
  uint8_t blue = 0;
  uint8_t green = 0;
  uint8_t red = 0;
  uint8_t reserved = 0;
  bool operator==(const RgbQuad&) const = default;
  bool SameColor(uint8_t r, uint8_t g, uint8_t b) const {
    return red == r && green == g && blue == b;
  }
};

using ColorTable = std::array<RgbQuad, 256>;

// The 40-byte header of a Windows device-independent bitmap.
struct BitmapInfoHeader {
  uint32_t size = 40;
  int32_t width = 0;
  int32_t height = 0;
  uint16_t planes = 1;
  uint16_t bit_count = 8;
  uint32_t compression = 0;
  uint32_t size_image = 0;
  int32_t x_pels_per_meter = 0;
  int32_t y_pels_per_meter = 0;
  uint32_t colors_used = 0;
  uint32_t colors_important = 0;
};
inline constexpr uint32_t kCoreHeaderSize = 12;

// A header with its colour entries.
struct BitmapInfo {
  BitmapInfoHeader header;
  ColorTable colors{};
};

class CDibImage {
 public:
  // A 16 x 16 image of index 0 with a grey-ramp colour table.
  CDibImage();
  ~CDibImage();
  CDibImage(const CDibImage&) = delete;
  CDibImage& operator=(const CDibImage&) = delete;

  // A blank image: all pixels 0, colour i = (i, i, i). 0 for a non-positive
  // size (the image unchanged) or no memory (the image left empty).
  int Create(int width, int height);
  // Uses pixels that belong to someone else, with a copy of `info`'s header
  // and of its ColorCount colour entries. Returns 1.
  int Attach(const BitmapInfo& info, uint8_t* pixels);
  // Reads an 8-bit bitmap file from the stream's position. 0, the image
  // unchanged, for anything that is not one.
  int Read(std::istream& file);
  // Opens and reads a bitmap file (an empty name asks for one); a failure
  // shows "Failed to open file" or "Failed to load file" and returns 0.
  int Load(const std::string& name);

  // One pixel per pixel at (x, y): the whole image, or a part of it.
  void Draw(QPainter& painter, int x, int y) const;
  void DrawPart(QPainter& painter, int x, int y, int source_x, int source_y, int width,
                int height) const;
  // The image for display: Format_Indexed8 with the colour table, top row first.
  QImage ToQImage() const;

  // Every pixel byte (row padding too) whose colour has this RGB becomes index.
  void ReplaceColor(int red, int green, int blue, int index);
  // Copies a rectangle of `source`, clipped to both images.
  void CopyRect(int x, int y, int width, int height, const CDibImage& source, int source_x,
                int source_y);
  // The same, keeping the destination where the source pixel is 0.
  void CopyRectTransparent(int x, int y, int width, int height, const CDibImage& source,
                           int source_x, int source_y);
  // Fills the rectangle with copies of `source`, its top-left pixel at the
  // rectangle's (clipped) top left.
  void TileRect(int x, int y, int width, int height, const CDibImage& source);
  void FillRect(int x, int y, int width, int height, int index);

  // Colour entries a header declares: by bit count (1, 4, 8 give 2, 16, 256,
  // others 0), or its colours-used field when that is set.
  static int ColorCount(const BitmapInfoHeader& header);
  // 1 for a 40-byte (Windows) header, 0 for a 12-byte core header.
  static int IsWinHeader(const BitmapInfoHeader& header);

  bool IsEmpty() const { return info_ == nullptr || pixels_ == nullptr; }
  int Width() const { return info_ ? info_->header.width : 0; }
  int Height() const { return info_ ? info_->header.height : 0; }
  // Bytes per stored row: the width rounded up to a multiple of 4.
  int Stride() const { return (Width() + 3) & ~3; }
  BitmapInfo* Info() { return info_.get(); }
  const BitmapInfo* Info() const { return info_.get(); }
  ColorTable& Colors() { return info_->colors; }
  const ColorTable& Colors() const { return info_->colors; }
  // All pixel bytes, bottom row first.
  uint8_t* Bits() { return pixels_; }
  const uint8_t* Bits() const { return pixels_; }
  // Image row y (0 = top).
  uint8_t* Row(int y) { return pixels_ + static_cast<size_t>(Height() - 1 - y) * Stride(); }
  const uint8_t* Row(int y) const {
    return pixels_ + static_cast<size_t>(Height() - 1 - y) * Stride();
  }
  bool OwnsPixels() const { return owns_pixels_; }

 private:
  template <typename CopyRow>
  void CopyClipped(int x, int y, int width, int height, const CDibImage& source, int source_x,
                   int source_y, CopyRow copy_row);
  void Replace(std::unique_ptr<BitmapInfo> info, std::unique_ptr<uint8_t[]> pixels);
  void FreePixels();

  std::unique_ptr<BitmapInfo> info_;
  uint8_t* pixels_ = nullptr;
  bool owns_pixels_ = false;
};
