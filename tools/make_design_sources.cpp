/*
 * Turns the text files that describe designs, piece sets and shared pictures into one checked
 * Sources value. read_lines splits a file into words, read_sources picks a reader by the first
 * word of the first line, and that reader takes the lines in order, so a setting belongs to the
 * size or piece set opened above it. Bad input ends in a SourceError that says where it was found.
 * Structure and counts are checked while reading, but a missing colour or budget shows only when
 * ColourTable or DesignSource::Budget is asked for it.
 */
#include "tools/make_design_sources.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace design_source {

namespace {

// One line that has content. words is never empty, so the readers take words[0] without a check;
// where is "file:line" for error messages.
struct Line {
  std::vector<std::string> words;
  std::string where;
};

std::vector<Line> read_lines(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw SourceError(path + ": cannot be read");
  std::vector<Line> lines;
  std::string text;
  std::string name = path.substr(path.find_last_of('/') + 1);
  for (int number = 1; std::getline(in, text); ++number) {
    // A '#' starts a comment anywhere in a line, so no value can contain one. Without a '#', find
    // gives npos and substr keeps the whole line. Values cannot contain spaces either, because the
    // stream splits at them.
    text = text.substr(0, text.find('#'));
    std::istringstream words(text);
    Line line{{}, name + ":" + std::to_string(number)};
    for (std::string word; words >> word;) line.words.push_back(word);
    // Blank and comment-only lines are dropped here but still counted by the loop, so the numbers
    // in messages match the file.
    if (!line.words.empty()) lines.push_back(std::move(line));
  }
  return lines;
}

[[noreturn]] void refuse(const Line& line, const std::string& what) {
  throw SourceError(line.where + ": " + what);
}

// count includes the keyword itself, hence the count - 1 in the message. Call it before reading
// values by position.
void need_words(const Line& line, size_t count) {
  if (line.words.size() != count) {
    refuse(line, "'" + line.words[0] + "' takes " + std::to_string(count - 1) + " values");
  }
}

int number_at(const Line& line, size_t index) {
  const std::string& word = line.words.at(index);
  size_t used = 0;
  int value = 0;
  try {
    value = std::stoi(word, &used);
  } catch (const std::exception&) {
    used = 0;
  }
  // stoi stops quietly at the first character it cannot use, so the used length must equal the
  // whole word: "12px" uses 2 of 4 and is refused. Words that are no number, or too large for an
  // int, throw and leave used at 0, which fails the same test. A leading minus is accepted, so
  // callers check ranges themselves.
  if (used != word.size()) refuse(line, "'" + word + "' is not a number");
  return value;
}

// Expects the keyword, a name and three components; the caller stores the result under the name.
Rgb colour_of(const Line& line) {
  need_words(line, 5);
  Rgb c{number_at(line, 2), number_at(line, 3), number_at(line, 4)};
  for (int v : {c.r, c.g, c.b}) {
    if (v < 0 || v > 255) refuse(line, "a colour component runs 0-255");
  }
  return c;
}

// The keywords of a size variant and the layout numbers they fill.
struct SizeKeyword {
  // The numbers are indexes into SizeSource::k, in the order of the values on the line: "square 40
  // 44" puts 40 in k[5] and 44 in k[6]. How many there are also sets how many values the keyword
  // takes.
  const char* word;
  std::vector<int> numbers;
};
// Every keyword listed is required in every size, because finish_size walks this table. Indexes 0,
// 13 and 14 have no keyword, so a file cannot set them.
const SizeKeyword kSizeKeywords[] = {
    {"picture", {1, 2}},     {"minimum", {3, 4}},    {"square", {5, 6}},
    {"squares_at", {7, 8}},  {"hand0", {9, 10}},     {"hand1", {11, 12}},
    {"clock_a", {15, 16}},   {"clock_b", {17, 18}},  {"clock_size", {19, 20}},
    {"name_a", {21, 22}},    {"name_b", {23, 24}},   {"name_size", {25, 26}},
    {"record", {27, 28, 29, 30}},
    {"glyphs", {31, 32, 33, 34, 35, 36}},
};

// Returns a pointer into the table itself, not to a copy: the readers subtract the table's start
// from it to get the keyword's place in seen. Null means the word is no size keyword.
const SizeKeyword* size_keyword(const std::string& word) {
  for (const SizeKeyword& k : kSizeKeywords) {
    if (word == k.word) return &k;
  }
  return nullptr;
}

// Stops at the first missing keyword in table order and reports it at the line that opened the
// size.
void finish_size(const SizeSource& size, const std::vector<bool>& seen) {
  for (const SizeKeyword& k : kSizeKeywords) {
    if (!seen[&k - kSizeKeywords]) {
      throw SourceError(size.where + ": size " + std::to_string(size.cell) + " has no '" +
                        k.word + "'");
    }
  }
}

DesignSource read_design(const std::vector<Line>& lines, const std::string& file) {
  DesignSource d;
  d.file = file;
  // Points at the last element of d.sizes while a size is open, and is null otherwise. seen runs
  // parallel to kSizeKeywords and belongs to that size.
  SizeSource* size = nullptr;
  std::vector<bool> seen;
  auto close_size = [&]() {
    if (size) finish_size(*size, seen);
    size = nullptr;
  };
  for (const Line& line : lines) {
    const std::string& key = line.words[0];
    // Size keywords are tried first and leave the size open. They may come in any order, and a
    // repeated one overwrites the earlier values.
    if (const SizeKeyword* k = size_keyword(key)) {
      if (!size) refuse(line, "'" + key + "' outside a size");
      need_words(line, k->numbers.size() + 1);
      for (size_t i = 0; i < k->numbers.size(); ++i) size->k[k->numbers[i]] = number_at(line, i + 1);
      seen[k - kSizeKeywords] = true;
      continue;
    }
    // Other keywords end the open size, which checks that it is complete; an item line leaves it
    // as it is. Ending it before the next push_back also matters because growing d.sizes may move
    // its elements and leave the pointer dangling.
    if (key != "item") close_size();
    if (key == "design") {
      if (line.words.size() != 3) refuse(line, "'design' takes a number and a name");
      d.number = number_at(line, 1);
      d.name = line.words[2];
      d.colours.owner = "design " + std::to_string(d.number) + " (" + file + ")";
    } else if (key == "pictures") {
      need_words(line, 5);
      d.board_base = line.words[1];
      d.clock_base = line.words[2];
      d.background = line.words[3];
      d.menu_base = line.words[4];
    } else if (key == "style") {
      need_words(line, 2);
      d.style = line.words[1];
    } else if (key == "budget") {
      need_words(line, 3);
      d.budgets[line.words[1]] = number_at(line, 2);
    } else if (key == "colour") {
      // The right side of an assignment is evaluated first in C++17, so colour_of has checked the
      // word count before the name is read. A repeated name replaces the earlier colour.
      d.colours.colours[line.words.at(1)] = colour_of(line);
    } else if (key == "size") {
      need_words(line, 2);
      d.sizes.push_back({});
      size = &d.sizes.back();
      size->cell = number_at(line, 1);
      size->where = line.where;
      seen.assign(std::size(kSizeKeywords), false);
    } else if (key == "menu") {
      need_words(line, 3);
      d.menu_width = number_at(line, 1);
      d.menu_height = number_at(line, 2);
    } else if (key == "item") {
      if (line.words.size() != 7) refuse(line, "'item' takes a number, four edges and a caption");
      // The number must equal the count of items read so far, so position and number agree.
      // draw_panel relies on this when it picks a painter by position.
      if (number_at(line, 1) != static_cast<int>(d.menu_items.size())) {
        refuse(line, "menu items run 0 to 12 in order");
      }
      d.menu_items.push_back({number_at(line, 2), number_at(line, 3), number_at(line, 4),
                              number_at(line, 5), line.words[6]});
    } else {
      refuse(line, "unknown keyword '" + key + "'");
    }
  }
  // The last size has no following keyword to end it, so it is checked here.
  close_size();
  const std::string owner = file + ": design " + std::to_string(d.number);
  // The 'pictures' line sets all four names at once, so testing one tells whether the line was
  // there.
  if (d.board_base.empty()) throw SourceError(owner + " names no pictures");
  if (static_cast<int>(d.sizes.size()) != kSizeCount) {
    throw SourceError(owner + " has " + std::to_string(d.sizes.size()) + " sizes, not 6");
  }
  // Sizes must stand in ascending order with cells of 24, 32, 40, 48, 56 and 64, so an index alone
  // determines the cell.
  for (int i = 0; i < kSizeCount; ++i) {
    if (d.sizes[i].cell != 24 + 8 * i) {
      throw SourceError(d.sizes[i].where + ": size " + std::to_string(i) + " is for cells of " +
                        std::to_string(24 + 8 * i));
    }
  }
  if (static_cast<int>(d.menu_items.size()) != kMenuItems) {
    throw SourceError(owner + " has " + std::to_string(d.menu_items.size()) +
                      " menu items, not 13");
  }
  return d;
}

std::vector<PieceSetSource> read_piece_sets(const std::vector<Line>& lines) {
  std::vector<PieceSetSource> sets;
  for (const Line& line : lines) {
    const std::string& key = line.words[0];
    if (key == "pieces") {
      need_words(line, 3);
      sets.push_back({});
      sets.back().base = line.words[1];
      sets.back().name = line.words[2];
      sets.back().where = line.where;
      sets.back().colours.owner = "piece set " + line.words[1];
      continue;
    }
    if (sets.empty()) refuse(line, "'" + key + "' before 'pieces'");
    // Valid for this line only: the next 'pieces' line may move the vector's elements, so the
    // reference is taken afresh each time.
    PieceSetSource& set = sets.back();
    if (key == "font") {
      need_words(line, 2);
      if (line.words[1] != "gothic" && line.words[1] != "serif") {
        refuse(line, "the font is gothic or serif");
      }
      set.font = line.words[1];
    } else if (key == "weight") {
      need_words(line, 2);
      set.weight = number_at(line, 1);
    } else if (key == "budget") {
      need_words(line, 2);
      set.budget = number_at(line, 1);
    } else if (key == "colour") {
      set.colours.colours[line.words.at(1)] = colour_of(line);
    } else if (key == "kanji") {
      if (line.words.size() < 3 || line.words.size() > 4) refuse(line, "'kanji' takes a kind and one or two characters");
      int kind = number_at(line, 1);
      // Kind 13 takes no text. Its empty string makes paint_piece stop after the bare piece.
      if (kind < 1 || kind > 15 || kind == 13) refuse(line, "kinds run 1-15, 13 is the blank piece");
      set.up[kind] = line.words[2];
      // A single text serves both directions; a second one is for the pieces of the sheet's turned
      // row.
      set.down[kind] = line.words.size() == 4 ? line.words[3] : line.words[2];
    } else {
      refuse(line, "unknown keyword '" + key + "'");
    }
  }
  // Completeness is checked at the end because kanji lines may come in any order. down is filled
  // together with up, so testing up is enough.
  for (const PieceSetSource& set : sets) {
    for (int kind = 1; kind <= 15; ++kind) {
      if (kind != 13 && set.up[kind].empty()) {
        throw SourceError(set.where + ": piece set " + set.base + " has no kanji for kind " +
                          std::to_string(kind));
      }
    }
  }
  return sets;
}

// present records that such a file was read, so read_sources can refuse a second one and notice
// when there is none.
CommonSource read_common(const std::vector<Line>& lines) {
  CommonSource c;
  c.present = true;
  for (const Line& line : lines) {
    const std::string& key = line.words[0];
    if (key == "clock_label") {
      need_words(line, 3);
      int n = number_at(line, 1);
      // n indexes clock_labels directly, so it must be checked before the store. Buttons and
      // nintei entries are instead appended in file order.
      if (n < 0 || n > 4) refuse(line, "clock labels run 0-4");
      c.clock_labels[n] = line.words[2];
    } else if (key == "nintei_budget") {
      need_words(line, 2);
      c.nintei_budget = number_at(line, 1);
    } else if (key == "nintei") {
      need_words(line, 5);
      c.nintei.push_back({line.words[1], line.words[2], line.words[3], line.words[4]});
    } else if (key == "toolbar") {
      need_words(line, 2);
      c.toolbar_file = line.words[1];
    } else if (key == "button") {
      need_words(line, 3);
      c.toolbar.push_back({line.words[1], line.words[2]});
    } else if (key == "icon") {
      need_words(line, 4);
      c.icon_file = line.words[1];
      c.icon_size = number_at(line, 2);
      c.icon_text = line.words[3];
    } else {
      refuse(line, "unknown keyword '" + key + "'");
    }
  }
  return c;
}

}  // namespace

// Uses find so that a misspelt name is an error naming the owner, rather than a default colour
// that would go unnoticed in the picture.
Rgb ColourTable::operator[](const std::string& name) const {
  auto it = colours.find(name);
  if (it == colours.end()) throw SourceError(owner + " has no colour '" + name + "'");
  return it->second;
}

int DesignSource::Budget(const std::string& picture) const {
  auto it = budgets.find(picture);
  // A missing budget and one below 1 are refused alike, and only when that picture's budget is
  // asked for.
  if (it == budgets.end() || it->second < 1) {
    throw SourceError(file + ": design " + std::to_string(number) + " has no budget for the " +
                      picture + " picture");
  }
  return it->second;
}

Sources read_sources(const std::vector<std::string>& files) {
  Sources sources;
  for (const std::string& path : files) {
    std::vector<Line> lines = read_lines(path);
    // A file with no content is skipped, since front() needs a line.
    if (lines.empty()) continue;
    const std::string file = path.substr(path.find_last_of('/') + 1);
    const std::string& first = lines.front().words[0];
    if (first == "design") {
      sources.designs.push_back(read_design(lines, file));
    } else if (first == "pieces") {
      for (PieceSetSource& set : read_piece_sets(lines)) sources.piece_sets.push_back(std::move(set));
    } else {
      // Any other first word means the shared file, and read_common then refuses keywords it does
      // not know.
      if (sources.common.present) throw SourceError(file + ": a second file of shared pictures");
      sources.common = read_common(lines);
    }
  }
  // Designs may be given in any order, because sorting puts each at the index equal to its number.
  // Piece sets keep the order in which they were read.
  std::sort(sources.designs.begin(), sources.designs.end(),
            [](const DesignSource& a, const DesignSource& b) { return a.number < b.number; });
  for (size_t i = 0; i < sources.designs.size(); ++i) {
    // After sorting, a gap and a duplicate both break this match: 0, 1, 1 fails at index 2.
    if (sources.designs[i].number != static_cast<int>(i)) {
      throw SourceError(sources.designs[i].file + ": design numbers must run 0, 1, ... (design " +
                        std::to_string(i) + " is missing)");
    }
  }
  if (sources.designs.empty()) throw SourceError("no design among the sources");
  if (sources.piece_sets.empty()) throw SourceError("no piece set among the sources");
  if (!sources.common.present) throw SourceError("no file of shared pictures among the sources");
  return sources;
}

}  // namespace design_source
