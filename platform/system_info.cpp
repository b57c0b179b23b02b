/*
 * Asks the system for each figure at the time of the call, with its own fallback on failure: 0 for
 * memory, -1 for disk space and plain Linux for the name.
 */
#include "platform/system_info.h"

#include <sys/statvfs.h>
#include <sys/sysinfo.h>
#include <sys/utsname.h>

namespace {

class LinuxSystemInfo final : public SystemInfo {
 public:
  int64_t PhysicalMemoryBytes() override {
    struct sysinfo info {};
    if (sysinfo(&info) != 0) return 0;
    return static_cast<int64_t>(info.totalram) * static_cast<int64_t>(info.mem_unit);
  }

  int64_t FreeDiskBytes(const std::string& path) override {
    struct statvfs fs {};
    if (statvfs(path.c_str(), &fs) != 0) return -1;
    // f_bavail leaves out blocks reserved for the superuser, and it counts in units of f_frsize,
    // not f_bsize.
    return static_cast<int64_t>(fs.f_bavail) * static_cast<int64_t>(fs.f_frsize);
  }

  std::string SystemName() override {
    struct utsname name {};
    if (uname(&name) != 0) return "Linux";
    return std::string(name.sysname) + " " + name.release;
  }
};

}  // namespace

SystemInfo& system_info() {
  static LinuxSystemInfo info;
  return info;
}
