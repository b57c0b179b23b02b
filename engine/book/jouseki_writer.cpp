/*
 * Serialises positions into a book image: magic, three totals, a directory of buckets, then the
 * positions with their moves. Sorting comes first, because each directory entry describes its
 * bucket as one contiguous run of positions. The limits are checked before the first byte is
 * written, so the result is a complete image or an empty string.
 */
#include "engine/book/jouseki_writer.h"

#include <algorithm>
#include <cstring>

#include "engine/book/jouseki_format.h"

namespace {

void put(std::string& out, std::uint32_t v, int bytes) {
  // The low byte goes first: 0x1234 in 2 bytes becomes 34 12.
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>(v >> (8 * i) & 0xFF));
}

bool fits(int version, std::uint64_t v) { return version >= 3 ? v <= 0xFFFFFFFFu : v <= 0xFFFFu; }

}  // namespace

std::string jouseki_write_image(int version, std::vector<jouseki_book_position> positions, std::uint32_t bucket_count) {
  if ((version != 2 && version != 3) || bucket_count == 0) return {};
  // Bucket order, then (key1, key0) decreasing within the bucket.
  std::sort(positions.begin(), positions.end(), [bucket_count](const auto& a, const auto& b) {
    std::uint32_t ba = jouseki_bucket_of(a.key0, a.key1, bucket_count), bb = jouseki_bucket_of(b.key0, b.key1, bucket_count);
    if (ba != bb) return ba < bb;
    if (a.key1 != b.key1) return a.key1 > b.key1;
    return a.key0 > b.key0;
  });
  std::vector<std::uint32_t> first(bucket_count, 0), count(bucket_count, 0);
  std::uint64_t moves = 0;
  for (std::size_t i = 0; i < positions.size(); ++i) {
    std::uint32_t b = jouseki_bucket_of(positions[i].key0, positions[i].key1, bucket_count);
    if (count[b] == 0) first[b] = static_cast<std::uint32_t>(i);
    ++count[b];
    if (positions[i].moves.size() > 255) return {};
    moves += positions[i].moves.size();
  }
  if (!fits(version, bucket_count) || !fits(version, positions.size()) || !fits(version, moves)) return {};
  for (std::uint32_t b = 0; b < bucket_count; ++b) {
    // The count of a bucket takes 2 bytes in both versions, so this limit does not depend on
    // fits().
    if (count[b] > 0xFFFF) return {};
    // An empty bucket starts where the previous one ends: counts 2, 0, 1 give first 0, 2, 2. Going
    // upward matters, as first[b - 1] must already be set.
    if (count[b] == 0) first[b] = b == 0 ? 0 : first[b - 1] + count[b - 1];
  }

  const int count_size = jouseki_count_size(version);
  std::string out(version >= 3 ? JOUSEKI_MAGIC_V3 : JOUSEKI_MAGIC_V2, JOUSEKI_MAGIC_SIZE);
  put(out, bucket_count, count_size);
  put(out, static_cast<std::uint32_t>(positions.size()), count_size);
  put(out, static_cast<std::uint32_t>(moves), count_size);
  for (std::uint32_t b = 0; b < bucket_count; ++b) {
    put(out, first[b], count_size);
    put(out, count[b], 2);
  }
  for (const jouseki_book_position& p : positions) {
    put(out, p.key0, 4);
    put(out, p.key1, 4);
    // One byte holds the move count, hence the limit of 255 above.
    put(out, static_cast<std::uint32_t>(p.moves.size()), 1);
    for (const jouseki_book_move& m : p.moves) {
      put(out, m.code, 2);
      put(out, m.mask, 4);
    }
  }
  return out;
}
