/*
 * Builds a 256-entry colour table and moves pictures onto it. The fixed colours go in first,
 * because merging looks for them at both ends of the table. Each merge then maps a picture's own
 * colour indices to table entries, adds colours that are missing, rewrites the pixels and hands
 * the picture a copy of the table. The returned end position lets a caller work out how much of
 * the range is taken before the next merge.
 */
#include "frontend/images/palette_tools.h"

#include <algorithm>
#include <optional>

namespace {

// The sixteen standard colours: entries 0-7, then 248-255.
constexpr RgbQuad rgb(uint8_t r, uint8_t g, uint8_t b) { return {b, g, r, 0}; }
constexpr RgbQuad kLowFixed[8] = {rgb(0, 0, 0),     rgb(128, 0, 0),   rgb(0, 128, 0),
                                  rgb(128, 128, 0), rgb(0, 0, 128),   rgb(128, 0, 128),
                                  rgb(0, 128, 128), rgb(192, 192, 192)};
constexpr RgbQuad kHighFixed[8] = {rgb(128, 128, 128), rgb(255, 0, 0),   rgb(0, 255, 0),
                                   rgb(255, 255, 0),   rgb(0, 0, 255),   rgb(255, 0, 255),
                                   rgb(0, 255, 255),   rgb(255, 255, 255)};

// Searches the half-open range from .. to - 1 and returns the lowest matching entry; an empty
// range finds nothing.
std::optional<int> find_in(const ColorTable& table, RgbQuad color, int from, int to) {
  for (int i = from; i < to; ++i) {
    if (table[i] == color) return i;
  }
  return std::nullopt;
}

int merge(ColorTable& table, CDibImage& image, int start, int count, int used,
          bool search_range) {
  if (image.IsEmpty()) return start + used;
  // The order matters: count is limited by the clamped start, and used by the clamped count, so
  // entries written below stay inside the table.
  start = std::clamp(start, 0, 256);
  count = std::clamp(count, 0, 256 - start);
  used = std::clamp(used, 0, count);

  // 1. Where each of the image's colours is already in the table.
  std::array<std::optional<int>, 256> map;
  for (int c = 0; c < 256; ++c) {
    RgbQuad color = image.Colors()[c];
    if (search_range) map[c] = find_in(table, color, start, start + used);
    if (!map[c]) map[c] = find_in(table, color, 0, 8);
    if (!map[c]) map[c] = find_in(table, color, 248, 256);
  }
  // 2. New colours in the order the pixels meet them, bottom row first.
  int added = 0;
  const int width = image.Width(), height = image.Height();
  // With start 8, count 100 and used 20, new colours go to entries 28 to 107, and both loops stop
  // once 80 are added. Only colours that pixels really use take an entry.
  for (int row = height - 1; row >= 0 && added < count - used; --row) {
    const uint8_t* pixel = image.Row(row);
    for (int x = 0; x < width && added < count - used; ++x) {
      if (map[pixel[x]]) continue;
      int entry = start + used + added++;
      table[entry] = image.Colors()[pixel[x]];
      // The map is keyed by the picture's index, so later pixels with this index reuse the entry.
      map[pixel[x]] = entry;
    }
  }
  // 3 and 4. The rest become 0; the pixels take their table indices.
  for (int row = 0; row < height; ++row) {
    uint8_t* pixel = image.Row(row);
    for (int x = 0; x < width; ++x) pixel[x] = static_cast<uint8_t>(map[pixel[x]].value_or(0));
  }
  // The picture's own colours are needed until here, since the steps above read them to fill the
  // map and the table.
  image.Colors() = table;
  return start + used + added;
}

}  // namespace

int CreateIdentityPalette(IdentityPalette& palette, ColorTable& table) {
  std::copy(std::begin(kLowFixed), std::end(kLowFixed), table.begin());
  std::copy(std::begin(kHighFixed), std::end(kHighFixed), table.begin() + 248);
  for (int i = 0; i < 256; ++i) palette.entries[i] = {table[i].blue, table[i].green, table[i].red, 0};
  palette.created = true;
  return 1;
}

int MergeImagePalette(ColorTable& table, CDibImage& image, int start, int count, int used) {
  return merge(table, image, start, count, used, true);
}

void MergeImagePaletteFresh(ColorTable& table, CDibImage& image, int start, int count) {
  merge(table, image, start, count, 0, false);
}
