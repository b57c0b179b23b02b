#include "platform/memory_status.h"

#include <fstream>
#include <sstream>
#include <string>
#include <sys/sysinfo.h>

namespace {

// MemAvailable of /proc/meminfo in bytes (free memory plus what the page
// cache would give back); 0 when the line is missing.
uint64_t meminfo_available() {
  std::ifstream file("/proc/meminfo");
  std::string line;
  while (std::getline(file, line)) {
    std::istringstream words(line);
    std::string key;
    uint64_t kilobytes = 0;
    if (words >> key >> kilobytes && key == "MemAvailable:") return kilobytes * 1024;
  }
  return 0;
}

}  // namespace

MemoryStatus read_memory_status() {
  MemoryStatus status;
  struct sysinfo info {};
  if (sysinfo(&info) != 0) return status;
  const uint64_t unit = info.mem_unit;
  status.total_physical = uint64_t{info.totalram} * unit;
  status.total_swap = uint64_t{info.totalswap} * unit;
  status.available_swap = uint64_t{info.freeswap} * unit;
  status.available_physical = meminfo_available();
  if (status.available_physical == 0) {
    status.available_physical = (uint64_t{info.freeram} + uint64_t{info.bufferram}) * unit;
  }
  return status;
}
