/*
 * Picks the folder for records by trying to create a file in the preferred one, and falls back to
 * the user's own when that fails.
 */
#include "frontend/app/record_folder.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <system_error>

namespace {

// Made when missing, and a file can be created in it.
bool usable_folder(const std::string& folder) {
  std::error_code error;
  // The error is not checked here; the directory test below decides.
  std::filesystem::create_directories(folder, error);
  if (!std::filesystem::is_directory(folder, error)) return false;
  // The process id keeps two running copies from sharing a probe file.
  const std::string probe = folder + ".write-test-" + std::to_string(::getpid());
  bool written = false;
  {
    std::ofstream out(probe);
    written = static_cast<bool>(out);
  }
  std::filesystem::remove(probe, error);
  return written;
}

}  // namespace

std::string choose_record_folder(const std::string& install_folder,
                                 const std::string& user_data_folder) {
  const std::string installed = install_folder + "user/";
  if (usable_folder(installed)) return installed;
  const std::string fallback = user_data_folder + "user/";
  // Called to create the folder; its answer is ignored because no further choice is left.
  usable_folder(fallback);
  return fallback;
}
