// The opening book in memory: positions keyed by jouseki_key (jouseki_key.h),
// each with its candidate moves and their strategy masks, found through a
// bucket index. Read whole from a book file when a game's engine data is
// loaded and freed when it is unloaded; read-only in between.
#pragma once

#include <cstdint>

#include "engine/book/jouseki_format.h"

struct jouseki_position {
  std::uint32_t key0;
  std::uint32_t key1;
  int first;       // index of its first move
  std::uint8_t n;  // number of moves
};

struct jouseki_bucket {
  int first;  // index of the bucket's first position
  int count;
};

struct jouseki_table {
  int bucket_count;    // B
  int position_count;  // P
  int move_count;      // M
  jouseki_position* positions;
  std::uint16_t* codes;  // M move codes
  std::uint32_t* masks;  // M strategy masks, parallel to codes
  jouseki_bucket* buckets;
};

inline constexpr int JOUSEKI_LOADED = 0;
inline constexpr int JOUSEKI_CANNOT_OPEN = 1;
inline constexpr int JOUSEKI_FORMAT_MISMATCH = 2;
inline constexpr int JOUSEKI_NO_MEMORY = 3;

// Reads a book file of version 2 or 3. 0 loaded (the table is stored in *out),
// 1 cannot open or read, 2 format mismatch (wrong magic, counts that do not
// match the file's size, a position whose moves run past the move count),
// 3 no memory.
int jouseki_load(const char* path, jouseki_table** out);
// Frees the table and its arrays; null is ignored.
void jouseki_free(jouseki_table* table);

// The n moves the book lists for the position with this key (0 when it is not
// in the book), with pointers to their codes and masks.
int jouseki_find_key(const jouseki_table* table, std::uint32_t key0, std::uint32_t key1,
                     const std::uint16_t** codes, const std::uint32_t** masks);
