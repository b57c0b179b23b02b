// CP932 (Windows Shift-JIS) text. The program keeps UTF-8 inside; record files,
// data lists and the design configuration are CP932 on disk. Conversion goes
// through glibc iconv's CP932 table (0x5C stays a backslash, NEC and IBM
// extensions map), never the strict SHIFT_JIS one.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// CP932 bytes to UTF-8; nullopt when the bytes are not valid CP932.
std::optional<std::string> cp932_to_utf8(std::string_view cp932);

// UTF-8 to CP932 bytes; nullopt when the text holds a character CP932 lacks
// or is not valid UTF-8.
std::optional<std::string> utf8_to_cp932(std::string_view utf8);

// True when `byte` starts a two-byte CP932 character (0x81-0x9F, 0xE0-0xFC).
// Half-width katakana (0xA1-0xDF) are single bytes.
constexpr bool cp932_lead_byte(unsigned char byte) {
  return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

// Bytes of the UTF-8 sequence that starts with `lead` (1 for a stray byte).
constexpr size_t utf8_sequence_length(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 1;
}

// Length in CP932 bytes of UTF-8 text (characters CP932 lacks count as two).
size_t cp932_length(std::string_view utf8);

// The longest prefix of UTF-8 text whose CP932 length is at most `max_bytes`,
// cut at a character boundary.
std::string cp932_truncate(std::string_view utf8, size_t max_bytes);

// The longest prefix of CP932 bytes of at most `max_bytes`, never splitting a
// two-byte character.
std::string_view cp932_bytes_truncate(std::string_view cp932, size_t max_bytes);
