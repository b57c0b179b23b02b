/*
 * Fills senkei_pst for both sides. load_senkei_data first lets find_senkei_cache copy the blocks
 * it already holds, and opens the file only for the sides reported missing. Each block read is
 * turned to its side's orientation in a cache slot and copied from there. The path must be set
 * before the first load that needs the file.
 */
#include "engine/senkei/senkei_data.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace {

std::string data_path;

bool slot_empty(const senkei_cache_slot& slot) { return slot.stage < 0; }

void empty_slot(senkei_cache_slot& slot) {
  slot.stage = -1;
  slot.strategy = -1;
}

struct file_closer {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using file_ptr = std::unique_ptr<std::FILE, file_closer>;

bool valid_request(int stage, int strategy) {
  return stage >= 0 && stage < EVAL_STAGE_COUNT && strategy >= 0 && strategy < SENKEI_COUNT;
}

// Reads the (stage, strategy) block whole, decoding its little-endian ints.
bool read_block(std::FILE* f, int stage, int strategy, std::int32_t block[SENKEI_BLOCK_INTS]) {
  unsigned char bytes[SENKEI_BLOCK_BYTES];
  if (std::fseek(f, senkei_block_offset(strategy, stage), SEEK_SET) != 0) return false;
  if (std::fread(bytes, 1, sizeof bytes, f) != sizeof bytes) return false;
  for (int i = 0; i < SENKEI_BLOCK_INTS; ++i) {
    const unsigned char* b = bytes + 4 * i;
    // The bytes are joined as unsigned values, so a high byte of 0x80 or more does not overflow a
    // signed shift. Bytes 10 27 00 00 (hex) give 10000.
    block[i] = static_cast<std::int32_t>(std::uint32_t{b[0]} | std::uint32_t{b[1]} << 8 |
                                         std::uint32_t{b[2]} << 16 | std::uint32_t{b[3]} << 24);
  }
  return true;
}

}  // namespace

// Empty at program start.
senkei_cache_slot senkei_cache[2][2] = {{{-1, -1, {}}, {-1, -1, {}}}, {{-1, -1, {}}, {-1, -1, {}}}};

// Blocks already cached stay in use after the path changes.
void set_senkei_data_path(const char* path) { data_path = path ? path : ""; }
const char* senkei_data_path() { return data_path.c_str(); }

void clear_senkei_cache() {
  for (auto& side : senkei_cache)
    for (auto& slot : side) empty_slot(slot);
}

int find_senkei_cache(int stage, const int strategies[2]) {
  int missing = 0;
  for (int side = 0; side < 2; ++side) {
    bool found = false;
    for (const senkei_cache_slot& slot : senkei_cache[side]) {
      // The empty test comes first so that a request for (-1, -1) cannot match an unused slot.
      if (!slot_empty(slot) && slot.stage == stage && slot.strategy == strategies[side]) {
        std::memcpy(senkei_pst[side], slot.table, sizeof slot.table);
        found = true;
        break;
      }
    }
    if (!found) missing |= 1 << side;
  }
  return missing;
}

int pick_senkei_cache_slot(int side, int stage, int strategy) {
  senkei_cache_slot(&slots)[2] = senkei_cache[side];
  int chosen = 1;
  // Slot 0 is taken when it is empty, or when both are full and it holds an earlier stage than the
  // new one. With stages 0 and 1 held, a stage 1 request replaces slot 0 and a stage 0 request
  // slot 1.
  if (slot_empty(slots[0]) || (!slot_empty(slots[1]) && slots[0].stage < stage)) chosen = 0;
  slots[chosen].stage = stage;
  slots[chosen].strategy = strategy;
  return chosen;
}

int load_senkei_data(int stage, const int strategies[2]) {
  int missing = find_senkei_cache(stage, strategies);
  if (missing == 0) return 0;
  // Ids are checked before a slot is picked, so a bad request evicts nothing.
  for (int side = 0; side < 2; ++side)
    if ((missing >> side & 1) && !valid_request(stage, strategies[side])) return 1;

  // Binary mode keeps the byte offsets exact on platforms that translate line ends.
  file_ptr f(std::fopen(data_path.c_str(), "rb"));
  if (!f) return 1;
  char magic[SENKEI_MAGIC_SIZE];
  if (std::fread(magic, 1, sizeof magic, f.get()) != sizeof magic ||
      std::memcmp(magic, SENKEI_FILE_MAGIC, sizeof magic) != 0)
    return 1;

  for (int side = 0; side < 2; ++side) {
    if (!(missing >> side & 1)) continue;
    // The slot is labelled before its table is filled, so a failure from here on has to empty it.
    // Side 0 may already have its new table when side 1 fails.
    senkei_cache_slot& slot = senkei_cache[side][pick_senkei_cache_slot(side, stage, strategies[side])];
    std::int32_t block[SENKEI_BLOCK_INTS];
    if (!read_block(f.get(), stage, strategies[side], block)) {
      empty_slot(slot);  // a block not read whole never stays in the cache
      return 1;
    }
    senkei_orient_block(side, block, slot.table);
    std::memcpy(senkei_pst[side], slot.table, sizeof slot.table);
  }
  return 0;
}
