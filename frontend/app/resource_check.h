// The start-up check of physical memory and free disk space: below 30 MB of
// memory, or a known free space below 50 MB on the file system of the user's
// home folder, the user is warned and asked whether to go on.
#pragma once

#include <cstdint>
#include <string>

#include "platform/system_info.h"

struct ResourceFigures {
  int memory_mb = 0;
  int free_mb = -1;  // -1 when the query failed
};

ResourceFigures measure_resources(SystemInfo& system, const std::string& home_folder);
bool resources_need_warning(const ResourceFigures& figures);
std::string resource_warning_text(const ResourceFigures& figures);

// True to go on: no warning needed, or the user answered Yes (No is the
// default button).
bool check_resources(SystemInfo& system, const std::string& home_folder);
