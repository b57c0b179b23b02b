#include "model/records/safe_save.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <ctime>
#include <string_view>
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

constexpr std::string_view kTemporaryPrefix = ".korvane2-save-";
constexpr size_t kTemporaryNameBytes = kTemporaryPrefix.size() + 6;  // mkstemp's XXXXXX

// The file a save replaces: a symbolic link is followed to the file it names,
// so the link stays a link. Empty for a loop of links.
std::string followed_links(const std::string& path) {
  std::string current = path;
  for (int hops = 0; hops < 40; ++hops) {
    struct stat link;
    if (lstat(current.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return current;
    std::vector<char> target(PATH_MAX + 1);
    ssize_t n = readlink(current.c_str(), target.data(), target.size() - 1);
    if (n <= 0) return current;
    std::string next(target.data(), static_cast<size_t>(n));
    current = next[0] == '/' ? next : folder_of(current) + "/" + next;
  }
  return "";
}

// A temporary file of ours that no save holds any more: a save killed half-way
// left it. A save in progress holds a lock on its file; a file only just made
// may not be locked yet, so only one older than a few seconds is taken.
bool is_stale_temporary(const std::string& folder, const char* name) {
  std::string_view entry(name);
  if (!entry.starts_with(kTemporaryPrefix) || entry.size() != kTemporaryNameBytes) return false;
  const std::string path = folder + "/" + name;
  int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat file;
  bool stale = fstat(fd, &file) == 0 && S_ISREG(file.st_mode) && file.st_uid == geteuid() &&
               file.st_mtime + 5 < std::time(nullptr) && flock(fd, LOCK_EX | LOCK_NB) == 0;
  close(fd);
  return stale;
}

void remove_stale_temporaries(const std::string& folder) {
  DIR* dir = opendir(folder.c_str());
  if (dir == nullptr) return;
  std::vector<std::string> stale;
  while (const dirent* entry = readdir(dir)) {
    if (is_stale_temporary(folder, entry->d_name)) stale.push_back(folder + "/" + entry->d_name);
  }
  closedir(dir);
  for (const std::string& path : stale) unlink(path.c_str());
}

}  // namespace

bool SaveFileSafely(const std::string& requested, const std::function<bool(TextWriter&)>& write) {
  const std::string path = requested.empty() ? "" : followed_links(requested);
  if (path.empty() || !target_writable(path)) return false;
  std::string folder = folder_of(path);
  remove_stale_temporaries(folder);
  std::string name_template = folder + "/" + std::string(kTemporaryPrefix) + "XXXXXX";
  std::vector<char> temp_name(name_template.begin(), name_template.end());
  temp_name.push_back('\0');
  int fd = mkstemp(temp_name.data());
  if (fd < 0) return false;
  flock(fd, LOCK_EX);  // held until the file is closed: this save is alive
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
