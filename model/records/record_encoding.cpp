/*
 * Decides whether a record's bytes are UTF-8 and converts them to CP932 if so. A byte order mark,
 * the caller's extension flag or a header line can mark them, but they must also pass the UTF-8
 * check. Bytes that fail it are returned unconverted, and kvs data passes through untouched.
 */
#include "model/records/record_encoding.h"

#include <string_view>

#include "model/records/record_text.h"

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr int kHeaderLinesLooked = 10;

std::string lower_case(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

// A header line of the format that names UTF-8: "#KIF ... encoding=UTF-8"
// for KIF, "'CSA encoding=UTF-8" for CSA.
bool marks_utf8(std::string_view line, RecordFormat format) {
  // Lower case lets the header match however it is written. Lines are split at the line feed
  // alone, so a carriage return may still be at the end.
  std::string lower = lower_case(line);
  while (!lower.empty() && (lower.back() == '\r' || lower.back() == ' ')) lower.pop_back();
  if (format == Taikyoku::kFormatKif) return lower.starts_with("#kif") && lower.ends_with("encoding=utf-8");
  if (format == Taikyoku::kFormatCsa) return lower.starts_with("'csa") && lower.ends_with("encoding=utf-8");
  return false;
}

bool has_utf8_header(std::string_view bytes, RecordFormat format) {
  for (int i = 0; i < kHeaderLinesLooked && !bytes.empty(); ++i) {
    size_t end = bytes.find('\n');
    // With no line feed left, end is npos and substr takes the rest, so an unfinished last line is
    // tested too.
    if (marks_utf8(bytes.substr(0, end), format)) return true;
    if (end == std::string_view::npos) break;
    bytes.remove_prefix(end + 1);
  }
  return false;
}

}  // namespace

bool IsValidUtf8(std::string_view bytes) {
  for (size_t i = 0; i < bytes.size();) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    size_t n = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : (lead & 0xF8) == 0xF0 ? 4 : 0;
    // Leads 0xC0 and 0xC1 could only begin overlong forms, and those above 0xF4 lie past U+10FFFF.
    // The length test keeps the loop below from reading beyond the end.
    if (n == 0 || (n == 2 && lead < 0xC2) || (n == 4 && lead > 0xF4) || i + n > bytes.size()) return false;
    for (size_t k = 1; k < n; ++k) {
      if ((static_cast<unsigned char>(bytes[i + k]) & 0xC0) != 0x80) return false;
    }
    i += n;
  }
  return true;
}

std::string RecordBytesAsCp932(std::string bytes, RecordFormat format, bool utf8_extension) {
  if (format == Taikyoku::kFormatKvs) return bytes;
  const bool bom = bytes.starts_with(kByteOrderMark);
  // The mark goes before the header search, which expects the first line to begin with its own
  // text.
  if (bom) bytes.erase(0, kByteOrderMark.size());
  const bool marked = bom || utf8_extension || has_utf8_header(bytes, format);
  if (!marked || !IsValidUtf8(bytes)) return bytes;
  return ToCp932(bytes);
}
