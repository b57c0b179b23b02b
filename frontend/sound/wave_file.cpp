/*
 * Finds where the samples of a RIFF wave file lie and in what format, without reading the samples.
 * The stream must be seekable: its length is taken first, then the fixed 20 bytes up to the fmt
 * size, then the format fields. A walk from chunk header to chunk header follows, until the data
 * chunk is met or the file ends.
 */
#include "frontend/sound/wave_file.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

uint16_t u16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
uint32_t u32(const uint8_t* p) {
  // The top byte is widened before the shift, because 0x80 << 24 does not fit a signed int.
  return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24;
}

bool read_bytes(std::istream& file, uint8_t* to, size_t n) {
  file.read(reinterpret_cast<char*>(to), static_cast<std::streamsize>(n));
  return static_cast<size_t>(file.gcount()) == n;
}

// The first 18 bytes of a "fmt " chunk, missing ones taken as 0.
AudioFormat format_from(const uint8_t (&b)[18]) {
  AudioFormat f;
  f.format_tag = u16(b);
  f.channels = u16(b + 2);
  f.samples_per_second = u32(b + 4);
  f.bytes_per_second = u32(b + 8);
  f.block_align = u16(b + 12);
  f.bits_per_sample = u16(b + 14);
  f.extra_size = u16(b + 16);
  return f;
}

}  // namespace

std::optional<WaveFileInfo> read_wave_file_info(std::istream& file) {
  file.seekg(0, std::ios::end);
  const int64_t file_size = file.tellg();
  file.seekg(0);
  uint8_t head[20];
  if (file_size < 0 || !read_bytes(file, head, sizeof head)) return std::nullopt;
  if (std::memcmp(head, "RIFF", 4) != 0 || std::memcmp(head + 8, "WAVE", 4) != 0 ||
      std::memcmp(head + 12, "fmt ", 4) != 0) {
    return std::nullopt;
  }
  const int64_t fmt_size = u32(head + 16);
  uint8_t fmt[18] = {};
  // A 16-byte chunk leaves extra_size 0. Bytes past 18 are passed over, since the walk starts from
  // fmt_size.
  if (!read_bytes(file, fmt, static_cast<size_t>(std::min<int64_t>(fmt_size, 18)))) return std::nullopt;

  WaveFileInfo info;
  info.format = format_from(fmt);
  // Chunks after "fmt ", by their sizes, until "data".
  int64_t position = 20 + fmt_size;
  // Positions are 64-bit so that a size near 4 GiB cannot wrap. A chunk of size 0 still advances
  // by 8, so the walk ends.
  while (position + 8 <= file_size) {
    uint8_t chunk[8];
    file.clear();
    file.seekg(position);
    if (!read_bytes(file, chunk, sizeof chunk)) return std::nullopt;
    const int64_t size = u32(chunk + 4);
    if (std::memcmp(chunk, "data", 4) == 0) {
      if (position + 8 + size > file_size) return std::nullopt;
      info.data_offset = static_cast<uint32_t>(position + 8);
      info.data_size = static_cast<uint32_t>(size);
      return info;
    }
    position += 8 + size;
  }
  return std::nullopt;
}

std::string wave_file_name(const std::string& wave_folder, int number) {
  char name[16];
  std::snprintf(name, sizeof name, "%05d.wav", number);
  return wave_folder + name;
}
