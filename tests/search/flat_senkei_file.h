// A strategy data file of the right size whose tables are all zero: the
// searches then judge by material and the positional terms alone, the same on
// every machine. The file is the process's own (tests run side by side), in
// the given folder.
#pragma once

#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/senkei/senkei_file.h"

inline std::string write_flat_senkei_file(const std::string& folder, const char* name = "flat.sdb") {
  const std::string path = folder + "think_" + std::to_string(getpid()) + "_" + name;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(SENKEI_FILE_MAGIC, SENKEI_MAGIC_SIZE);
  const std::vector<char> zeros(static_cast<std::size_t>(SENKEI_FILE_SIZE - SENKEI_MAGIC_SIZE), 0);
  out.write(zeros.data(), static_cast<std::streamsize>(zeros.size()));
  return path;
}
