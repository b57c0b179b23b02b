// Writing a game as ZPX: comment header, the two name records, the start (or
// current) position, and the record in CSA lines between "$" marks.
#include <string>

#include "model/records/csa_statements.h"
#include "model/records/record_clock.h"
#include "model/records/record_draft.h"
#include "model/records/record_files.h"
#include "model/records/record_text.h"
#include "model/records/text_writer.h"
#include "model/taikyoku.h"

namespace {

// A name record in brackets; a "]" in the name would end it, so it is written
// full-width.
std::string name_record(const char* side, std::string name) {
  for (size_t at = name.find(']'); at != std::string::npos; at = name.find(']', at)) name.replace(at, 1, "］");
  return std::string("[<name teban=") + side + ">" + name + "</name>]";
}

}  // namespace

int WriteZpx(const Taikyoku& game, TextWriter& writer, int position_only) {
  Banmen start = game.banmen;
  if (!position_only && !GameStartPosition(game, start)) return 0;
  WriteLine(writer, "#=== ZPX形式 棋譜ファイル");
  WriteLine(writer, "#===   saved by Korvane２");
  WriteLine(writer, "#=== 出力日 " + FormatRecordDate(CurrentRecordClock().LocalNow(), false));
  WriteLine(writer, name_record("sente", game.name[0]));
  WriteLine(writer, name_record("gote", game.name[1]));
  WriteZpx(start, writer);
  if (!position_only) {
    WriteLine(writer, "$");
    std::string open = "<kifu";
    if (const KifuNode* first = game.kifu->Head()->next) open += first->move.Side() ? " start=gote" : " start=sente";
    WriteLine(writer, open + ">");
    WriteCsaRecordLines(*game.kifu, writer);
    WriteLine(writer, "</kifu>");
    WriteLine(writer, "$");
  }
  return writer.Good() ? 1 : 0;
}
