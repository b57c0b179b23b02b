// make_senkei OUTPUT SOURCE...: builds the strategy data file from its readable
// sources (assets/senkei/*.txt). The sources define layers of piece-square
// diagrams and compose every (strategy, stage) block from them; see
// assets/senkei/README.md for the format. Any line or value that does not fit
// is refused with its file and line, and nothing is written.
#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/senkei/senkei_file.h"
#include "tools/write_whole_file.h"

namespace {

constexpr int VALUE_LIMIT = 1000;  // every diagram value and block value lies within +-VALUE_LIMIT

// The index of a name here is the kind number that picks a run of 81 values in each block, so
// reordering the list changes the layout of the output.
const char* const kind_names[PST_KIND_COUNT] = {"rook", "bishop", "gold",  "silver",      "knight",
                                                "lance", "pawn",  "king", "dragon_horse"};

struct grid {
  // Cells are optional so that a written 0 differs from an empty cell: in a set grid 0 overwrites,
  // while an empty cell leaves the value below it alone.
  int kind = 0;
  bool set = false;                          // set replaces, add adds
  std::array<std::optional<int>, 81> cells;  // row-major, rank 1 first, file 9 first; empty = keep
};

struct layer {
  std::string where;
  std::vector<grid> grids;
};

struct term {
  std::string name;
  int percent = 100;
  std::string where;
};

// Terms are applied in the order written, so a set layer overrides what the terms before it put
// into the same cells.
struct block_def {
  std::string where;
  std::vector<term> terms;
};

// The one exception type main catches; the message already carries the place, so main prints it
// unchanged.
struct source_error {
  std::string message;
};

[[noreturn]] void fail(const std::string& where, const std::string& what) { throw source_error{where + ": " + what}; }

std::vector<std::string> split(const std::string& line) {
  // With no '#' find gives npos and substr keeps the whole line. A '#' inside a word also starts a
  // comment.
  std::istringstream in(line.substr(0, line.find('#')));
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

std::optional<int> parse_int(const std::string& word) {
  if (word.empty()) return std::nullopt;
  size_t used = 0;
  try {
    // stol throws on a word without digits or beyond long, which the catch turns into nullopt; the
    // check on used refuses trailing characters, as in "12x".
    long v = std::stol(word, &used, 10);
    if (used != word.size() || v < -VALUE_LIMIT || v > VALUE_LIMIT) return std::nullopt;
    return static_cast<int>(v);
  } catch (...) {
    return std::nullopt;
  }
}

int kind_of(const std::string& name, const std::string& where) {
  for (int k = 0; k < PST_KIND_COUNT; ++k)
    if (name == kind_names[k]) return k;
  fail(where, "unknown piece kind '" + name + "'");
}

class reader {
 public:
  std::map<std::string, layer> layers;
  // The map lives as long as the reader, so a block or layer repeated in a later source file is
  // refused too.
  std::map<int, block_def> blocks;  // by strategy * 3 + stage

  void read_file(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw source_error{path + ": cannot open"};
    std::string line;
    int number = 0;
    // Points into the layers map, whose elements don't move when others are added. While it is
    // set, each non-empty line must be 'end' or the head of a diagram.
    layer* open_layer = nullptr;
    while (std::getline(in, line)) {
      ++number;
      std::string where = path + ":" + std::to_string(number);
      std::vector<std::string> words = split(line);
      if (words.empty()) continue;
      if (open_layer) {
        if (words[0] == "end" && words.size() == 1) {
          open_layer = nullptr;
        } else {
          // read_grid takes the nine ranks from the same stream and advances number by reference,
          // so later errors still name the right line.
          open_layer->grids.push_back(read_grid(words, in, path, number));
        }
      } else if (words[0] == "layer") {
        if (words.size() != 2) fail(where, "expected: layer NAME");
        if (layers.count(words[1])) fail(where, "layer '" + words[1] + "' defined twice");
        open_layer = &layers[words[1]];
        open_layer->where = where;
      } else if (words[0] == "block") {
        read_block(words, where);
      } else {
        fail(where, "expected 'layer' or 'block', found '" + words[0] + "'");
      }
    }
    if (open_layer) fail(path + ":" + std::to_string(number), "layer not closed with 'end'");
  }

 private:
  grid read_grid(const std::vector<std::string>& head, std::ifstream& in, const std::string& path, int& number) {
    std::string where = path + ":" + std::to_string(number);
    if (head.size() != 2 || (head[1] != "add" && head[1] != "set")) fail(where, "expected: KIND add|set");
    grid g;
    g.kind = kind_of(head[0], where);
    g.set = head[1] == "set";
    // row advances only after a full rank, so blank and comment lines may stand between ranks
    // without being counted.
    for (int row = 0; row < 9;) {
      std::string line;
      if (!std::getline(in, line)) fail(where, "diagram ends before its 9th rank");
      ++number;
      std::string row_where = path + ":" + std::to_string(number);
      std::vector<std::string> cells = split(line);
      if (cells.empty()) continue;
      if (cells.size() != 9) fail(row_where, "a rank needs 9 values, found " + std::to_string(cells.size()));
      for (int column = 0; column < 9; ++column) {
        if (cells[column] == ".") continue;
        std::optional<int> v = parse_int(cells[column]);
        if (!v) fail(row_where, "'" + cells[column] + "' is not a value within +-" + std::to_string(VALUE_LIMIT));
        g.cells[row * 9 + column] = *v;
      }
      ++row;
    }
    return g;
  }

  void read_block(const std::vector<std::string>& words, const std::string& where) {
    // The size test comes first so that words[3] exists. The colon must be a word of its own, with
    // at least one layer after it.
    if (words.size() < 5 || words[3] != ":") fail(where, "expected: block STRATEGY STAGE : LAYER...");
    std::optional<int> strategy = parse_int(words[1]), stage = parse_int(words[2]);
    if (!strategy || *strategy < 0 || *strategy >= SENKEI_COUNT) fail(where, "strategy must be 0 to 18");
    if (!stage || *stage < 0 || *stage >= EVAL_STAGE_COUNT) fail(where, "stage must be 0 to 2");
    // Strategy 2 stage 1 gets index 2 * 3 + 1 = 7; build looks blocks up by the same formula.
    int index = *strategy * EVAL_STAGE_COUNT + *stage;
    if (blocks.count(index)) fail(where, "block " + words[1] + " " + words[2] + " defined twice");
    block_def& b = blocks[index];
    b.where = where;
    // Layer names are not looked up here but in compose, after all sources are read, so a block
    // may come before the layers it uses.
    for (size_t i = 4; i < words.size(); ++i) b.terms.push_back(read_term(words[i], where));
  }

  static term read_term(const std::string& word, const std::string& where) {
    term t;
    t.where = where;
    size_t star = word.find('*');
    t.name = word.substr(0, star);
    if (star != std::string::npos) {
      std::string pct = word.substr(star + 1);
      std::optional<int> p;
      // p stays empty when the percent sign is missing or stands alone, so "NAME*50" and "NAME*%"
      // are both refused below.
      if (pct.size() > 1 && pct.back() == '%') p = parse_int(pct.substr(0, pct.size() - 1));
      if (!p || *p <= 0 || *p > 200) fail(where, "scale must be NAME*P% with P 1 to 200");
      t.percent = *p;
    }
    return t;
  }
};

// Composes one block from its layers: set grids replace, add grids add (scaled).
std::array<std::int32_t, SENKEI_BLOCK_INTS> compose(const reader& r, const block_def& b) {
  std::array<std::int32_t, SENKEI_BLOCK_INTS> block{};
  for (const term& t : b.terms) {
    auto it = r.layers.find(t.name);
    if (it == r.layers.end()) fail(t.where, "unknown layer '" + t.name + "'");
    for (const grid& g : it->second.grids) {
      // Only a scale other than 100 is refused, and one set grid is enough to make the whole layer
      // unscalable.
      if (g.set && t.percent != 100) fail(t.where, "layer '" + t.name + "' sets values and cannot be scaled");
      for (int cell = 0; cell < 81; ++cell) {
        if (!g.cells[cell]) continue;
        std::int32_t& v = block[g.kind * 81 + cell];
        // The product is divided before it is added, and the division drops the fraction toward
        // zero: 10 plus -15 at 50% is 10 + (-750 / 100) = 10 - 7 = 3.
        v = g.set ? *g.cells[cell] : v + *g.cells[cell] * t.percent / 100;
      }
    }
  }
  // Limits are tested only on the finished block, so a sum may pass them midway if later terms
  // bring it back.
  for (int i = 0; i < SENKEI_BLOCK_INTS; ++i) {
    if (block[i] < -VALUE_LIMIT || block[i] > VALUE_LIMIT) {
      // Undoes kind * 81 + row * 9 + column: i = 137 gives kind 1, row 6, column 2, reported as
      // bishop on file 7 rank 7.
      int kind = i / 81, row = i / 9 % 9, column = i % 9;
      fail(b.where, std::string("value ") + std::to_string(block[i]) + " of " + kind_names[kind] + " on file " +
                        std::to_string(9 - column) + " rank " + std::to_string(row + 1) + " exceeds +-" +
                        std::to_string(VALUE_LIMIT));
    }
  }
  return block;
}

void put_le32(std::string& out, std::int32_t v) {
  // The unsigned conversion gives the two's complement bits, so -2 is written as FE FF FF FF on
  // any host.
  auto u = static_cast<std::uint32_t>(v);
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(u >> (8 * i) & 0xFF));
}

std::string build(const reader& r) {
  std::string out(SENKEI_FILE_MAGIC, SENKEI_MAGIC_SIZE);
  for (int strategy = 0; strategy < SENKEI_COUNT; ++strategy) {
    for (int stage = 0; stage < EVAL_STAGE_COUNT; ++stage) {
      // Blocks are written without a label, so their place in the file identifies them and a
      // missing one has to stop the build.
      auto it = r.blocks.find(strategy * EVAL_STAGE_COUNT + stage);
      if (it == r.blocks.end())
        throw source_error{"no block for strategy " + std::to_string(strategy) + " stage " + std::to_string(stage)};
      for (std::int32_t v : compose(r, it->second)) put_le32(out, v);
    }
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: make_senkei OUTPUT SOURCE...\n");
    return 2;
  }
  try {
    reader r;
    for (int i = 2; i < argc; ++i) r.read_file(argv[i]);
    // The output is touched only after every source has been read and every block composed. Exit
    // code 2 means wrong usage, 1 a refused source or failed write.
    std::string bytes = build(r);
    if (!write_whole_file(argv[1], bytes)) {
      std::fprintf(stderr, "make_senkei: cannot write %s\n", argv[1]);
      return 1;
    }
  } catch (const source_error& e) {
    std::fprintf(stderr, "make_senkei: %s\n", e.message.c_str());
    return 1;
  }
  return 0;
}
