// The memory figures the about box shows: physical memory and swap, total and
// available, in bytes (sysinfo). Physical memory alone, for the start-up
// check and the mate-search default, is in system_info.h.
#pragma once

#include <cstdint>

struct MemoryStatus {
  uint64_t total_physical = 0;
  uint64_t total_swap = 0;
  uint64_t available_physical = 0;
  uint64_t available_swap = 0;
};

// The running machine's; all zero when they cannot be read.
MemoryStatus read_memory_status();
