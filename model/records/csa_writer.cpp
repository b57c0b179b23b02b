// Writing a game as CSA: comment header, names, the start (or current)
// position, then one line per record node.
#include <string>

#include "model/records/csa_statements.h"
#include "model/records/record_clock.h"
#include "model/records/record_draft.h"
#include "model/records/record_files.h"
#include "model/records/record_text.h"
#include "model/records/text_writer.h"
#include "model/taikyoku.h"

namespace {

// A name fills the rest of its line; a comma in it is written full-width, as
// other software splits CSA statements at commas.
std::string csa_name(std::string name) {
  for (size_t at = name.find(','); at != std::string::npos; at = name.find(',', at)) name.replace(at, 1, "，");
  return name;
}

}  // namespace

int WriteCsa(const Taikyoku& game, TextWriter& writer, int position_only) {
  Banmen start = game.banmen;
  if (!position_only && !GameStartPosition(game, start)) return 0;
  WriteLine(writer, "'=== CSA形式 棋譜ファイル");
  WriteLine(writer, "'===   saved by Korvane２");
  WriteLine(writer, "'=== 出力日 " + FormatRecordDate(CurrentRecordClock().LocalNow(), false));
  WriteLine(writer, "N+" + csa_name(game.name[0]));
  WriteLine(writer, "N-" + csa_name(game.name[1]));
  WriteCsa(start, writer);
  if (!position_only) {
    if (const KifuNode* first = game.kifu->Head()->next) WriteLine(writer, first->move.Side() ? "-" : "+");
    WriteCsaRecordLines(*game.kifu, writer);
  }
  return writer.Good() ? 1 : 0;
}
