// make_jouseki OUTDIR SOURCE...: builds the opening books from their readable
// sources (assets/jouseki/*.txt, format in assets/jouseki/README.md). Every
// line is replayed on the engine position from its start; each move must be
// a legal move that gen_all_te produces, and its strategy mask must fit the
// strategy choice of its side. The positions are keyed with jouseki_key and
// written in the version-3 format, one file per book size and handicap code
// ("k9n1000.jdb" ...). Anything that does not fit is refused with its file
// and line, and nothing is written.
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/do_te.h"
#include "engine/gen_all_te.h"
#include "engine/book/jouseki_key.h"
#include "engine/book/jouseki_select.h"
#include "engine/book/jouseki_writer.h"
#include "engine/kyokumen.h"
#include "engine/senkei/senkei.h"
#include "tools/write_whole_file.h"

namespace {

// Thrown by value from the parsing, replay and image-building steps and caught once in main, which
// prints the message and ends with status 1 before the writing loop is reached.
struct source_error {
  std::string message;
};

// Never returns, so callers go on without an else: parse_move dereferences its optional piece and
// find_te its found pointer right after a check that ends here.
[[noreturn]] void fail(const std::string& where, const std::string& what) { throw source_error{where + ": " + what}; }

// ------------------------------------------------------------ start positions

struct handicap {
  const char* name;
  int code;                  // the book file's handicap code: 0 even, 1 any handicap
  const char* removed;       // the giver's (gote's) pieces taken off, as squares "82 22 ..."
  // Indexed by the side to move: the first entry is for the receiver, the second for the giver,
  // who plays gote.
  int handicap_senkei[2];    // the strategy choose_senkei gives each side from its mask, 0 none
};

const handicap handicaps[] = {
    {"平手", 0, "", {0, 0}},
    {"香落ち", 1, "11", {0, 0}},
    {"角落ち", 1, "22", {0, SENKEI_KAKU_UWATE}},
    {"飛車落ち", 1, "82", {SENKEI_HISHA_SHITATE, SENKEI_HISHA_UWATE}},
    {"飛香落ち", 1, "82 11", {0, SENKEI_HISHA_UWATE}},
    {"二枚落ち", 1, "82 22", {SENKEI_NIMAI_SHITATE, SENKEI_NIMAI_UWATE}},
    {"四枚落ち", 1, "82 22 11 91", {SENKEI_NIMAI_SHITATE, SENKEI_NIMAI_UWATE}},
    {"六枚落ち", 1, "82 22 11 91 21 81", {SENKEI_NIMAI_SHITATE, SENKEI_NIMAI_UWATE}},
    {"八枚落ち", 1, "82 22 11 91 21 81 31 71", {SENKEI_NIMAI_SHITATE, SENKEI_NIMAI_UWATE}},
    {"十枚落ち", 1, "82 22 11 91 21 81 31 71 41 61", {SENKEI_NIMAI_SHITATE, SENKEI_NIMAI_UWATE}},
};

// The even game is returned just as kyokumen_init leaves it. A handicap start takes pieces off
// that same position and hands the move to the giver.
kyokumen start_position(const handicap& h) {
  kyokumen k;
  kyokumen_init(&k);
  if (h.code == 0) return k;
  std::istringstream squares(h.removed);
  for (int sq; squares >> sq;) {
    // Squares are two digits, file then rank: 82 gives x = 8 and y = 2.
    int x = sq / 10, y = sq % 10;
    // The board cell holds the piece's index into koma, so the piece is marked as gone before the
    // cell that leads to it is emptied.
    k.koma[k.ban[x][y]].x = -1;
    k.ban[x][y] = KOMA_ID_EMPTY;
  }
  k.teban = GOTE;  // the giver moves first
  // Comes last, after both the removals and the change of side to move.
  kyokumen_finish_setup(&k);
  return k;
}

// ------------------------------------------------------------ strategy masks

const char* const senkei_words[SENKEI_COUNT] = {
    "",          "yagura",      "kakugawari", "shiken",      "mukai",        "funagakoi", "aifuri",
    "hidarimino", "ibianaguma", "furianaguma", "nakazumai",  "sujichigai",   "nimai_uwate",
    "nimai_shitate", "hisha_uwate", "hisha_shitate", "kaku_uwate", "nakabisha", "migigyoku"};

// Reads strategy words joined by '+': "yagura+shiken" sets the bits of ids 1 and 3. An empty text
// gives mask 0 without an error here; play_line refuses it later, through check_mask or as a
// mismatch with the mask already stored.
std::uint32_t parse_mask(const std::string& text, const std::string& where) {
  if (text == "all") return SENKEI_ALL_MASK;
  std::uint32_t mask = 0;
  std::istringstream in(text);
  for (std::string word; std::getline(in, word, '+');) {
    // Id 0 stands for "not found". The search starts at 1, so the empty word at index 0 of
    // senkei_words cannot match, and "yagura++shiken" is refused.
    int id = 0;
    for (int i = 1; i < SENKEI_COUNT; ++i)
      if (word == senkei_words[i]) id = i;
    if (id == 0) fail(where, "unknown strategy '" + word + "'");
    mask |= senkei_bit(id);
  }
  return mask;
}

// Relies on the handicap strategies having consecutive ids from SENKEI_NIMAI_UWATE to
// SENKEI_KAKU_UWATE. The result 0 means none, the same convention as in handicap_senkei.
int lowest_handicap_senkei(std::uint32_t mask) {
  for (int id = SENKEI_NIMAI_UWATE; id <= SENKEI_KAKU_UWATE; ++id)
    if (senkei_in_mask(static_cast<int>(mask), id)) return id;
  return 0;
}

// A mask other than "all" must decide the strategy by itself: it lacks 居矢倉
// or 四間美濃, so that the choice is drawn from it rather than from the board,
// and its handicap strategies are exactly the one the handicap gives the side
// (when the mask lacks 四間美濃 the lowest of them is taken).
void check_mask(std::uint32_t mask, const handicap& h, int side, const std::string& where) {
  // Must come before the handicap test: the full mask holds every handicap strategy, so it would
  // fail below in an even game.
  if (mask == static_cast<std::uint32_t>(SENKEI_ALL_MASK)) return;
  if (mask == 0 || (mask & ~static_cast<std::uint32_t>(SENKEI_ALL_MASK)) != 0) fail(where, "empty or invalid mask");
  int m = static_cast<int>(mask);
  if (senkei_in_mask(m, SENKEI_IYAGURA) && senkei_in_mask(m, SENKEI_SHIKEN_MINO))
    fail(where, "a mask other than 'all' must lack yagura or shiken");
  // With 角落ち, side 0 wants 0 and side 1 wants SENKEI_KAKU_UWATE: the giver's mask has to name that
  // strategy, while a receiver's mask naming any handicap strategy is refused.
  int wanted = h.handicap_senkei[side];
  if (lowest_handicap_senkei(mask) != wanted) {
    if (wanted == 0) fail(where, "handicap strategies do not belong in this game");
    fail(where, std::string("this side's mask must name ") + senkei_words[wanted] + " as its first handicap strategy");
  }
}

// ------------------------------------------------------------ moves

struct piece_name {
  const char* csa;
  int code;  // code & 0x9f
};
// Promoted pieces have entries of their own because a move names the piece as it stands after the
// move.
const piece_name piece_names[] = {{"HI", HI}, {"KA", KA}, {"KI", KI}, {"GI", GI}, {"KE", KE}, {"KY", KY},
                                  {"FU", FU}, {"OU", OU}, {"RY", RY}, {"UM", UM}, {"NG", NG}, {"NK", NK},
                                  {"NY", NY}, {"TO", TO}};

std::optional<int> piece_code(const std::string& csa) {
  for (const piece_name& p : piece_names)
    if (csa == p.csa) return p.code;
  return std::nullopt;
}

// A drop has fx and fy both 0. An absent level or mask is kept apart from a written one, because
// play_line fills in the former and compares the latter with what the book already holds.
struct move_token {
  std::string text;
  int fx, fy, tx, ty, piece;
  std::optional<int> level;
  std::optional<std::uint32_t> mask;
};

// Splits a word such as "7776FU/2:yagura": the slash is at 6 and the colon at 8, so the core is
// "7776FU", the level "2" and the mask "yagura". The level has to precede the mask; in the other
// order the mask text would be "yagura/2", which is no known strategy.
move_token parse_move(const std::string& word, const std::string& where) {
  move_token m;
  m.text = word;
  size_t slash = word.find('/'), colon = word.find(':');
  // npos is the largest size_t, so a missing mark loses the comparison, and with neither mark
  // present the whole word is the core.
  std::string core = word.substr(0, std::min(slash, colon));
  // The first non-digit must be at index 4: exactly four digits, then a two-character piece name.
  if (core.size() != 6 || core.find_first_not_of("0123456789", 0) != 4) fail(where, "bad move '" + word + "'");
  m.fx = core[0] - '0';
  m.fy = core[1] - '0';
  m.tx = core[2] - '0';
  m.ty = core[3] - '0';
  std::optional<int> piece = piece_code(core.substr(4));
  // The origin is either 00, a drop, or has both digits non-zero; "0055KA" passes, while an origin
  // of 70 or a destination of 50 does not.
  if (!piece || m.tx < 1 || m.ty < 1 || (m.fx == 0) != (m.fy == 0) || (m.fx != 0 && m.fy < 1))
    fail(where, "bad move '" + word + "'");
  m.piece = *piece;
  if (slash != std::string::npos) {
    std::string level = word.substr(slash + 1, colon == std::string::npos ? std::string::npos : colon - slash - 1);
    if (level.size() != 1 || level[0] < '0' || level[0] > '3') fail(where, "level must be 0 to 3 in '" + word + "'");
    m.level = level[0] - '0';
  }
  if (colon != std::string::npos) m.mask = parse_mask(word.substr(colon + 1), where);
  return m;
}

// The te of the position that the move names; refused when gen_all_te has no
// such move or it leaves the mover's king attacked.
te find_te(const kyokumen& k, const move_token& m, const std::string& where) {
  te moves[600];
  int count = 0;
  const te* list = gen_all_te(&k, &count, moves, 600);
  const te* found = nullptr;
  for (const te* t = list; t && !found; t = t->next) {
    if (t->to_x != m.tx || t->to_y != m.ty) continue;
    if (m.fx == 0) {
      if (t->from_x == 0 && (t->my_koma & PIECE_MASK) == m.piece) found = t;
    } else if (t->from_x == m.fx && t->from_y == m.fy) {
      // my_koma is the piece before the move, so NARI is added for a promoting te. That tells
      // apart two moves between the same squares: "8822UM" finds the promoting one and "8822KA"
      // the one that stays a bishop.
      int after = (t->my_koma & PIECE_MASK) | (t->naru ? NARI : 0);
      if (after == m.piece) found = t;
    }
  }
  if (!found) fail(where, "'" + m.text + "' is not a move of the position");
  if (!keeps_king_safe(&k, found)) fail(where, "'" + m.text + "' leaves its king in check");
  return *found;
}

// ------------------------------------------------------------ the book

struct book_move {
  std::uint16_t squares;  // the code without its level
  // 0 to 3, so that it fits the two top bits of the 16-bit move code.
  int level;
  std::uint32_t mask;
  int size;  // the smallest book size holding it
  std::string where;
};

// Moves keep the order in which the sources first gave them, and each squares code occurs once.
struct book_position {
  std::vector<std::uint8_t> fingerprint;  // the piece list, to tell a key collision
  std::vector<book_move> moves;
};

// A sized book yields files for sizes 1 to 3, a single one just one size without a digit in its
// name. The ordered maps make the output independent of the order in which positions were met.
struct book {
  std::string name;
  bool sized = false;
  std::map<int, std::map<std::uint64_t, book_position>> by_code;  // handicap code -> key -> position
};

// A line may run over several source lines, so each word remembers its own place for messages.
struct located_word {
  std::string word;
  std::string where;
};

// Gathers the books from all sources. read_file splits a source into directives, which change
// state_, and move lines, which play_line replays under the state_ then in force. Call read_file
// for every source before reading books.
class builder {
 public:
  std::map<std::string, book> books;  // by name; several sources may fill one book

  void read_file(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw source_error{path + ": cannot open"};
    // Nothing carries over from the previous file: each source names its own book and start before
    // its first line.
    state_ = {};
    std::vector<located_word> pending;  // the moves of the line being read, each with its own line
    bool in_line = false;
    std::string text;
    int number = 0;
    // A move line is known to be complete only when the next directive or the end of the file
    // arrives, so its words wait in pending until then.
    auto flush = [&] {
      if (in_line) play_line(pending);
      pending.clear();
      in_line = false;
    };
    while (std::getline(in, text)) {
      ++number;
      std::string where = path + ":" + std::to_string(number);
      std::string body = text.substr(0, text.find('#'));
      // Blank and comment-only lines are skipped without closing the open move line, so a
      // continuation may follow them.
      if (body.find_first_not_of(" \t\r") == std::string::npos) continue;
      std::istringstream words(body);
      // With no move line open, an indented line falls through and is read as a directive.
      if ((body[0] == ' ' || body[0] == '\t') && in_line) {  // continuation of the line above
        for (std::string w; words >> w;) pending.push_back({w, where});
        continue;
      }
      // Must run before the directive is handled, since the finished line belongs to the book,
      // start, size and level that were set above it.
      flush();
      std::string directive;
      words >> directive;
      if (directive == "line") {
        in_line = true;
        for (std::string w; words >> w;) pending.push_back({w, where});
        if (pending.empty()) fail(where, "a line without moves");
      } else {
        std::string rest;
        std::getline(words, rest);
        read_directive(directive, rest, where);
      }
    }
    // The last line of a file has no directive after it to trigger its replay.
    flush();
  }

 private:
  // The settings that apply to the lines that follow. The book pointer stays valid while more
  // books are added, because std::map does not move its elements.
  struct state {
    book* current = nullptr;
    const handicap* start = nullptr;
    int size = 1;
    int level = 0;
  } state_;

  void read_directive(const std::string& directive, const std::string& rest, const std::string& where) {
    std::istringstream in(rest);
    std::vector<std::string> args;
    for (std::string w; in >> w;) args.push_back(w);
    if (directive == "book") {
      if (args.size() != 2 || (args[1] != "sized" && args[1] != "single")) fail(where, "expected: book NAME sized|single");
      bool sized = args[1] == "sized";
      // A name seen before keeps its positions, and new lines are merged into them.
      auto [it, added] = books.try_emplace(args[0], book{args[0], sized, {}});
      if (!added && it->second.sized != sized) fail(where, "book " + args[0] + " is declared both sized and single");
      // A book directive also clears the start and puts size and level back to 1 and 0, so these
      // have to be given after it.
      state_ = {};
      state_.current = &it->second;
    } else if (directive == "start") {
      // Any other form leaves the name empty, which matches no entry of the table and is refused
      // below.
      std::string name = args.empty() ? "" : args[0] == "even" ? "平手" : args.size() == 2 && args[0] == "handicap" ? args[1] : "";
      state_.start = nullptr;
      for (const handicap& h : handicaps)
        if (name == h.name) state_.start = &h;
      if (!state_.start) fail(where, "expected: start even | start handicap NAME (香落ち ... 十枚落ち)");
    } else if (directive == "size") {
      if (args.size() != 1 || args[0].size() != 1 || args[0][0] < '1' || args[0][0] > '3') fail(where, "size must be 1 to 3");
      state_.size = args[0][0] - '0';
    } else if (directive == "level") {
      if (args.size() != 1 || args[0].size() != 1 || args[0][0] < '0' || args[0][0] > '3') fail(where, "level must be 0 to 3");
      state_.level = args[0][0] - '0';
    } else {
      fail(where, "unknown directive '" + directive + "'");
    }
  }

  // Needs at least one move, which read_file ensures. Each move is looked up in the position it is
  // played from, merged with an equal move already stored there or added, and then played to reach
  // the next position.
  void play_line(const std::vector<located_word>& moves) {
    const std::string& where = moves.front().where;
    if (!state_.current) fail(where, "a line before any 'book'");
    if (!state_.start) fail(where, "a line before any 'start'");
    if (!state_.current->sized && state_.size != 1) fail(where, "a single-size book takes no 'size'");
    // Every handicap has code 1, so the positions of all handicap games of a book share one map.
    auto& positions = state_.current->by_code[state_.start->code];
    kyokumen k = start_position(*state_.start);
    // A written mask holds for the later moves of the same side until another replaces it. Each
    // line starts again from "all" for both sides.
    std::uint32_t carried[2] = {SENKEI_ALL_MASK, SENKEI_ALL_MASK};
    for (const auto& [word, where] : moves) {
      move_token m = parse_move(word, where);
      te t = find_te(k, m, where);
      // Taken before do_te passes the turn to the other side.
      int side = k.teban;
      std::uint8_t list[JOUSEKI_LIST_SIZE];
      jouseki_piece_list(&k, list);
      JousekiKey key = jouseki_key_of_list(list);
      // key1 fills the upper 32 bits and key0 the lower; positions_for splits them the same way.
      book_position& pos = positions[std::uint64_t{key.key1} << 32 | key.key0];
      std::vector<std::uint8_t> fingerprint(list, list + JOUSEKI_LIST_SIZE);
      // An empty fingerprint marks an entry that the lookup above has just created.
      if (pos.fingerprint.empty()) pos.fingerprint = fingerprint;
      if (pos.fingerprint != fingerprint) fail(where, "two positions share one key at '" + m.text + "'");

      // Coded with level 0, so that the same move is recognised whatever level it was given.
      std::uint16_t squares = jouseki_code_of(&t, side, 0);
      book_move* existing = nullptr;
      for (book_move& b : pos.moves)
        if (b.squares == squares) existing = &b;
      if (existing) {
        // Only a level or mask written on the move itself can conflict. The level directive and
        // the carried mask give way to what is stored, so lines may share their opening moves
        // without repeating the annotations.
        if ((m.level && *m.level != existing->level) || (m.mask && *m.mask != existing->mask))
          fail(where, "'" + m.text + "' was given another level or mask at " + existing->where);
        // The smallest size wins, because a move of size 1 also appears in sizes 2 and 3.
        if (state_.size < existing->size) existing->size = state_.size;
        // The stored mask goes on down this line, as if it had been written here.
        carried[side] = existing->mask;
      } else {
        std::uint32_t mask = m.mask ? *m.mask : carried[side];
        check_mask(mask, *state_.start, side, where + " ('" + m.text + "')");
        // Repeated moves do not get this far, so the limit counts distinct moves.
        if (pos.moves.size() == 255) fail(where, "more than 255 moves in one position");
        pos.moves.push_back({squares, m.level.value_or(state_.level), mask, state_.size, where});
        carried[side] = mask;
      }
      // Last in the loop: the key, the side and the move code above all describe the position
      // before the move.
      do_te(&k, &t, 0);
    }
  }
};

// Book "k9n" with size 2 and code 1 becomes "k9n2001.jdb" if sized; a single book leaves the size
// digit out and gives "k9n001.jdb".
std::string file_name(const book& b, int size, int code) {
  char name[64];
  std::snprintf(name, sizeof name, "%s%s%03x.jdb", b.name.c_str(), b.sized ? std::to_string(size).c_str() : "", code);
  return name;
}

// Selects what one book size holds. A position whose moves all belong to larger sizes is left out
// altogether.
std::vector<jouseki_book_position> positions_for(const std::map<std::uint64_t, book_position>& book, int size) {
  std::vector<jouseki_book_position> out;
  for (const auto& [key, pos] : book) {
    jouseki_book_position p{static_cast<std::uint32_t>(key), static_cast<std::uint32_t>(key >> 32), {}};
    // The level goes into bits 14 and 15: level 2 adds 0x8000 to the squares code.
    for (const book_move& m : pos.moves)
      if (m.size <= size) p.moves.push_back({static_cast<std::uint16_t>(m.squares | m.level << 14), m.mask});
    if (!p.moves.empty()) out.push_back(std::move(p));
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: make_jouseki OUTDIR SOURCE...\n");
    return 2;
  }
  // All images are built here in memory first, so a refusal in the last source still comes before
  // any output.
  std::map<std::string, std::string> files;
  try {
    builder b;
    for (int i = 2; i < argc; ++i) b.read_file(argv[i]);
    for (const auto& [name, bk] : b.books) {
      for (int size = 1; size <= (bk.sized ? 3 : 1); ++size) {
        for (int code : {0, 1}) {
          auto it = bk.by_code.find(code);
          // Code 0 always gets a file, even one without positions, and a sized book gets both
          // codes at all three sizes. Only a single book without handicap lines goes without its
          // code 1 file.
          if (code != 0 && !bk.sized && it == bk.by_code.end()) continue;
          std::vector<jouseki_book_position> positions;
          if (it != bk.by_code.end()) positions = positions_for(it->second, size);
          // About two positions a bucket, and never zero buckets: 100 positions give 51, none give
          // 1.
          std::uint32_t buckets = static_cast<std::uint32_t>(positions.size() / 2 + 1);
          std::string image = jouseki_write_image(3, positions, buckets);
          // An empty image is how the writer reports that the positions cannot be stored.
          if (image.empty()) throw source_error{"book " + file_name(bk, size, code) + " does not fit the file format"};
          files[file_name(bk, size, code)] = image;
        }
      }
    }
  } catch (const source_error& e) {
    std::fprintf(stderr, "make_jouseki: %s\n", e.message.c_str());
    return 1;
  }
  for (const auto& [name, image] : files) {
    std::string path = std::string(argv[1]) + "/" + name;
    if (!write_whole_file(path, image)) {
      std::fprintf(stderr, "make_jouseki: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
