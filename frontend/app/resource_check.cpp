/*
 * Measures memory and free disk space in whole megabytes, compares them with fixed minimums and,
 * if either is too low, asks the user whether to continue.
 */
#include "frontend/app/resource_check.h"

#include <algorithm>
#include <climits>
#include <cstdio>

#include "frontend/ui/texts.h"
#include "platform/message_box.h"

namespace {

constexpr int kLeastMemoryMb = 30;
constexpr int kLeastFreeMb = 50;

// Rounds down, so 31,000,000 bytes count as 29 MB, and caps at INT_MAX before narrowing.
int whole_mb(int64_t bytes) { return static_cast<int>(std::min<int64_t>(bytes >> 20, INT_MAX)); }

}  // namespace

ResourceFigures measure_resources(SystemInfo& system, const std::string& home_folder) {
  ResourceFigures figures;
  figures.memory_mb = whole_mb(std::max<int64_t>(system.PhysicalMemoryBytes(), 0));
  const int64_t free_bytes = system.FreeDiskBytes(home_folder);
  // A negative size means unknown and stays -1, apart from a full disk, which gives 0 and does
  // warn.
  figures.free_mb = free_bytes < 0 ? -1 : whole_mb(free_bytes);
  return figures;
}

bool resources_need_warning(const ResourceFigures& f) {
  // Unknown free space never warns by itself, but a memory reading of 0 does.
  return f.memory_mb < kLeastMemoryMb || (f.free_mb >= 0 && f.free_mb < kLeastFreeMb);
}

std::string resource_warning_text(const ResourceFigures& f) {
  char text[2048];
  std::snprintf(text, sizeof text, kLowResourcesFormat, f.memory_mb, f.free_mb);
  return text;
}

bool check_resources(SystemInfo& system, const std::string& home_folder) {
  const ResourceFigures figures = measure_resources(system, home_folder);
  if (!resources_need_warning(figures)) return true;
  MessageBoxRequest request;
  request.text = resource_warning_text(figures);
  request.icon = MessageBoxIcon::kExclamation;
  request.buttons = MessageBoxButtons::kYesNo;
  request.default_button = MessageBoxResult::kNo;
  return show_message_box(request) == MessageBoxResult::kYes;
}
