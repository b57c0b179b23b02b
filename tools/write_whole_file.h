// The data-file builders' output: the whole file is written to a temporary
// name beside the target and renamed over it only when every byte was
// written, so a failed build never leaves a torn data file behind.
#pragma once

#include <cstdio>
#include <fstream>
#include <string>

inline bool write_whole_file(const std::string& path, const std::string& bytes) {
  const std::string temp = path + ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()))) return false;
  }
  return std::rename(temp.c_str(), path.c_str()) == 0;
}
