// Writing a game as KIF: header, diagram of the start (or current) position,
// the players, and one numbered line per record node with its times.
#include <cstdio>
#include <string>

#include "model/notation.h"
#include "model/records/kif_words.h"
#include "model/records/record_clock.h"
#include "model/records/record_draft.h"
#include "model/records/record_files.h"
#include "model/records/record_text.h"
#include "model/records/text_writer.h"
#include "model/taikyoku.h"

namespace {

struct MarkerWord {
  int kind;
  const char* word;
};

// Markers of kinds 1 (待った) and 3 (record head) are not written.
constexpr MarkerWord kMarkerWords[] = {
    {kSashiteTsumi, "詰み"},
    {kSashiteChudan, "中断"},       {kSashiteToryo, "投了"},       {kSashiteJikangire, "切れ負け"},
    {kSashiteHansokuMake, "反則負け"}, {kSashiteHansokuKachi, "反則勝ち"}, {kSashiteMake, "負け"},
    {kSashiteKachi, "勝ち"},        {kSashiteSennichite, "千日手"}, {kSashiteJishogi, "持将棋"},
    {kSashiteSenteRenzokuOute, "千日手"}, {kSashiteGoteRenzokuOute, "千日手"},
};

// A kind without a word gives nullptr, which write_record takes as a node to leave out.
const char* marker_word(int kind) {
  for (const auto& entry : kMarkerWords) {
    if (entry.kind == kind) return entry.word;
  }
  return nullptr;
}

bool same_square_as(const KifuNode& node, const KifuNode* previous) {
  // KIF writes 同 when a move lands on the square the node before it moved to. A node at ply 0 or a
  // marker does not count as such a move.
  return previous != nullptr && previous->ply > 0 && previous->move.IsMove() &&
         previous->move.to_file == node.move.to_file && previous->move.to_rank == node.move.to_rank;
}

std::string move_text(const KifuNode& node) {
  const Sashite& move = node.move;
  std::string text;
  if (same_square_as(node, node.prev)) {
    text = "同　";
  } else {
    AppendFileDigit(text, move.to_file);
    AppendRankKanji(text, move.to_rank);
  }
  AppendPieceName(text, koma_type(move.piece));
  // The piece is named as it was before the move, and a promotion is added after it: a piece
  // promoting from file 8, rank 8 ends in "成(88)".
  if (move.promote) text += "成";
  // A drop has no origin square to print, so it leaves before the origin is formatted.
  if (move.IsDrop()) return text + "打";
  char origin[16];
  std::snprintf(origin, sizeof origin, "(%d%d)", move.from_file, move.from_rank);
  return text + origin;
}

std::string record_line(int number, const std::string& text, int seconds, int total) {
  char times[64];
  // A move of 95 seconds with a side total of 3725 prints "( 1:35/01:02:05)". The move's own time
  // has no hour field, so 3700 seconds prints as 61:40.
  std::snprintf(times, sizeof times, "(%2d:%02d/%02d:%02d:%02d)", seconds / 60, seconds % 60, total / 3600,
                total / 60 % 60, total % 60);
  char head[16];
  std::snprintf(head, sizeof head, "%4d ", number);
  // The padding is measured in CP932 width, not in the UTF-8 bytes held here, so that the times
  // line up.
  return head + PadToCp932Width(text, 13) + times;
}

// The numbered lines of the record; the side to move is followed from the
// start position so that a marker's time counts for the side it was made by.
void write_record(const Kifu& kifu, int start_side, TextWriter& writer) {
  int total[2] = {0, 0};
  int side_to_move = start_side;
  int number = 0;
  for (const KifuNode* node = kifu.Head()->next; node != nullptr; node = node->next) {
    const Sashite& move = node->move;
    std::string text;
    // This default serves markers, which leave the turn as it is. A move replaces it with the side
    // of its own piece and then passes the turn to the other side.
    int side = side_to_move;
    if (move.IsMove()) {
      text = move_text(*node);
      side = move.Side();
      side_to_move = 1 - side;
    } else if (const char* word = marker_word(move.kind)) {
      text = word;
    } else {
      // Skipping here leaves both the number and the totals untouched, so the printed numbers stay
      // consecutive.
      continue;
    }
    // The sum comes first, so that the total on a line includes that line's own time.
    total[side] += node->seconds;
    WriteLine(writer, record_line(++number, text, node->seconds, total[side]));
  }
  WriteLine(writer, "");
}

}  // namespace

int WriteKif(const Taikyoku& game, TextWriter& writer, int position_only) {
  Banmen start = game.banmen;
  // For a position alone, start stays the current position. Otherwise it is taken back to the
  // start of the game, and a record that does not fit ends the call before a line is written.
  if (!position_only && !GameStartPosition(game, start)) return 0;
  WriteLine(writer, "# ---- KIF形式棋譜ファイル");
  WriteLine(writer, "# ----   saved by Korvane２");
  WriteLine(writer, "対局日：" + FormatRecordDate(CurrentRecordClock().LocalNow(), true));
  WriteKif(start, writer);
  for (int side = 0; side < 2; ++side) {
    WriteLine(writer, std::string(KifSideLabel(start.Teaiwari, side)) + "：" + game.name[side]);
  }
  WriteLine(writer, "手数----指手---------消費時間--");
  // The turn must be that of the start position, because a marker ahead of the first move is
  // charged to it.
  if (!position_only) write_record(*game.kifu, start.teban, writer);
  // Errors are not looked at line by line; the writer's state at the end decides the result.
  return writer.Good() ? 1 : 0;
}
