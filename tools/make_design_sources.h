// The readable sources of the board designs, piece sets and shared pictures
// (assets/design/*.txt) as the picture generator reads them: keyword lines,
// '#' to the end of a line is a comment. A file's first keyword says what it
// holds: "design" (a board design with its size variants and start-menu
// panel), "pieces" (one or more piece sets) or anything else (the shared
// pictures: clock labels, certification grids, toolbar, icon).
#pragma once

#include <array>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace design_source {

struct Rgb {
  int r = 0, g = 0, b = 0;
};

// A refusal of the sources: "file:line: what is wrong".
class SourceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

inline constexpr int kLayoutNumbers = 37;  // k0 .. k36 of a size variant
inline constexpr int kSizeCount = 6;
inline constexpr int kMenuItems = 13;

struct SizeSource {
  int cell = 0;
  std::array<int, kLayoutNumbers> k{};
  std::string where;  // "file:line" of its "size" line
};

struct MenuItemSource {
  int left = 0, top = 0, right = 0, bottom = 0;
  std::string caption;
};

struct ColourTable {
  std::string owner;  // for messages: "design 0 (file)"
  std::map<std::string, Rgb> colours;
  Rgb operator[](const std::string& name) const;
};

struct DesignSource {
  int number = 0;
  std::string name;
  std::string board_base, clock_base, background, menu_base;
  std::string style;
  std::map<std::string, int> budgets;  // board, background, clock, menu
  ColourTable colours;
  std::vector<SizeSource> sizes;
  int menu_width = 0, menu_height = 0;
  std::vector<MenuItemSource> menu_items;
  std::string file;
  int Budget(const std::string& picture) const;
};

struct PieceSetSource {
  std::string base, name;
  std::string font = "gothic";
  int weight = 700;
  int budget = 0;
  ColourTable colours;
  std::array<std::string, 16> up{}, down{};  // by kind; empty for none
  std::string where;
};

struct NinteiSource {
  std::string file, title, sign, sky;
};

struct ToolbarButtonSource {
  std::string shape, tip;
};

struct CommonSource {
  std::array<std::string, 5> clock_labels{};
  int nintei_budget = 0;
  std::vector<NinteiSource> nintei;
  std::string toolbar_file;
  std::vector<ToolbarButtonSource> toolbar;
  std::string icon_file, icon_text;
  int icon_size = 0;
  bool present = false;
};

struct Sources {
  std::vector<DesignSource> designs;  // in the order of their numbers
  std::vector<PieceSetSource> piece_sets;
  CommonSource common;
};

// Reads every file; throws SourceError for a file that cannot be read, an
// unknown keyword, a missing or malformed value, or designs whose numbers do
// not run 0, 1, ... .
Sources read_sources(const std::vector<std::string>& files);

}  // namespace design_source
