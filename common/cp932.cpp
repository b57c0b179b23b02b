/*
 * Converts whole strings between CP932 and UTF-8 with iconv, and measures or cuts text by its size
 * in CP932 bytes. Both directions share one helper, and the functions that measure UTF-8 send each
 * multi-byte character through that same conversion. Only cp932_bytes_truncate works on CP932
 * bytes directly, by lead byte. No state is kept between calls: each conversion opens and closes
 * its own iconv descriptor.
 */
#include "common/cp932.h"

#include <iconv.h>

#include <cerrno>

namespace {

std::optional<std::string> convert(const char* to, const char* from, std::string_view in) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  std::string out;
  out.resize(in.size() * 4 + 16);
  char* src = const_cast<char*>(in.data());
  size_t src_left = in.size();
  char* dst = out.data();
  size_t dst_left = out.size();
  bool ok = true;
  while (src_left > 0) {
    if (iconv(cd, &src, &src_left, &dst, &dst_left) == static_cast<size_t>(-1)) {
      if (errno == E2BIG) {
        // iconv has already moved src and dst past what it converted, so the loop resumes there.
        // The resize may move the buffer, so dst is rebuilt from its offset.
        size_t used = dst - out.data();
        out.resize(out.size() * 2);
        dst = out.data() + used;
        dst_left = out.size() - used;
        continue;
      }
      ok = false;
      break;
    }
  }
  iconv_close(cd);
  if (!ok) return std::nullopt;
  out.resize(dst - out.data());
  return out;
}

size_t cp932_char_length(std::string_view utf8_char) {
  if (utf8_char.size() == 1) return 1;
  auto converted = utf8_to_cp932(utf8_char);
  return converted ? converted->size() : 2;
}

}  // namespace

std::optional<std::string> cp932_to_utf8(std::string_view cp932) { return convert("UTF-8", "CP932", cp932); }

std::optional<std::string> utf8_to_cp932(std::string_view utf8) { return convert("CP932", "UTF-8", utf8); }

size_t cp932_length(std::string_view utf8) {
  size_t total = 0;
  for (size_t i = 0; i < utf8.size();) {
    size_t n = std::min(utf8_sequence_length(static_cast<unsigned char>(utf8[i])), utf8.size() - i);
    total += cp932_char_length(utf8.substr(i, n));
    i += n;
  }
  return total;
}

std::string cp932_truncate(std::string_view utf8, size_t max_bytes) {
  size_t total = 0;
  size_t i = 0;
  while (i < utf8.size()) {
    size_t n = std::min(utf8_sequence_length(static_cast<unsigned char>(utf8[i])), utf8.size() - i);
    size_t width = cp932_char_length(utf8.substr(i, n));
    // With max_bytes 3, two kanji of width 2 give totals 2 and 4, so only the first is kept.
    if (total + width > max_bytes) break;
    total += width;
    i += n;
  }
  return std::string(utf8.substr(0, i));
}

std::string_view cp932_bytes_truncate(std::string_view cp932, size_t max_bytes) {
  size_t i = 0;
  while (i < cp932.size()) {
    size_t width = cp932_lead_byte(static_cast<unsigned char>(cp932[i])) ? 2 : 1;
    // The second test also drops a lead byte at the very end whose second byte is absent.
    if (i + width > max_bytes || i + width > cp932.size()) break;
    i += width;
  }
  return cp932.substr(0, i);
}
