/*
 * Turns the design sources into the configuration text and the picture file names, without
 * touching the disk. config_text walks the designs in source order and calls size_line for each
 * size, which takes its names from board_file and clock_file, so the text names pictures by the
 * same rule as other callers of these functions.
 */
#include "tools/make_design_config.h"

#include <cstdio>

namespace design_config {

using design_source::DesignSource;
using design_source::SizeSource;

namespace {

// Puts a blank before each number, so k5 44 and k6 48 give " 44 48" and a name can stand directly
// in front of the result.
std::string numbers(const SizeSource& s, std::initializer_list<int> which) {
  std::string out;
  for (int i : which) out += " " + std::to_string(s.k[i]);
  return out;
}

// One "%data" line: k0, the board picture, k1-k30, the clock sheet, then
// k31 k32 k33 k35 k34 k36 (the reader takes k35 before k34).
std::string size_line(const DesignSource& d, const SizeSource& s) {
  std::string line = "%data" + numbers(s, {0}) + " " + board_file(d, s.cell);
  line += numbers(s, {1, 2, 3, 4}) + " " + numbers(s, {5, 6}) + " " + numbers(s, {7, 8}) + " ";
  line += numbers(s, {9, 10, 11, 12, 13, 14}) + " " + numbers(s, {15, 16, 17, 18, 19, 20}) + " ";
  line += numbers(s, {21, 22, 23, 24, 25, 26}) + " " + numbers(s, {27, 28, 29, 30}) + " ";
  // clock_file brings no blank of its own; the one ending the line above parts the name from k30.
  line += clock_file(d, s.cell) + numbers(s, {31, 32, 33, 35, 34, 36});
  return line + "\n";
}

}  // namespace

std::string board_file(const DesignSource& d, int cell) { return d.board_base + std::to_string(cell) + ".bmp"; }
std::string clock_file(const DesignSource& d, int cell) { return d.clock_base + std::to_string(cell) + ".bmp"; }
std::string piece_file(const design_source::PieceSetSource& set, int cell) {
  char name[80];
  // Pads the cell to two digits, unlike board_file and clock_file: cell 8 ends in "08.bmp" here
  // and in "8.bmp" there.
  std::snprintf(name, sizeof name, "%s%02d.bmp", set.base.c_str(), cell);
  return name;
}
std::string menu_file(const DesignSource& d, bool highlighted) {
  return d.menu_base + (highlighted ? "3.bmp" : "0.bmp");
}

std::string config_text(const design_source::Sources& sources) {
  std::string text =
      "; Korvane2 board designs and piece sets, made by tools/make_design from\n"
      "; assets/design/. Edit the sources, not this file.\n";
  // The count is taken from the list the loop below walks, so it matches the number of "%number"
  // blocks.
  text += "%total " + std::to_string(sources.designs.size()) + "\n";
  for (const DesignSource& d : sources.designs) {
    text += "\n%number " + std::to_string(d.number) + " " + d.background + " " + d.name + "\n";
    for (const SizeSource& s : d.sizes) text += size_line(d, s);
    // Only the base name is written; the endings "0.bmp" and "3.bmp" come from menu_file.
    text += "%menufile " + d.menu_base + " " + std::to_string(d.menu_width) + " " +
            std::to_string(d.menu_height) + "\n";
    for (const auto& item : d.menu_items) {
      text += "%menuitem " + std::to_string(item.left) + " " + std::to_string(item.top) + " " +
              std::to_string(item.right) + " " + std::to_string(item.bottom) + "\n";
    }
  }
  text += "\n%koma " + std::to_string(sources.piece_sets.size()) + "\n";
  for (const auto& set : sources.piece_sets) text += "%data " + set.base + " " + set.name + "\n";
  return text;
}

}  // namespace design_config
