/*
 * Converts text between UTF-8 and CP932, first as a whole and then one character at a time when
 * that fails, so a bad character costs one '?' and its neighbours survive.
 */
#include "model/records/record_text.h"

#include <map>
#include <mutex>

#include "common/cp932.h"
#include "model/records/text_writer.h"

const std::string& Sj(std::string_view utf8) {
  static std::mutex mutex;
  static std::map<std::string, std::string, std::less<>> converted;
  std::lock_guard lock(mutex);
  auto it = converted.find(utf8);
  if (it == converted.end()) it = converted.emplace(std::string(utf8), ToCp932(utf8)).first;
  // The reference outlives the lock because map entries stay in place and none is erased.
  return it->second;
}

std::string ToCp932(std::string_view utf8) {
  if (auto whole = utf8_to_cp932(utf8)) return *whole;
  std::string out;
  for (size_t i = 0; i < utf8.size();) {
    size_t n = std::min(utf8_sequence_length(static_cast<unsigned char>(utf8[i])), utf8.size() - i);
    auto one = utf8_to_cp932(utf8.substr(i, n));
    out += one ? *one : "?";
    i += n;
  }
  return out;
}

std::string ToUtf8(std::string_view cp932) {
  if (auto whole = cp932_to_utf8(cp932)) return *whole;
  std::string out;
  for (size_t i = 0; i < cp932.size();) {
    // A lead byte that ends the text has no second byte and is taken alone.
    size_t n = cp932_lead_byte(static_cast<unsigned char>(cp932[i])) && i + 1 < cp932.size() ? 2 : 1;
    auto one = cp932_to_utf8(cp932.substr(i, n));
    out += one ? *one : "?";
    i += n;
  }
  return out;
}

void WriteLine(TextWriter& writer, std::string_view utf8) {
  writer.WriteString(ToCp932(utf8));
  writer.WriteChar('\n');
}

std::string PadToCp932Width(std::string utf8, size_t width) {
  // Width 6 adds two blanks to a text of two two-byte characters; a longer text stays whole.
  size_t length = cp932_length(utf8);
  if (length < width) utf8.append(width - length, ' ');
  return utf8;
}

std::string RecordName(std::string_view cp932) { return ToUtf8(cp932_bytes_truncate(cp932, kRecordNameBytes)); }
