// make_nintei OUTDIR JOCHUBAN_SOURCE SHUBAN_SOURCE: the certification problems
// of the install folder's nintei/ from their readable sources (assets/nintei/).
// Writes the records nintei/jochuban/pNN*.kif and nintei/shuban/sNN.kif and
// the two problem lists jochuban.dat and shuban.dat (CP932), with the
// explanations in the problem-text code.
//
// A source is UTF-8 text, one directive a line; a line whose first mark is
// '#' is a comment, and an indented line continues the move list above it.
//   problem [TITLE]        starts a problem (the title is for the reader)
//   start startpos | start sfen SFEN
//                          where `moves` begin (the even game when absent)
//   moves USI...           the play that leads to the problem position
// Opening and middle-game problems also take, in this order:
//   answer USI...          the right move and the line that shows why
//   wrong USI...           twice: a wrong candidate and what goes wrong
//   text TEXT              three times: the explanations of the answer and of
//                          the two wrong candidates (no ASCII blank inside)
// A choice problem is asked with 先手 to move, after 後手's last move of
// `moves`. An endgame position is played by 先手; one with 後手 to move is
// turned round. Each source must hold exactly 81 problems. Anything that does
// not fit is refused with its file and line.
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "common/cp932.h"
#include "frontend/data/nintei_list.h"
#include "frontend/data/problem_text_code.h"
#include "model/notation.h"
#include "model/records/record_clock.h"
#include "model/records/record_files.h"
#include "model/taikyoku.h"
#include "model/banmen_sfen.h"
#include "tools/problem_text_encoder.h"
#include "tools/write_whole_file.h"

namespace {

struct source_error {
  std::string message;
};

[[noreturn]] void fail(const std::string& where, const std::string& why) { throw source_error{where + ": " + why}; }

struct located_words {
  std::vector<std::string> words;
  std::string where;  // "file:line" of the directive
};

struct problem_source {
  std::string where;
  std::string start_sfen;  // empty: the even game
  located_words moves;
  std::vector<located_words> lines;  // answer, then the wrong candidates
  std::vector<located_words> texts;
};

// ------------------------------------------------------------------ reading

std::vector<problem_source> read_source(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw source_error{path + ": cannot be read"};
  std::vector<problem_source> problems;
  std::vector<std::string>* continued = nullptr;
  std::string text;
  for (int number = 1; std::getline(in, text); ++number) {
    const std::string where = path + ":" + std::to_string(number);
    if (!text.empty() && text.back() == '\r') text.pop_back();
    const std::string& body = text;
    const size_t first = body.find_first_not_of(" \t");
    if (first == std::string::npos || body[first] == '#') continue;
    std::istringstream words(body);
    if (body[0] == ' ' || body[0] == '\t') {
      if (!continued) fail(where, "an indented line continues only a move list");
      for (std::string w; words >> w;) continued->push_back(w);
      continue;
    }
    continued = nullptr;
    std::string directive;
    words >> directive;
    if (directive == "problem") {
      problems.push_back({where, "", {{}, where}, {}, {}});
      continue;
    }
    if (problems.empty()) fail(where, "'" + directive + "' before any 'problem'");
    problem_source& p = problems.back();
    if (directive == "start") {
      std::string kind;
      words >> kind;
      std::string rest;
      std::getline(words, rest);
      rest.erase(0, rest.find_first_not_of(" \t"));
      if (kind == "startpos" && rest.empty()) p.start_sfen.clear();
      else if (kind == "sfen" && !rest.empty()) p.start_sfen = rest;
      else fail(where, "expected: start startpos | start sfen SFEN");
    } else if (directive == "moves" || directive == "answer" || directive == "wrong") {
      located_words list{{}, where};
      for (std::string w; words >> w;) list.words.push_back(w);
      if (directive == "moves") {
        p.moves = std::move(list);
        continued = &p.moves.words;
      } else {
        if ((directive == "answer") != p.lines.empty()) fail(where, "the answer comes first, then two 'wrong' lines");
        if (list.words.empty()) fail(where, "a candidate line without moves");
        p.lines.push_back(std::move(list));
        continued = &p.lines.back().words;
      }
    } else if (directive == "text") {
      std::string rest;
      std::getline(words, rest);
      rest.erase(0, rest.find_first_not_of(" \t"));
      rest.erase(rest.find_last_not_of(" \t") + 1);
      p.texts.push_back({{rest}, where});
    } else {
      fail(where, "unknown directive '" + directive + "'");
    }
  }
  return problems;
}

// ------------------------------------------------------------------ playing

bool is_legal_move(const Banmen& position, const Sashite& move) {
  Banmen after = position;
  if (!after.DoMove(move, 1)) return false;
  return !after.IsOute(position.teban) && !after.IsUchifuzume(move);
}

Banmen start_position(const problem_source& p) {
  Banmen position;
  if (p.start_sfen.empty()) return position;
  std::string why;
  if (!ReadSfen(p.start_sfen, position, &why)) fail(p.where, "bad start SFEN: " + why);
  if (!position.ValidateEdited()) fail(p.where, "the start SFEN is no position a game can be played from");
  return position;
}

// Plays a move list on `position`, appending the moves to `record` when given.
// Returns the last move played.
std::optional<Sashite> play(Banmen& position, const located_words& list, Kifu* record) {
  std::optional<Sashite> last;
  for (const std::string& usi : list.words) {
    Sashite move;
    if (!ReadUsiMove(position, usi, move) || !is_legal_move(position, move))
      fail(list.where, "'" + usi + "' is not a legal move in " + WriteSfen(position));
    if (record) record->Append(move, position, 0);
    position.DoMove(move, 1);
    last = move;
  }
  return last;
}

// ------------------------------------------------------------------ writing

// The record of a game from `start` with `line` played on it, as KIF.
void write_record(const std::string& path, const Banmen& start, const located_words* line) {
  auto record = std::make_unique<Kifu>();
  Banmen end = start;
  if (line) play(end, *line, record.get());
  Taikyoku game;
  game.ReplaceRecord(std::move(record), end);
  game.name[0] = "先手";
  game.name[1] = "後手";
  int format = 0;
  if (!SaveFile(game, path, 0, format)) throw source_error{path + ": cannot be written"};
}

std::string cp932_of(const std::string& utf8, const std::string& where) {
  auto bytes = utf8_to_cp932(utf8);
  if (!bytes) fail(where, "'" + utf8 + "' has a character that CP932 lacks");
  return *bytes;
}

// The coded text of one explanation, checked to decode to itself.
std::string coded_text(const located_words& text) {
  const std::string& utf8 = text.words.front();
  if (utf8.empty()) fail(text.where, "an empty explanation");
  for (unsigned char c : utf8)
    if (c <= ' ') fail(text.where, "an explanation holds no ASCII blank or control character");
  const std::string bytes = cp932_of(utf8, text.where);
  auto code = EncodeProblemText(bytes);
  if (!code) fail(text.where, "'" + utf8 + "' holds a character that the problem-text code lacks");
  if (DecodeProblemText(*code) != bytes) fail(text.where, "the code of this explanation does not decode to it");
  return *code;
}

std::string two_digits(int n) {
  return (n < 10 ? "0" : "") + std::to_string(n);
}

// The opponent's last move as the question shows it after "図は、△":
// destination square first (never 同), without the side mark.
std::string last_move_text(const Banmen& before, const Sashite& move) {
  std::string text = MakeNotationText(before, move, 0, 0);
  const std::string mark = "△";
  if (text.rfind(mark, 0) == 0) text.erase(0, mark.size());
  return text;
}

std::string build_choice_problem(const problem_source& p, int index, const std::string& folder) {
  if (p.lines.size() != 3) fail(p.where, "a choice problem needs an answer and two 'wrong' lines");
  if (p.texts.size() != 3) fail(p.where, "a choice problem needs three 'text' lines");
  if (p.moves.words.empty()) fail(p.where, "a choice problem needs the opponent's last move in 'moves'");
  Banmen position = start_position(p);
  Banmen before_last = position;
  for (size_t i = 0; i + 1 < p.moves.words.size(); ++i)
    play(before_last, {{p.moves.words[i]}, p.moves.where}, nullptr);
  const Banmen before = before_last;
  const Sashite last = *play(before_last, {{p.moves.words.back()}, p.moves.where}, nullptr);
  position = before_last;
  if (position.teban != 0) fail(p.moves.where, "the problem position must have 先手 to move");
  if (!position.HasLegalMove()) fail(p.moves.where, "先手 has no legal move");

  std::vector<std::string> firsts;
  for (const located_words& line : p.lines) {
    Banmen after = position;
    play(after, line, nullptr);
    for (const std::string& seen : firsts)
      if (seen == line.words.front()) fail(line.where, "two candidates start with the same move");
    firsts.push_back(line.words.front());
  }

  const std::string base = "p" + two_digits(index + 1);
  const std::string names[4] = {base + ".kif", base + "a.kif", base + "b.kif", base + "c.kif"};
  write_record(folder + "/" + names[0], position, nullptr);
  for (int k = 0; k < 3; ++k) write_record(folder + "/" + names[k + 1], position, &p.lines[k]);

  std::string line = "%data " + cp932_of(last_move_text(before, last), p.moves.where);
  for (const std::string& name : names) line += " " + name;
  line += " ";
  for (int k = 0; k < 3; ++k) line += (k ? "}" : "") + coded_text(p.texts[k]);
  return line + "\n";
}

std::string build_endgame_problem(const problem_source& p, int index, const std::string& folder) {
  if (!p.lines.empty() || !p.texts.empty()) fail(p.where, "an endgame problem takes no candidates or texts");
  Banmen position = start_position(p);
  play(position, p.moves, nullptr);
  if (position.teban != 0) position = MirroredPosition(position);
  if (!position.ValidateEdited()) fail(p.moves.where, "the position is not one a game can be played from");
  if (position.IsOute(1)) fail(p.moves.where, "the side not to move is in check");
  if (!position.HasLegalMove()) fail(p.moves.where, "the side to move is already mated");
  const std::string name = "s" + two_digits(index + 1) + ".kif";
  write_record(folder + "/" + name, position, nullptr);
  return "%data " + name + "\n";
}

// The problems of one source written into `folder`; the list's lines come back
// with the number of problems read.
template <typename Build>
std::string build_list(const std::string& source, const std::string& folder, const char* heading, Build build,
                       size_t& count) {
  const std::vector<problem_source> problems = read_source(source);
  std::filesystem::create_directories(folder);
  std::string list = heading;
  for (size_t i = 0; i < problems.size(); ++i) list += build(problems[i], static_cast<int>(i), folder);
  count = problems.size();
  return list;
}

void check_count(const std::string& source, size_t count) {
  if (count != kNinteiProblemCount)
    throw source_error{source + ": " + std::to_string(count) + " problems, the list needs " +
                       std::to_string(kNinteiProblemCount)};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: make_nintei OUTDIR JOCHUBAN_SOURCE SHUBAN_SOURCE\n");
    return 2;
  }
  const std::string out = argv[1];
  // Records carry a fixed date, so that a build makes the same files.
  std::tm date{};
  date.tm_year = 2026 - 1900;
  date.tm_mon = 0;
  date.tm_mday = 1;
  FixedRecordClock clock(date);
  ScopedRecordClock fixed(clock);
  try {
    size_t choices = 0, endgames = 0;
    const std::string jochuban = build_list(argv[2], out + "/jochuban", "# Korvane2 jochuban problems\n",
                                            build_choice_problem, choices);
    const std::string shuban = build_list(argv[3], out + "/shuban", "# Korvane2 shuban problems\n",
                                          build_endgame_problem, endgames);
    check_count(argv[2], choices);
    check_count(argv[3], endgames);
    if (!write_whole_file(out + "/jochuban.dat", jochuban) || !write_whole_file(out + "/shuban.dat", shuban))
      throw source_error{out + ": the lists cannot be written"};
  } catch (const source_error& e) {
    std::fprintf(stderr, "make_nintei: %s\n", e.message.c_str());
    return 1;
  } catch (const std::filesystem::filesystem_error& e) {
    std::fprintf(stderr, "make_nintei: %s\n", e.what());
    return 1;
  }
  return 0;
}
