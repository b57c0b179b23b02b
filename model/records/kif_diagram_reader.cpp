/*
 * Turns the CP932 text of a drawn board into squares, hand counts and the side to move.
 * ReadKifDiagram takes the lines in a fixed order and reuses one string as the current line,
 * handing it back already filled with the line after the diagram. Results go straight into the
 * caller's position, so a false return can leave it half filled.
 */
#include "model/records/kif_diagram_reader.h"

#include "common/cp932.h"
#include "model/records/kif_words.h"
#include "model/records/record_text.h"
#include "model/records/text_reader.h"

namespace {

constexpr size_t kHandLabelBytes = 12;  // "先手の持駒："
constexpr size_t kRankLineBytes = 29;   // "|" and nine three-byte cells and "|"

// The count after a hand piece's name: "十" adds ten, a numeral its value,
// no numeral at all means one. `i` is moved past what was read.
int read_count(std::string_view line, size_t& i) {
  int count = 0;
  bool any = false;
  // The two steps add up: "十一" gives 10 + 1 = 11, "十" alone gives 10.
  if (line.substr(i).starts_with(Sj("十"))) {
    count = 10;
    i += 2;
    any = true;
  }
  int value = ParseKanjiNumeral(line.substr(i));
  if (value >= 1 && value <= 9) {
    count += value;
    i += 2;
    any = true;
  }
  return any ? count : 1;
}

// One rank line: files 9 to 1, each a blank or "v" and a one-kanji piece.
bool read_rank(const std::string& line, Banmen& position, int rank) {
  if (line.size() < kRankLineBytes || line[0] != '|') return false;
  for (int k = 0; k < 9; ++k) {
    int type;
    // Cell k has its mark at byte 1 + 3k and its kanji at 2 + 3k, so k = 8 (file 1) takes bytes 25
    // to 27.
    if (ParsePieceKanji(std::string_view(line).substr(2 + 3 * k), type) != 2 || type == 13) return false;
    int code = type == 0 ? 0 : type + (line[1 + 3 * k] == 'v' ? kKomaGote : 0);
    position.At(9 - k, rank) = Koma(code);
  }
  return true;
}

struct SideWord {
  const char* word;
  int side;
};

constexpr SideWord kSideWords[] = {{"先手番", 0}, {"下手番", 0}, {"後手番", 1}, {"上手番", 1}};

}  // namespace

bool ReadKifLine(TextReader& reader, std::string& line) {
  while (reader.ReadWholeLine(line)) {
    if (line[0] != '#') return true;
  }
  return false;
}

void ReadKifHand(const std::string& line, Banmen& position, int side) {
  if (line.size() <= kHandLabelBytes) return;
  std::string_view text(line);
  if (text.substr(kHandLabelBytes).starts_with(Sj("なし"))) return;
  for (size_t i = kHandLabelBytes; i < text.size();) {
    if (!cp932_lead_byte(static_cast<unsigned char>(text[i])) || i + 1 >= text.size()) {
      ++i;
      continue;
    }
    int type;
    int used = ParsePieceKanji(text.substr(i), type);
    // Step past the name first: read_count starts at i and moves it on past the numeral.
    i += 2;
    if (used == 2 && type >= kFu && type <= kHisha) position.Hand(side, type) = static_cast<uint8_t>(read_count(text, i));
  }
}

bool ReadKifDiagram(TextReader& reader, std::string& line, Banmen& position) {
  ReadKifHand(line, position, 1);
  for (int skip = 0; skip < 2; ++skip) {
    if (!ReadKifLine(reader, line)) return false;
  }
  for (int rank = 1; rank <= 9; ++rank) {
    if (!ReadKifLine(reader, line) || !read_rank(line, position, rank)) return false;
  }
  if (!ReadKifLine(reader, line) || !ReadKifLine(reader, line)) return false;
  ReadKifHand(line, position, 0);
  if (!ReadKifLine(reader, line)) return false;
  for (const auto& entry : kSideWords) {
    if (line.starts_with(Sj(entry.word))) {
      position.teban = entry.side;
      return ReadKifLine(reader, line);
    }
  }
  // Without a side word teban stays as it was, and the line is left for the caller to interpret.
  return true;
}
