/*
 * Asks the environment first and then the kernel's link to the running executable; only failure of
 * the second gives nullopt.
 */
#include "platform/install_folder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

std::optional<std::string> find_install_folder() {
  std::string folder;
  if (const char* home = std::getenv("KORVANE2_HOME"); home && *home) {
    folder = home;
  } else {
    std::error_code error;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error || !exe.has_parent_path()) return std::nullopt;
    folder = exe.parent_path().string();
  }
  // Not empty here: an empty variable was passed over and the executable's path has a parent, so
  // back() is valid.
  if (folder.back() != '/') folder += '/';
  return folder;
}
