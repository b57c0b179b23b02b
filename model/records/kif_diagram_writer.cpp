// The KIF board diagram of a position: handicap line, the two hands around
// the nine rank lines, and the side to move.
#include <string>

#include "model/banmen.h"
#include "model/notation.h"
#include "model/records/hand_order.h"
#include "model/records/kif_words.h"
#include "model/records/record_files.h"
#include "model/records/record_text.h"
#include "model/records/text_writer.h"

namespace {

// Each kind held adds its name, its count and a full-width blank; "なし" is written only when all
// seven counts are zero.
std::string hand_line(const Banmen& position, int side) {
  std::string line = std::string(KifSideLabel(position.Teaiwari, side)) + "の持駒：";
  bool any = false;
  for (int type : kHandOrderRookFirst) {
    int count = position.Hand(side, type);
    if (count == 0) continue;
    AppendPieceName(line, type);
    line += KifCountNumeral(count) + "　";
    any = true;
  }
  return any ? line : line + "なし";
}

// Files run from 9 down to 1, the order in which read_rank takes them back.
std::string rank_line(const Banmen& position, int rank) {
  std::string line = "|";
  for (int file = 9; file >= 1; --file) line += KifDiagramCell(position.At(file, rank));
  line += "|";
  AppendRankKanji(line, rank);
  return line;
}

}  // namespace

// Side 1's hand goes above the board and side 0's below. ReadKifDiagram depends on this order,
// since it assigns the hands by place and not by label.
int WriteKif(const Banmen& position, TextWriter& writer) {
  if (const char* teaiwari_line = KifTeaiwariLine(position.Teaiwari)) WriteLine(writer, teaiwari_line);
  WriteLine(writer, hand_line(position, 1));
  WriteLine(writer, "  ９ ８ ７ ６ ５ ４ ３ ２ １");
  WriteLine(writer, "+---------------------------+");
  for (int rank = 1; rank <= 9; ++rank) WriteLine(writer, rank_line(position, rank));
  WriteLine(writer, "+---------------------------+");
  WriteLine(writer, hand_line(position, 0));
  // The label and "番" together make the word that kSideWords looks for, such as "先手番".
  WriteLine(writer, std::string(KifSideLabel(position.Teaiwari, position.teban)) + "番");
  return 1;
}
