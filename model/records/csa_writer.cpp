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

int WriteCsa(const Taikyoku& game, TextWriter& writer, int position_only) {
  Banmen start = game.banmen;
  if (!position_only && !GameStartPosition(game, start)) return 0;
  WriteLine(writer, "'=== CSA形式 棋譜ファイル");
  WriteLine(writer, "'===   saved by Korvane２");
  WriteLine(writer, "'=== 出力日 " + FormatRecordDate(CurrentRecordClock().LocalNow(), false));
  WriteLine(writer, "N+" + game.name[0]);
  WriteLine(writer, "N-" + game.name[1]);
  start.WriteCsa(writer);
  if (!position_only) {
    if (const KifuNode* first = game.kifu->Head()->next) WriteLine(writer, first->move.Side() ? "-" : "+");
    WriteCsaRecordLines(*game.kifu, writer);
  }
  return writer.Good() ? 1 : 0;
}
