// Move notation: side mark, destination or 同, piece name, the words that
// tell two pieces apart, 打, and 成 or 不成; and the record markers' texts.
#include "model/notation.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <vector>

#include "model/koma.h"
#include "model/notation_words.h"

namespace {

constexpr std::string_view kSideMark[] = {"▲", "△"};
constexpr std::string_view kSameSquare = "同　";
constexpr std::string_view kFileDigit[] = {"０", "１", "２", "３", "４", "５", "６", "７", "８", "９"};
constexpr std::string_view kRankKanji[] = {"〇", "一", "二", "三", "四", "五", "六", "七", "八", "九"};
constexpr std::string_view kPieceName[] = {"",   "歩",   "香",   "桂",   "銀", "金", "角", "飛",
                                           "玉", "と",   "成香", "成桂", "成銀", "",   "馬", "龍"};

struct MarkerText {
  std::string_view text;
  bool side_mark;
};

// By SashiteKind; kind 0 is a move and has no marker text.
constexpr MarkerText kMarkerText[] = {
    {"", false},
    {"待った", true},
    {"中断", true},
    {"=== 棋譜 ===", false},
    {"投了", true},
    {"時間切れ負け", true},
    {"反則負け", true},
    {"反則勝ち", true},
    {"負け", true},
    {"詰み", true},
    {"勝ち", true},
    {"千日手", false},
    {"持将棋", false},
    {"先手連続王手による千日手", false},
    {"後手連続王手による千日手", false},
};

template <size_t N>
int AppendFromTable(std::string& text, const std::string_view (&table)[N], int index) {
  if (index < 0 || index >= int(N)) return 0;
  text += table[index];
  return int(table[index].size());
}

// The board origins of the other pieces of the moving piece's kind that could
// also go to the destination, and the number of generated forms of the move
// itself (2 when it could promote or not). A drop of the kind is no rival: a
// board move is written without 打, and only the drop says 打.
struct Candidates {
  std::vector<NotationSquare> others;
  int own_forms = 0;
};

Candidates FindCandidates(const Banmen& before, const Sashite& move) {
  Banmen mover_to_move = before;
  mover_to_move.teban = move.Side();
  Sashite moves[Banmen::kMaxMoves];
  const int n = mover_to_move.GenMoves(moves, Banmen::kAny, Banmen::kAny, move.to_file, move.to_rank,
                                       koma_type(move.piece));
  Candidates found;
  for (int i = 0; i < n; ++i) {
    const Sashite& c = moves[i];
    if (c.from_file == move.from_file && c.from_rank == move.from_rank) {
      ++found.own_forms;
    } else if (!c.IsDrop()) {
      const NotationSquare origin{c.from_file, c.from_rank};
      bool seen = false;
      for (const NotationSquare& o : found.others) seen |= o.file == origin.file && o.rank == origin.rank;
      if (!seen) found.others.push_back(origin);
    }
  }
  return found;
}

void CopyToBuffer(const std::string& text, char* buffer) {
  const size_t length = std::min(text.size(), size_t(kNotationBufferSize - 1));
  std::memcpy(buffer, text.data(), length);
  buffer[length] = '\0';
}

}  // namespace

int AppendFileDigit(std::string& text, int file) { return AppendFromTable(text, kFileDigit, file); }
int AppendRankKanji(std::string& text, int rank) { return AppendFromTable(text, kRankKanji, rank); }
int AppendPieceName(std::string& text, int type) { return AppendFromTable(text, kPieceName, type); }

std::string MakeMarkerText(const Sashite& marker) {
  std::string text;
  if (marker.kind == kSashiteMove || marker.kind >= std::size(kMarkerText)) return text;
  const MarkerText& m = kMarkerText[marker.kind];
  if (m.side_mark) text += kSideMark[marker.Side()];
  text += m.text;
  return text;
}

std::string MakeNotationText(const Banmen& before, const Sashite& move, int prev_to_file,
                             int prev_to_rank) {
  if (!move.IsMove()) return MakeMarkerText(move);
  std::string text(kSideMark[move.Side()]);
  if (move.to_file == prev_to_file && move.to_rank == prev_to_rank) {
    text += kSameSquare;
  } else {
    AppendFileDigit(text, move.to_file);
    AppendRankKanji(text, move.to_rank);
  }
  AppendPieceName(text, koma_type(move.piece));

  const Candidates candidates = FindCandidates(before, move);
  if (move.IsDrop()) {
    if (!candidates.others.empty()) text += "打";
    return text;
  }
  if (!candidates.others.empty()) text += DisambiguationWords(move, candidates.others);
  if (move.promote)
    text += "成";
  else if (candidates.own_forms == 2)
    text += "不成";
  return text;
}

int Banmen::MakeNotation(const Sashite& move, char* buffer, int prev_to_file, int prev_to_rank) const {
  CopyToBuffer(MakeNotationText(*this, move, prev_to_file, prev_to_rank), buffer);
  return 1;
}

int Sashite::MakeText(char* buffer) const {
  CopyToBuffer(MakeMarkerText(*this), buffer);
  return 1;
}
