// CP932 text as the record formats need it: the program's UTF-8 is written as
// CP932 lines ending in a single line feed, fixed words are compared in their
// CP932 bytes, and names read from files come back as UTF-8. Conversions never
// fail: a character the other side lacks becomes '?', so one odd character
// neither stops a save nor refuses a file.
#pragma once

#include <string>
#include <string_view>

class TextWriter;

// The CP932 bytes of a fixed UTF-8 word, converted once and kept.
const std::string& Sj(std::string_view utf8);

std::string ToCp932(std::string_view utf8);
std::string ToUtf8(std::string_view cp932);

// The UTF-8 text as CP932, then one line feed.
void WriteLine(TextWriter& writer, std::string_view utf8);

// The UTF-8 text padded with blanks to `width` bytes of CP932 (printf's %-Ns
// over the bytes on disk).
std::string PadToCp932Width(std::string utf8, size_t width);

// A name as the records store it: at most 63 bytes of CP932, cut at a
// character boundary, as UTF-8.
std::string RecordName(std::string_view cp932);
inline constexpr size_t kRecordNameBytes = 63;
