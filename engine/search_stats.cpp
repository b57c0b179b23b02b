// Statistics of the running think.
#include "engine/search_stats.h"

std::int32_t search_collision_count;

void clear_search_stats() { search_collision_count = 0; }
