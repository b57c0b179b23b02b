#include "model/records/safe_save.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

#include "model/records/text_writer.h"

namespace {

std::string folder_of(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// The permissions the file gets: those of the file it replaces, else what a
// newly created file would get.
mode_t mode_for(const std::string& path) {
  struct stat existing;
  if (stat(path.c_str(), &existing) == 0 && S_ISREG(existing.st_mode)) return existing.st_mode & 07777;
  mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

bool target_writable(const std::string& path) {
  struct stat existing;
  if (stat(path.c_str(), &existing) != 0) return true;
  return S_ISREG(existing.st_mode) && access(path.c_str(), W_OK) == 0;
}

void sync_folder(const std::string& folder) {
  int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

}  // namespace

bool SaveFileSafely(const std::string& path, const std::function<bool(TextWriter&)>& write) {
  if (path.empty() || !target_writable(path)) return false;
  std::string folder = folder_of(path);
  std::string name_template = folder + "/.korvane2-save-XXXXXX";
  std::vector<char> temp_name(name_template.begin(), name_template.end());
  temp_name.push_back('\0');
  int fd = mkstemp(temp_name.data());
  if (fd < 0) return false;
  std::FILE* file = fchmod(fd, mode_for(path)) == 0 ? fdopen(fd, "wb") : nullptr;
  if (file == nullptr) {
    close(fd);
    unlink(temp_name.data());
    return false;
  }
  FileWriter writer;
  writer.Adopt(file);
  bool written = write(writer);
  bool closed = writer.Close();
  if (!written || !closed || std::rename(temp_name.data(), path.c_str()) != 0) {
    unlink(temp_name.data());
    return false;
  }
  sync_folder(folder);
  return true;
}
