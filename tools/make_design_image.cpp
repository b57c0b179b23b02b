/*
 * Reduces full-colour pictures to a common palette and turns pictures into file bytes. quantise
 * counts the colours of its images together, lets median_cut choose averages for those that need
 * not stay exact, and maps each pixel to an index. The Indexed results share one palette and can
 * go to bitmap_bytes for an 8-bit BMP or to table_colours for a count of what they use. png_bytes
 * stands apart and takes an unreduced image.
 */
#include "tools/make_design_image.h"

#include <QBuffer>
#include <algorithm>
#include <array>
#include <map>
#include <unordered_map>

namespace design_image {

namespace {

// These colours pass through quantise unchanged and cost nothing of the budget; table_colours
// leaves them out for the same reason.
constexpr QRgb kFixed[16] = {
    qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
    qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
    qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
    qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};

constexpr int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
constexpr int kDitherAmplitude = 10;

// Sets the alpha to 255, so colours that differ only in alpha compare as equal in the sets and
// maps below.
QRgb opaque(QRgb c) { return qRgb(qRed(c), qGreen(c), qBlue(c)); }

struct Weighted {
  QRgb colour;
  int64_t count;
};

// total, channel and range are derived from colours, so Measure must run after the list changes
// and before Score, Mean or split.
struct Box {
  std::vector<Weighted> colours;
  int64_t total = 0;
  int channel = 0;  // the widest channel
  int range = 0;
  void Measure() {
    std::array<int, 3> low{255, 255, 255}, high{0, 0, 0};
    total = 0;
    for (const Weighted& w : colours) {
      const int v[3] = {qRed(w.colour), qGreen(w.colour), qBlue(w.colour)};
      for (int c = 0; c < 3; ++c) {
        low[c] = std::min(low[c], v[c]);
        high[c] = std::max(high[c], v[c]);
      }
      total += w.count;
    }
    // Starting below zero lets a single-colour box still get a channel, with range 0. On a tie the
    // earlier channel stays.
    range = -1;
    for (int c = 0; c < 3; ++c) {
      if (high[c] - low[c] > range) {
        range = high[c] - low[c];
        channel = c;
      }
    }
  }
  // Weighs spread against the root of the pixel count: range 20 with 100 pixels scores 200, range
  // 10 with 900 scores 300 and is split first. A box with one colour cannot be split and gets -1.
  double Score() const { return colours.size() < 2 ? -1.0 : range * std::sqrt(double(total)); }
  QRgb Mean() const {
    int64_t sum[3] = {0, 0, 0};
    for (const Weighted& w : colours) {
      sum[0] += qRed(w.colour) * w.count;
      sum[1] += qGreen(w.colour) * w.count;
      sum[2] += qBlue(w.colour) * w.count;
    }
    // Adding half the total rounds to the nearest value: sum 7 over 2 pixels gives (7 + 1) / 2 =
    // 4. The total must not be zero.
    auto mean = [&](int c) { return static_cast<int>((sum[c] + total / 2) / total); };
    return qRgb(mean(0), mean(1), mean(2));
  }
};

int channel_of(QRgb c, int channel) {
  return channel == 0 ? qRed(c) : channel == 1 ? qGreen(c) : qBlue(c);
}

// Splits the box at the weighted median of its widest channel.
std::pair<Box, Box> split(Box box) {
  const int ch = box.channel;
  // Equal channel values are ordered by the whole colour, so the cut does not depend on how
  // std::sort places ties.
  std::sort(box.colours.begin(), box.colours.end(), [ch](const Weighted& a, const Weighted& b) {
    int x = channel_of(a.colour, ch), y = channel_of(b.colour, ch);
    return x != y ? x < y : a.colour < b.colour;
  });
  int64_t half = box.total / 2, running = 0;
  size_t cut = 1;
  // Stopping before the last colour leaves at least one for b, as cut starting at 1 does for a.
  // Counts 1, 1, 10 have half 6, which is not reached, so the last colour is split off alone.
  for (size_t i = 0; i + 1 < box.colours.size(); ++i) {
    running += box.colours[i].count;
    cut = i + 1;
    if (running >= half) break;
  }
  Box a, b;
  a.colours.assign(box.colours.begin(), box.colours.begin() + cut);
  b.colours.assign(box.colours.begin() + cut, box.colours.end());
  a.Measure();
  b.Measure();
  return {std::move(a), std::move(b)};
}

// May return fewer colours than count: splitting ends when no box holds two different colours.
std::vector<QRgb> median_cut(const std::map<QRgb, int64_t>& histogram, int count) {
  std::vector<QRgb> result;
  if (histogram.empty() || count <= 0) return result;
  Box all;
  for (const auto& [colour, n] : histogram) all.colours.push_back({colour, n});
  all.Measure();
  std::vector<Box> boxes{std::move(all)};
  while (static_cast<int>(boxes.size()) < count) {
    auto widest = std::max_element(boxes.begin(), boxes.end(), [](const Box& a, const Box& b) {
      return a.Score() < b.Score();
    });
    if (widest->Score() <= 0) break;
    auto [a, b] = split(std::move(*widest));
    *widest = std::move(a);
    // Must follow the assignment through widest, because growing the vector can move the boxes and
    // invalidate that iterator.
    boxes.push_back(std::move(b));
  }
  for (const Box& box : boxes) result.push_back(box.Mean());
  return result;
}

// A weighted squared distance, used for comparison only, so no root is needed. A step of 10 costs
// 400 in green, 300 in red and 200 in blue.
int distance(QRgb a, int r, int g, int b) {
  const int dr = qRed(a) - r, dg = qGreen(a) - g, db = qBlue(a) - b;
  return 3 * dr * dr + 4 * dg * dg + 2 * db * db;
}

// Writes the low byte first, as BMP requires: 0x1234 becomes 34 12.
void put16(std::string& out, uint32_t v) {
  out.push_back(static_cast<char>(v & 0xff));
  out.push_back(static_cast<char>((v >> 8) & 0xff));
}
void put32(std::string& out, uint32_t v) {
  put16(out, v & 0xffff);
  put16(out, v >> 16);
}

}  // namespace

bool is_fixed_colour(QRgb colour) {
  return std::find(std::begin(kFixed), std::end(kFixed), opaque(colour)) != std::end(kFixed);
}

std::vector<Indexed> quantise(const std::vector<QImage>& images, const QuantiseOptions& options) {
  std::set<QRgb> exact;
  for (QRgb c : options.exact) exact.insert(opaque(c));
  // Expects a colour that has been through opaque, since exact holds such values.
  auto kept = [&](QRgb c) { return is_fixed_colour(c) || exact.count(c) > 0; };

  std::map<QRgb, int64_t> histogram;
  std::set<QRgb> kept_present;
  for (const QImage& image : images) {
    for (int y = 0; y < image.height(); ++y) {
      const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
      for (int x = 0; x < image.width(); ++x) {
        QRgb c = opaque(row[x]);
        if (kept(c)) kept_present.insert(c);
        else ++histogram[c];
      }
    }
  }
  int exact_present = 0;
  // Exact colours that occur are paid from the budget, fixed ones are not: budget 64 with one key
  // present leaves 63 for the cut.
  for (QRgb c : kept_present) exact_present += is_fixed_colour(c) ? 0 : 1;
  std::vector<QRgb> cut = median_cut(histogram, options.budget - exact_present);
  // No painted colour may turn into a key: move such a one by a step.
  for (QRgb& c : cut) {
    while (exact.count(c)) c = qRgb(qRed(c), qGreen(c) ^ 1, qBlue(c));
  }

  std::vector<QRgb> palette(kept_present.begin(), kept_present.end());
  // Kept colours fill the palette up to here. nearest searches from this index on, so a painted
  // pixel is not matched to a key.
  const size_t first_cut = palette.size();
  for (QRgb c : cut) {
    if (std::find(palette.begin(), palette.end(), c) == palette.end()) palette.push_back(c);
  }
  std::unordered_map<QRgb, uint8_t> index_of;
  // An index is one byte, so the palette must not exceed 256 entries.
  for (size_t i = 0; i < palette.size(); ++i) index_of.emplace(palette[i], static_cast<uint8_t>(i));

  std::unordered_map<QRgb, uint8_t> nearest_cache;
  auto nearest = [&](int r, int g, int b) -> uint8_t {
    const QRgb key = qRgb(r, g, b);
    auto hit = nearest_cache.find(key);
    if (hit != nearest_cache.end()) return hit->second;
    size_t best = first_cut;
    int best_distance = INT32_MAX;
    for (size_t i = first_cut; i < palette.size(); ++i) {
      int d = distance(palette[i], r, g, b);
      if (d < best_distance) {
        best_distance = d;
        best = i;
      }
    }
    nearest_cache.emplace(key, static_cast<uint8_t>(best));
    return static_cast<uint8_t>(best);
  };

  std::vector<Indexed> result;
  for (const QImage& image : images) {
    Indexed out;
    out.width = image.width();
    out.height = image.height();
    out.pixels.resize(static_cast<size_t>(out.width) * out.height);
    out.palette = palette;
    for (int y = 0; y < image.height(); ++y) {
      const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
      for (int x = 0; x < image.width(); ++x) {
        QRgb c = opaque(row[x]);
        uint8_t& to = out.pixels[static_cast<size_t>(y) * out.width + x];
        // Kept pixels skip the dithering, which would shift them off their exact colour.
        if (kept(c)) {
          to = index_of.at(c);
          continue;
        }
        // Table values 0 and 15 give -5 and +5, while 7 and 8 give 0 through integer division. The
        // shifts cancel out over a 4 x 4 block, and the three channels share one shift.
        int shift = options.dither ? (kBayer[y & 3][x & 3] * 2 - 15) * kDitherAmplitude / 30 : 0;
        // qRgb keeps only the low byte, so without the clamp 255 + 5 would wrap round to 4.
        auto clamp = [](int v) { return std::clamp(v, 0, 255); };
        to = nearest(clamp(qRed(c) + shift), clamp(qGreen(c) + shift), clamp(qBlue(c) + shift));
      }
    }
    result.push_back(std::move(out));
  }
  return result;
}

std::set<QRgb> table_colours(const Indexed& picture) {
  // The palette is shared by all images of one quantise call, so entries this picture does not use
  // must be left out.
  std::array<bool, 256> used{};
  for (uint8_t p : picture.pixels) used[p] = true;
  std::set<QRgb> colours;
  for (size_t i = 0; i < picture.palette.size(); ++i) {
    if (used[i] && !is_fixed_colour(picture.palette[i])) colours.insert(picture.palette[i]);
  }
  return colours;
}

std::string bitmap_bytes(const Indexed& picture) {
  // BMP rows are padded to a multiple of four bytes: width 5 takes 8, width 8 stays 8.
  const uint32_t stride = (static_cast<uint32_t>(picture.width) + 3) & ~3u;
  const uint32_t image_size = stride * static_cast<uint32_t>(picture.height);
  const uint32_t offset = 14 + 40 + 256 * 4;
  std::string out;
  out.reserve(offset + image_size);
  out += "BM";
  put32(out, offset + image_size);
  put32(out, 0);
  put32(out, offset);
  put32(out, 40);
  put32(out, static_cast<uint32_t>(picture.width));
  // A positive height means that rows are stored from the bottom up, which the last loop follows.
  put32(out, static_cast<uint32_t>(picture.height));
  put16(out, 1);
  put16(out, 8);
  put32(out, 0);  // no compression
  put32(out, image_size);
  put32(out, 2835);  // 72 dots per inch
  put32(out, 2835);
  put32(out, 0);
  put32(out, 0);
  // The table is filled up with black to 256 entries, because offset counts on its full 1024
  // bytes.
  for (int i = 0; i < 256; ++i) {
    QRgb c = i < static_cast<int>(picture.palette.size()) ? picture.palette[i] : qRgb(0, 0, 0);
    out.push_back(static_cast<char>(qBlue(c)));
    out.push_back(static_cast<char>(qGreen(c)));
    out.push_back(static_cast<char>(qRed(c)));
    out.push_back('\0');
  }
  for (int y = picture.height - 1; y >= 0; --y) {
    const uint8_t* row = picture.pixels.data() + static_cast<size_t>(y) * picture.width;
    out.append(reinterpret_cast<const char*>(row), static_cast<size_t>(picture.width));
    out.append(stride - static_cast<uint32_t>(picture.width), '\0');
  }
  return out;
}

std::string png_bytes(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  // The format is named because a buffer has no file ending to tell it from.
  image.save(&buffer, "PNG");
  return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

}  // namespace design_image
