// Lines and words of the front end's own data files (the design configuration
// and the certification problem lists). Both are CP932 text read line by line,
// each line led by a keyword. Blanks, tabs, CR and LF never occur inside a
// CP932 two-byte character, so lines are cut into words on their bytes, before
// any field is converted to UTF-8.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// Trims the blanks (spaces and tabs) that lead `line`, takes the word up to the
// next blank, tab, CR or LF into `word`, removes it and trims the blanks that
// follow. 0 when there is no word: `line` is left trimmed, `word` empty.
int NextWordToken(std::string_view& line, std::string_view& word);

// Takes the word at the very start of `line` (nothing is trimmed first) when it
// is made of the digits 0-9 alone, with no sign, and fits an int; removes it,
// trims the blanks that follow and gives its decimal value. 0 with `line` and
// `value` unchanged otherwise.
int NextIntToken(std::string_view& line, int& value);

// The text without the blanks, tabs, CRs and LFs that end it.
std::string_view trim_trailing_blanks(std::string_view text);

// A whole file's bytes; nullopt when it cannot be read.
std::optional<std::string> read_data_file(const std::string& path);

// The lines of a text, each without its line feed (a CR before it stays and
// counts as a blank). A line is never split, however long it is.
class DataFileLines {
 public:
  explicit DataFileLines(std::string_view text) : rest_(text) {}

  // The next line; false at the end of the text.
  bool Next(std::string_view& line);

  // The next line whose first word is `keyword`, skipping every other line;
  // `rest` is what follows the keyword. False at the end of the text.
  bool NextWithKeyword(std::string_view keyword, std::string_view& rest);

 private:
  std::string_view rest_;
};
