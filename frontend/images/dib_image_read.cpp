// Reading bitmap files into a CDibImage. A bitmap file is outside input: every
// field that sizes or places what is read (header size, bit depth,
// compression, width, height, colour count, pixel offset) is checked against
// the file before any of it is used, and a file that fails a check is simply
// not loaded.
#include <QApplication>
#include <QFileDialog>
#include <fstream>
#include <new>
#include <vector>

#include "frontend/images/dib_image.h"
#include "platform/message_box.h"

namespace {

constexpr uint16_t kBitmapType = 0x4D42;  // "BM"
constexpr size_t kFileHeaderSize = 14;
// Header sizes that begin with the 40-byte header (V2, V3, V4 and V5 headers).
constexpr uint32_t kInfoHeaderSizes[] = {40, 52, 56, 108, 124};

uint16_t u16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
uint32_t u32(const uint8_t* p) {
  return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24;
}

// The stream's bytes, read at absolute positions within its known length.
class Source {
 public:
  explicit Source(std::istream& in) : in_(in) {
    std::streampos here = in.tellg();
    in.seekg(0, std::ios::end);
    end_ = in.tellg();
    in.seekg(here);
    start_ = here;
    ok_ = here >= 0 && end_ >= here;
  }
  bool ok() const { return ok_; }
  // Offset from where reading began to the end of the file.
  int64_t Available() const { return ok_ ? static_cast<int64_t>(end_ - start_) : 0; }
  // `n` bytes at `offset` from where reading began; false when the file is short.
  bool ReadAt(int64_t offset, void* to, size_t n) {
    if (!ok_ || offset < 0 || offset + static_cast<int64_t>(n) > Available()) return false;
    in_.clear();
    in_.seekg(start_ + static_cast<std::streamoff>(offset));
    in_.read(static_cast<char*>(to), static_cast<std::streamsize>(n));
    return static_cast<size_t>(in_.gcount()) == n;
  }

 private:
  std::istream& in_;
  std::streampos start_, end_;
  bool ok_ = false;
};

bool known_info_header_size(uint32_t size) {
  for (uint32_t s : kInfoHeaderSizes) {
    if (s == size) return true;
  }
  return false;
}

// The header (turned into a 40-byte one) and where its colour entries are.
struct ParsedHeader {
  BitmapInfoHeader header;
  uint32_t stored_size = 0;  // bytes of header in the file
  size_t color_entry_size = 4;
};

bool parse_header(Source& file, ParsedHeader& parsed) {
  uint8_t bytes[40];
  if (!file.ReadAt(kFileHeaderSize, bytes, 4)) return false;
  parsed.stored_size = u32(bytes);
  BitmapInfoHeader& h = parsed.header;
  if (parsed.stored_size == kCoreHeaderSize) {
    if (!file.ReadAt(kFileHeaderSize, bytes, kCoreHeaderSize)) return false;
    h.width = u16(bytes + 4);
    h.height = u16(bytes + 6);
    h.planes = u16(bytes + 8);
    h.bit_count = u16(bytes + 10);
    parsed.color_entry_size = 3;
    return true;
  }
  if (!known_info_header_size(parsed.stored_size)) return false;
  if (!file.ReadAt(kFileHeaderSize, bytes, 40)) return false;
  h.width = static_cast<int32_t>(u32(bytes + 4));
  h.height = static_cast<int32_t>(u32(bytes + 8));
  h.planes = u16(bytes + 12);
  h.bit_count = u16(bytes + 14);
  h.compression = u32(bytes + 16);
  h.size_image = u32(bytes + 20);
  h.x_pels_per_meter = static_cast<int32_t>(u32(bytes + 24));
  h.y_pels_per_meter = static_cast<int32_t>(u32(bytes + 28));
  h.colors_used = u32(bytes + 32);
  h.colors_important = u32(bytes + 36);
  return true;
}

// Only what the program draws: uncompressed, one plane, 8 bits, bottom-up rows.
bool usable(const BitmapInfoHeader& h) {
  return h.planes == 1 && h.bit_count == 8 && h.compression == 0 && h.width > 0 &&
         h.height > 0 && CDibImage::ColorCount(h) <= 256;
}

bool read_colors(Source& file, const ParsedHeader& parsed, ColorTable& colors) {
  const int count = CDibImage::ColorCount(parsed.header);
  const size_t entry = parsed.color_entry_size;
  std::vector<uint8_t> bytes(static_cast<size_t>(count) * entry);
  if (!file.ReadAt(kFileHeaderSize + parsed.stored_size, bytes.data(), bytes.size())) return false;
  for (int i = 0; i < count; ++i) {
    const uint8_t* e = bytes.data() + i * entry;
    colors[i] = {e[0], e[1], e[2], entry == 4 ? e[3] : uint8_t{0}};
  }
  return true;
}

}  // namespace

int CDibImage::Read(std::istream& in) {
  Source file(in);
  uint8_t file_header[kFileHeaderSize];
  if (!file.ok() || !file.ReadAt(0, file_header, kFileHeaderSize)) return 0;
  if (u16(file_header) != kBitmapType) return 0;
  const int64_t pixel_offset = u32(file_header + 10);

  ParsedHeader parsed;
  if (!parse_header(file, parsed) || !usable(parsed.header)) return 0;
  auto info = std::unique_ptr<BitmapInfo>(new (std::nothrow) BitmapInfo);
  if (!info) return 0;
  info->header = parsed.header;
  info->header.size = 40;
  if (!read_colors(file, parsed, info->colors)) return 0;

  // The rows the header promises must all be in the file, after the header.
  const int64_t stride = (static_cast<int64_t>(parsed.header.width) + 3) & ~int64_t{3};
  const int64_t bytes = stride * parsed.header.height;
  if (pixel_offset < static_cast<int64_t>(kFileHeaderSize + parsed.stored_size) ||
      pixel_offset + bytes > file.Available()) {
    return 0;
  }
  std::unique_ptr<uint8_t[]> pixels(new (std::nothrow) uint8_t[static_cast<size_t>(bytes)]);
  if (!pixels || !file.ReadAt(pixel_offset, pixels.get(), static_cast<size_t>(bytes))) return 0;

  Replace(std::move(info), std::move(pixels));
  return 1;
}

int CDibImage::Load(const std::string& name) {
  std::string path = name;
  if (path.empty()) {
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) return 0;
    QString chosen = QFileDialog::getOpenFileName(
        nullptr, QString(), QString(), "Image files (*.DIB *.BMP *.dib *.bmp);;All files (*)");
    if (chosen.isEmpty()) return 0;
    path = chosen.toStdString();
  }
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    show_message("Failed to open file");
    return 0;
  }
  int result = Read(file);
  if (result == 0) show_message("Failed to load file");
  return result;
}
