// What the program asks of the system: physical memory (the start-up check,
// the default mate-search memory, the about box), free disk space (start-up
// check; 64 bits, so large disks do not overflow) and the system's name.
#pragma once

#include <cstdint>
#include <string>

class SystemInfo {
 public:
  virtual ~SystemInfo() = default;
  // Total physical memory in bytes; 0 when unknown.
  virtual int64_t PhysicalMemoryBytes() = 0;
  // Bytes free to the user on the file system holding `path`; -1 on failure.
  virtual int64_t FreeDiskBytes(const std::string& path) = 0;
  // System name and release, e.g. "Linux 6.1.0-18-amd64".
  virtual std::string SystemName() = 0;
};

// The running machine's (sysinfo, statvfs, uname).
SystemInfo& system_info();

// Fixed answers for tests.
class FakeSystemInfo final : public SystemInfo {
 public:
  int64_t memory_bytes = int64_t{1} << 30;
  int64_t free_bytes = int64_t{1} << 34;
  std::string name = "Linux test";

  int64_t PhysicalMemoryBytes() override { return memory_bytes; }
  int64_t FreeDiskBytes(const std::string&) override { return free_bytes; }
  std::string SystemName() override { return name; }
};
