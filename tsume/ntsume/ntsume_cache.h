// The move-list cache of the quick mate search: finished, ordered move lists
// of 1,024 positions kept as 16-bit move codes (8,192 in all), so that a node
// met again rebuilds its segments, counts and flags without generating and
// ordering its moves anew. Each code carries a two-bit segment tag.
#pragma once

#include "tsume/ntsume/ntsume_node.h"

inline constexpr int NTSUME_CACHE_ENTRIES = 1024;
inline constexpr int NTSUME_CACHE_CODES = 8192;

void ntsume_cache_clear();
// True when the node's exact key is cached: the node's lists, counts and flags
// are rebuilt in its pool slots (or, when they would not fit, only its move
// count is set, so that the caller refuses the node).
bool ntsume_cache_find(ntsume_node* n);
// True when stored or rewritten; false when the cache is full or the lists do
// not fit an entry's count fields.
bool ntsume_cache_store(const ntsume_node* n);
// Entries in use (for tests).
int ntsume_cache_count();
