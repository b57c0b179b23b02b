/*
 * Loads an opening book file into one jouseki_table and looks positions up in it by their two-word
 * key. Loading follows the file's order with a single read cursor: magic, counts, bucket records,
 * then positions with their moves. The counts are checked against the file size before memory is
 * taken for them, and a table that turns out bad is freed again. A lookup picks a bucket from the
 * key and scans its positions in falling key order. The pointers it hands out lead into the
 * table's own arrays, so they hold until jouseki_free.
 */
#include "engine/book/jouseki_book.h"

#include <chrono>
#include <cstring>
#include <new>

#include "engine/engine_log.h"
#include "engine/book/jouseki_mem_file.h"

namespace {

// Closes the file on each return path of jouseki_load. This includes a failed open, so
// mem_file_close has to accept null.
struct mem_file_holder {
  mem_file* mf;
  ~mem_file_holder() { mem_file_close(mf); }
};

int read_version(mem_file* mf) {
  char magic[JOUSEKI_MAGIC_SIZE];
  if (mem_file_read(magic, 1, sizeof magic, mf) != sizeof magic) return 0;
  if (std::memcmp(magic, JOUSEKI_MAGIC_V2, sizeof magic) != 0 && std::memcmp(magic, JOUSEKI_MAGIC_V3, sizeof magic) != 0)
    return 0;
  // The seventh character is the version digit, so '3' gives 3. The 0 returned above stands for a
  // file that is no book.
  return magic[6] - '0';
}

std::uint32_t read_count(mem_file* mf, int version) {
  return version >= 3 ? mem_file_get_dword(mf) : mem_file_get_word(mf);
}

// The file size that counts B, P and M stand for; a book file is read only
// when it is exactly that long, so that no count can ask for more than the
// file holds.
std::uint64_t expected_size(int version, std::uint64_t buckets, std::uint64_t positions, std::uint64_t moves) {
  // A version 2 book with 1 bucket, 1 position and 2 moves takes 8 + 6 + 4 + 9 + 12 = 39 bytes.
  // The sum is in 64 bits, which the largest 32-bit counts cannot overflow.
  return JOUSEKI_MAGIC_SIZE + 3 * jouseki_count_size(version) + buckets * jouseki_bucket_record_size(version) +
         positions * JOUSEKI_POSITION_HEAD_SIZE + moves * JOUSEKI_MOVE_SIZE;
}

jouseki_table* allocate_table(std::uint32_t buckets, std::uint32_t positions, std::uint32_t moves) {
  // The braces zero the pointers, so jouseki_free can take a table with some of its arrays still
  // missing.
  jouseki_table* t = new (std::nothrow) jouseki_table{};
  if (!t) return nullptr;
  // A count of 0 still gets one element.
  t->buckets = new (std::nothrow) jouseki_bucket[buckets ? buckets : 1];
  t->positions = new (std::nothrow) jouseki_position[positions ? positions : 1];
  t->codes = new (std::nothrow) std::uint16_t[moves ? moves : 1];
  t->masks = new (std::nothrow) std::uint32_t[moves ? moves : 1];
  if (!t->buckets || !t->positions || !t->codes || !t->masks) {
    jouseki_free(t);
    return nullptr;
  }
  t->bucket_count = static_cast<int>(buckets);
  t->position_count = static_cast<int>(positions);
  t->move_count = static_cast<int>(moves);
  return t;
}

// Bucket records, each clamped to the positions the book holds.
void read_buckets(mem_file* mf, int version, jouseki_table* t) {
  for (int b = 0; b < t->bucket_count; ++b) {
    std::uint32_t first = read_count(mf, version);
    std::uint32_t count = mem_file_get_word(mf);
    std::uint32_t total = static_cast<std::uint32_t>(t->position_count);
    if (first > total) first = total;
    // Comparing with total - first avoids a sum that could wrap. With 10 positions, first 8 and
    // count 5 become 8 and 2, while first 12 becomes 10 with count 0.
    if (count > total - first) count = total - first;
    t->buckets[b] = {static_cast<int>(first), static_cast<int>(count)};
  }
}

// Position records with their moves; false when a position's moves run past
// the move count or the moves do not fill it exactly.
bool read_positions(mem_file* mf, jouseki_table* t) {
  // The file does not store where a position's moves begin, so this running total supplies first.
  int moves = 0;
  for (int p = 0; p < t->position_count; ++p) {
    jouseki_position& pos = t->positions[p];
    pos.key0 = mem_file_get_dword(mf);
    pos.key1 = mem_file_get_dword(mf);
    pos.n = static_cast<std::uint8_t>(mem_file_getc(mf));
    pos.first = moves;
    // The test stands before the inner loop because codes and masks have room for move_count
    // entries and no more.
    if (pos.n > t->move_count - moves) return false;
    for (int i = 0; i < pos.n; ++i, ++moves) {
      t->codes[moves] = static_cast<std::uint16_t>(mem_file_get_word(mf));
      t->masks[moves] = mem_file_get_dword(mf);
    }
  }
  // Both the promised moves and the bytes of the file have to be used up exactly.
  return moves == t->move_count && mem_file_left(mf) == 0;
}

int format_mismatch() {
  engine_log("jouseki: format mismatch\n");
  return JOUSEKI_FORMAT_MISMATCH;
}

}  // namespace

// *out is written on success and left as it was on each failure, so the caller must go by the
// return value.
int jouseki_load(const char* path, jouseki_table** out) {
  auto start = std::chrono::steady_clock::now();
  mem_file_holder file{mem_file_open(path)};
  mem_file* mf = file.mf;
  if (!mf) {
    engine_log("jouseki: can't open data-file:%s\n", path);
    return JOUSEKI_CANNOT_OPEN;
  }
  int version = read_version(mf);
  if (version == 0) return format_mismatch();
  engine_log("jouseki file's version is %d\n", version);

  // The three counts must be present before they are read, since the full size check depends on
  // them.
  if (mem_file_left(mf) < 3 * jouseki_count_size(version)) {
    engine_log("error! file size is too short!\n");
    return JOUSEKI_FORMAT_MISMATCH;
  }
  std::uint32_t buckets = read_count(mf, version);
  std::uint32_t positions = read_count(mf, version);
  std::uint32_t moves = read_count(mf, version);
  std::uint64_t expected = expected_size(version, buckets, positions, moves);
  // Too short and too long give the same answer and differ in the log text.
  if (expected > static_cast<std::uint64_t>(mf->size)) {
    engine_log("error! file size is too short!\n");
    return JOUSEKI_FORMAT_MISMATCH;
  }
  if (expected < static_cast<std::uint64_t>(mf->size)) return format_mismatch();

  jouseki_table* t = allocate_table(buckets, positions, moves);
  if (!t) {
    engine_log("jouseki: memory allocation failed\n");
    return JOUSEKI_NO_MEMORY;
  }
  read_buckets(mf, version, t);
  if (!read_positions(mf, t)) {
    jouseki_free(t);
    return format_mismatch();
  }
  *out = t;
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
  engine_log("JosekiInit: int costs %d milliseconds to load a joseki file.\n", static_cast<int>(ms));
  return JOUSEKI_LOADED;
}

// Also clears up a half-built table from allocate_table, as delete[] on a null array does nothing.
void jouseki_free(jouseki_table* table) {
  if (!table) return;
  delete[] table->buckets;
  delete[] table->positions;
  delete[] table->codes;
  delete[] table->masks;
  delete table;
}

// On a miss the answer is 0 and *codes and *masks keep their old values. Either pointer may be
// null when the caller does not need it.
int jouseki_find_key(const jouseki_table* table, std::uint32_t key0, std::uint32_t key1,
                     const std::uint16_t** codes, const std::uint32_t** masks) {
  // An empty book has to stop here, because the bucket is found by a modulo with bucket_count.
  if (!table || table->bucket_count <= 0) return 0;
  const jouseki_bucket& bucket =
      table->buckets[jouseki_bucket_of(key0, key1, static_cast<std::uint32_t>(table->bucket_count))];
  // key1 forms the high half, which matches the order in which the file sorts a bucket.
  auto key = [](std::uint32_t k0, std::uint32_t k1) { return std::uint64_t{k1} << 32 | k0; };
  const std::uint64_t wanted = key(key0, key1);
  for (int i = 0; i < bucket.count; ++i) {
    const jouseki_position& pos = table->positions[bucket.first + i];
    std::uint64_t here = key(pos.key0, pos.key1);
    // Keys fall along the bucket, so a smaller one ends the search. Among 9, 7 and 4, a search for
    // 5 passes 9 and 7 and gives up at 4.
    if (here > wanted) continue;
    if (here < wanted) return 0;
    if (codes) *codes = table->codes + pos.first;
    if (masks) *masks = table->masks + pos.first;
    return pos.n;
  }
  return 0;
}
