// A chained hash table over a fixed pool, the shape shared by the game
// history, the search path, the game search's transposition table, and the
// quick mate search's table and move-list cache: entries are handed out from
// a static pool in order and put at the head of their bucket's chain, and
// nothing is freed or replaced until the table is cleared. The user keeps its
// own entry type (with a `next` pointer), its bucket rule, what counts as a
// match and what a full pool means; the table only holds the storage and
// walks the chains.
#pragma once

#include <algorithm>
#include <cstdint>
#include <iterator>

template <typename Entry, int PoolSize, int BucketCount>
struct pooled_table {
  static constexpr int pool_size = PoolSize;
  static constexpr int bucket_count = BucketCount;

  Entry* heads[BucketCount];  // newest entry of each chain, null when empty
  Entry pool[PoolSize];
  std::int32_t count;  // entries handed out

  // Every chain empty and no entry handed out; the pool's contents stay.
  void clear() {
    std::fill(std::begin(heads), std::end(heads), nullptr);
    count = 0;
  }
  bool full() const { return count >= PoolSize; }

  // The first entry of the bucket's chain, newest first, that match accepts; null when none.
  template <typename Match>
  Entry* find(int bucket, Match match) const {
    for (Entry* e = heads[bucket]; e; e = e->next)
      if (match(*e)) return e;
    return nullptr;
  }

  // The next pool entry, set to value and linked at the head of the bucket's
  // chain. The pool must not be full.
  Entry* push(int bucket, const Entry& value) {
    Entry* e = &pool[count++];
    *e = value;
    e->next = heads[bucket];
    heads[bucket] = e;
    return e;
  }
};
