/*
 * Cuts a text into lines and words without copying: the views handed out point into the caller's
 * text, which must outlive them. DataFileLines drops each line from the front of its remaining
 * view, and the token functions shorten the line they are given in the same way, so repeated calls
 * walk forward through it.
 */
#include "frontend/data/data_file_words.h"

#include <charconv>
#include <fstream>
#include <iterator>

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }
bool ends_word(char c) { return is_blank(c) || c == '\r' || c == '\n'; }

void trim_leading_blanks(std::string_view& text) {
  size_t n = 0;
  while (n < text.size() && is_blank(text[n])) ++n;
  text.remove_prefix(n);
}

size_t word_length(std::string_view text) {
  size_t n = 0;
  while (n < text.size() && !ends_word(text[n])) ++n;
  return n;
}

}  // namespace

int NextWordToken(std::string_view& line, std::string_view& word) {
  trim_leading_blanks(line);
  size_t length = word_length(line);
  word = line.substr(0, length);
  if (length == 0) return 0;
  line.remove_prefix(length);
  trim_leading_blanks(line);
  return 1;
}

int NextIntToken(std::string_view& line, int& value) {
  std::string_view word = line.substr(0, word_length(line));
  if (word.empty()) return 0;
  // from_chars would accept a leading minus, so the digits are checked first; "-5" and "12a" both
  // give 0.
  for (char c : word) {
    if (c < '0' || c > '9') return 0;
  }
  int parsed = 0;
  auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), parsed);
  if (error != std::errc() || end != word.data() + word.size()) return 0;  // too large
  value = parsed;
  line.remove_prefix(word.size());
  trim_leading_blanks(line);
  return 1;
}

std::string_view trim_trailing_blanks(std::string_view text) {
  while (!text.empty() && ends_word(text.back())) text.remove_suffix(1);
  return text;
}

std::optional<std::string> read_data_file(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (file.bad()) return std::nullopt;
  return bytes;
}

bool DataFileLines::Next(std::string_view& line) {
  // A final line feed adds no empty line: "a\n" yields "a" and then false, while "\n\n" yields two
  // empty lines.
  if (rest_.empty()) return false;
  size_t end = rest_.find('\n');
  if (end == std::string_view::npos) {
    line = rest_;
    rest_ = {};
  } else {
    line = rest_.substr(0, end);
    rest_.remove_prefix(end + 1);
  }
  return true;
}

bool DataFileLines::NextWithKeyword(std::string_view keyword, std::string_view& rest) {
  std::string_view line;
  while (Next(line)) {
    std::string_view word;
    // Next has already consumed the lines passed over, so a search that fails leaves nothing for a
    // later one.
    if (NextWordToken(line, word) && word == keyword) {
      rest = line;
      return true;
    }
  }
  return false;
}
