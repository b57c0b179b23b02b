/*
 * Compares the numbers of the parsed design sources with the space they must fit, and throws
 * SourceError at the first mismatch, so a later fault shows up once the earlier one is mended.
 * check_layouts goes through check_design, which runs check_size on the size variants before it
 * compares neighbouring sizes and the menu buttons. check_budgets adds up the planned colour
 * budgets, while check_colours counts the colours it is handed.
 */
#include "tools/make_design_check.h"

#include <string>

namespace design_check {

using design_source::DesignSource;
using design_source::SizeSource;
using design_source::SourceError;

namespace {

struct Box {
  const char* what;
  int x, y, w, h;
};

std::string text_of(const Box& b) {
  return std::string(b.what) + " (" + std::to_string(b.x) + ", " + std::to_string(b.y) + ", " +
         std::to_string(b.w) + " x " + std::to_string(b.h) + ")";
}

bool inside(const Box& b, int width, int height) {
  // A box may touch the edge: x 10 with w 90 fits a width of 100, x 11 does not. An empty box is
  // refused even where its corner lies inside.
  return b.w > 0 && b.h > 0 && b.x >= 0 && b.y >= 0 && b.x + b.w <= width && b.y + b.h <= height;
}

// Reads k up to index 36, so k must hold at least 37 numbers.
void check_size(const SizeSource& s) {
  const auto& k = s.k;
  const int c = s.cell;
  auto refuse = [&](const std::string& what) {
    throw SourceError(s.where + ": size " + std::to_string(c) + ": " + what);
  };
  if (k[1] <= 0 || k[2] <= 0) refuse("the board picture has no size");
  if (k[5] < c || k[6] < c) refuse("a square is smaller than the piece cell of " + std::to_string(c));
  // k7 and k8 are the corner of the squares, and a strip one cell wide surrounds them. With c 40,
  // k5 44 and k7 100 the box runs from 60 over 9 x 44 + 80 = 476 pixels to 536.
  const Box boxes[] = {
      {"the squares with their label strips", k[7] - c, k[8] - c, 9 * k[5] + 2 * c, 9 * k[6] + 2 * c},
      {"hand box 0", k[9], k[10], 4 * c, 5 * c},
      {"hand box 1", k[11], k[12], 4 * c, 5 * c},
      // The view copies four pixels more than the clock area's width.
      {"clock area A", k[15], k[16], k[19] + 4, k[20]},
      {"clock area B", k[17], k[18], k[19] + 4, k[20]},
      {"name box A", k[21], k[22], k[25], k[26]},
      {"name box B", k[23], k[24], k[25], k[26]},
  };
  for (const Box& b : boxes) {
    if (!inside(b, k[1], k[2])) {
      refuse(text_of(b) + " lies outside the board picture of " + std::to_string(k[1]) + " x " +
             std::to_string(k[2]));
    }
  }
  if (k[29] <= 0 || k[30] <= 0) refuse("the record window has no size");
  for (int i = 31; i <= 36; ++i) {
    if (k[i] <= 0) refuse("glyph width or row height k" + std::to_string(i) + " is not positive");
  }
  // The sheet gives the mark the space from 12 x k33 to 13 x k33, where the state marker begins; a
  // wider mark cell would run into it.
  if (k[31] > k[33]) refuse("the extra-minute mark is wider than a digit cell of the clock sheet");
  if (k[20] < 3 * k[36]) refuse("a clock area is lower than three glyph rows");
}

void check_design(const DesignSource& d) {
  for (const SizeSource& s : d.sizes) check_size(s);
  for (size_t i = 1; i < d.sizes.size(); ++i) {
    const auto& a = d.sizes[i - 1].k;
    const auto& b = d.sizes[i].k;
    // The width k3 must grow strictly, while the height k4 may stay the same: 900 x 600 may follow
    // 800 x 600, but 800 x 700 may not.
    if (b[3] <= a[3] || b[4] < a[4]) {
      throw SourceError(d.sizes[i].where + ": the smallest window must grow from size to size");
    }
  }
  for (size_t i = 0; i < d.menu_items.size(); ++i) {
    const auto& item = d.menu_items[i];
    // Buttons are stored as edges, so left 10 and right 110 make a width of 100; swapped edges
    // give a negative width, which inside refuses.
    const Box b{"button", item.left, item.top, item.right - item.left, item.bottom - item.top};
    if (!inside(b, d.menu_width, d.menu_height)) {
      throw SourceError(d.file + ": design " + std::to_string(d.number) + ": start-menu " +
                        text_of(b) + " " + std::to_string(i) + " lies outside the panel");
    }
  }
}

}  // namespace

void check_layouts(const design_source::Sources& sources) {
  for (const DesignSource& d : sources.designs) check_design(d);
}

void check_budgets(const design_source::Sources& sources) {
  for (const DesignSource& d : sources.designs) {
    const int own = d.Budget("board") + d.Budget("background") + d.Budget("clock");
    for (const auto& set : sources.piece_sets) {
      // A sheet needs its key colour and at least one colour of its own.
      if (set.budget < 2) throw SourceError(set.where + ": piece set " + set.base + " has no colour budget");
      // Each piece set is tried with each design. Budgets of 100, 40 and 24 leave 60 entries for
      // the pieces; a set with 61 makes 225 and is refused.
      const int total = own + set.budget;
      if (total > kViewEntries) {
        throw SourceError(d.file + ": the colours of design " + std::to_string(d.number) +
                          " with piece set " + set.base + " (" + std::to_string(total) +
                          ") do not fit the " + std::to_string(kViewEntries) +
                          " table entries 16-239");
      }
    }
    if (d.Budget("menu") > kMenuEntries) {
      throw SourceError(d.file + ": the colours of the start-menu panel of design " +
                        std::to_string(d.number) + " do not fit the " +
                        std::to_string(kMenuEntries) + " table entries 118-245");
    }
  }
  if (sources.common.nintei_budget < 1 || sources.common.nintei_budget > kViewEntries) {
    throw SourceError("the colours of the certification grid pictures do not fit the " +
                      std::to_string(kViewEntries) + " table entries 16-239");
  }
}

void check_colours(const std::vector<std::set<QRgb>>& pictures, int entries, const std::string& what) {
  // Merging into one set counts a shared colour once: two pictures of 100 colours with 20 in
  // common need 180 entries.
  std::set<QRgb> all;
  for (const auto& p : pictures) all.insert(p.begin(), p.end());
  if (static_cast<int>(all.size()) > entries) {
    throw SourceError("the " + std::to_string(all.size()) + " colours of " + what +
                      " do not fit " + std::to_string(entries) + " table entries");
  }
}

}  // namespace design_check
