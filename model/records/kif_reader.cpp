// Reading a KIF file: the header up to the "手数" line (handicap, diagram and
// players, in any order), then the numbered record lines until a marker, the
// first line this reader cannot read, a variation or the end of the file.
#include <string>

#include "model/records/kif_diagram_reader.h"
#include "model/records/kif_move_line.h"
#include "model/records/kif_words.h"
#include "model/records/record_draft.h"
#include "model/records/record_files.h"
#include "model/records/record_text.h"
#include "model/records/text_reader.h"
#include "model/records/trim_blanks.h"
#include "model/taikyoku.h"

namespace {

constexpr size_t kNameLabelBytes = 6;  // "先手："

struct NameLabel {
  const char* label;
  int side;
};

constexpr NameLabel kNameLabels[] = {{"先手：", 0}, {"下手：", 0}, {"後手：", 1}, {"上手：", 1}};
constexpr const char* kDiagramStarts[] = {"後手の持駒：", "上手の持駒："};

// A diagram opens with the second player's hand line.
bool begins_diagram(const std::string& line) {
  for (const char* word : kDiagramStarts) {
    if (line.starts_with(Sj(word))) return true;
  }
  return false;
}

// The heading of the move list, "手数----指手---------消費時間--"; a header
// line such as "手数：120" is not it.
bool is_move_list_heading(const std::string& line) {
  const std::string& word = Sj("手数");
  return line.starts_with(word) && line.size() > word.size() && line[word.size()] == '-';
}

constexpr int kNoHandicapLine = -1;
constexpr int kUnknownHandicap = -2;

// The header: everything before the move-list heading. A file must name its
// handicap or draw its position; the position's pieces must fit the set, and
// a diagram decides the handicap word whatever the 手合割 line says, one this
// reader does not know included.
bool read_header(TextReader& reader, RecordDraft& draft) {
  int declared = kNoHandicapLine;
  bool diagram = false;
  std::string line;
  bool have_line = ReadKifLine(reader, line);
  while (have_line) {
    if (is_move_list_heading(line)) break;
    if (line.starts_with(Sj("手合割："))) {
      declared = KifTeaiwariOf(std::string_view(line).substr(Sj("手合割：").size()));
      if (declared < 0) declared = kUnknownHandicap;
      else if (!diagram) draft.position.SetTeaiwari(declared);
    } else if (begins_diagram(line)) {
      if (!ReadKifDiagram(reader, line, draft.position)) return reader.Refuse("the board diagram is cut short or malformed");
      diagram = true;
      continue;
    } else {
      for (const auto& entry : kNameLabels) {
        if (!line.starts_with(Sj(entry.label))) continue;
        std::string name = line.substr(kNameLabelBytes);
        TrimTrailingBlanks(name);
        draft.name[entry.side] = RecordName(name);
        break;
      }
    }
    have_line = ReadKifLine(reader, line);
  }
  if (!have_line) return reader.Refuse("no move-list heading (手数----指手--)");
  if (declared == kNoHandicapLine && !diagram) return reader.Refuse("neither a 手合割 line nor a board diagram");
  if (declared == kUnknownHandicap && !diagram) return reader.Refuse("an unknown 手合割 without a board diagram");
  if (!draft.position.DetectTeaiwari()) return reader.Refuse("the position holds more pieces than one set");
  return true;
}

// The record lines; false when a move read does not fit the position.
bool read_moves(TextReader& reader, RecordDraft& draft) {
  int number = 1;
  int prev_to_file = 0, prev_to_rank = 0;
  std::string line;
  while (ReadKifLine(reader, line)) {
    if (line.starts_with(Sj("変化："))) break;
    KifMoveLine parsed;
    switch (ParseKifMoveLine(line, number, draft.position, prev_to_file, prev_to_rank, parsed)) {
      case KifMoveLine::kNotNumbered:
        continue;
      case KifMoveLine::kUnreadable:
        return true;
      case KifMoveLine::kMarker:
        draft.AppendMarker(parsed.move, parsed.seconds);
        return true;
      case KifMoveLine::kMove:
        if (!draft.PlayMove(parsed.move, parsed.seconds)) {
          return reader.Refuse("move " + std::to_string(number) + " does not play on the position");
        }
        prev_to_file = parsed.move.to_file;
        prev_to_rank = parsed.move.to_rank;
        ++number;
        break;
    }
  }
  return true;
}

}  // namespace

int ReadKif(Taikyoku& game, TextReader& reader) {
  RecordDraft draft;
  if (!read_header(reader, draft) || !read_moves(reader, draft)) return 0;
  draft.InstallInto(game);
  return 1;
}
