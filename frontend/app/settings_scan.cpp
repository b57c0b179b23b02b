/*
 * Converts between integer lists and colon-separated text, rejecting a list that is too short or
 * out of int range.
 */
#include "frontend/app/settings_scan.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

std::optional<std::vector<int>> scan_colon_ints(std::string_view text, int count) {
  const std::string copy(text);
  const char* p = copy.c_str();
  std::vector<int> numbers;
  for (int i = 0; i < count; ++i) {
    if (i > 0) {
      if (*p != ':') return std::nullopt;
      ++p;
    }
    char* end = nullptr;
    errno = 0;
    // Base 0 lets the prefix choose: "0x10:010" gives 16 and 8.
    const long value = std::strtol(p, &end, 0);
    if (end == p || errno == ERANGE || value < INT_MIN || value > INT_MAX) return std::nullopt;
    numbers.push_back(static_cast<int>(value));
    p = end;
  }
  // Text after the last wanted number is ignored: "4:0:0:1" with count 2 gives 4 and 0.
  return numbers;
}

std::string join_colon_ints(const std::vector<int>& numbers) {
  std::string text;
  for (size_t i = 0; i < numbers.size(); ++i) {
    if (i > 0) text += ':';
    text += std::to_string(numbers[i]);
  }
  return text;
}
