// How the command-line tools read what they are given: numbers within their
// range, input files that must be real, non-empty files, and positions (an
// SFEN or "startpos") through the project's one SFEN reader with the checks of
// common/sfen_play_check.h. Every failure is a message for the user; the tools print
// it with their name and exit non-zero.
#pragma once

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "common/sfen_play_check.h"

namespace tool_input {

// A whole number from min to max; otherwise `why` says the range.
inline bool ReadNumber(const std::string& text, long min, long max, const std::string& name, long& out,
                       std::string& why) {
  char* end = nullptr;
  errno = 0;
  const long value = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || *end != '\0' || errno == ERANGE || value < min || value > max) {
    why = name + " must be a whole number from " + std::to_string(min) + " to " + std::to_string(max) + " (not \"" +
          text + "\")";
    return false;
  }
  out = value;
  return true;
}

// A file that exists, is no folder and is not empty.
inline bool CheckInputFile(const std::string& path, std::string& why) {
  struct stat info;
  if (stat(path.c_str(), &info) != 0) {
    why = path + ": " + (errno == ENOENT ? "no such file" : std::strerror(errno));
    return false;
  }
  if (S_ISDIR(info.st_mode)) {
    why = path + ": is a folder, not a file";
    return false;
  }
  if (info.st_size == 0) {
    why = path + ": the file is empty";
    return false;
  }
  if (!std::ifstream(path)) {
    why = path + ": cannot be read";
    return false;
  }
  return true;
}

// The position lines of a file: every line that is neither empty nor a '#'
// comment, cut at its first tab; none at all is an error.
inline bool ReadPositionLines(const std::string& path, std::vector<std::string>& lines, std::string& why) {
  if (!CheckInputFile(path, why)) return false;
  std::ifstream file(path);
  size_t before = lines.size();
  for (std::string line; std::getline(file, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const size_t tab = line.find('\t');
    if (tab != std::string::npos) line.resize(tab);
    if (line.find_first_not_of(" ") != std::string::npos && line[0] != '#') lines.push_back(line);
  }
  if (lines.size() == before) {
    why = path + ": holds no position";
    return false;
  }
  return true;
}

// Whether a position given by a user may be used, with the reason when not.
inline bool CheckPosition(const std::string& sfen, std::string& why) {
  SfenSetup setup;
  std::string reason;
  if (ParsePlayableSfen(sfen, setup, &reason)) return true;
  why = "the position \"" + sfen + "\" cannot be used: " + reason;
  return false;
}

}  // namespace tool_input
