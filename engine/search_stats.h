// Statistics of the running think that only its iteration log shows.
#pragma once

#include <cstdint>

// Key collisions the search met (counted by the search, shown in the iteration log).
extern std::int32_t search_collision_count;

void clear_search_stats();
