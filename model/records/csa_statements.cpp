#include "model/records/csa_statements.h"

#include <array>
#include <cstring>

#include "model/kifu.h"
#include "model/records/csa_pieces.h"
#include "model/records/record_text.h"
#include "model/records/text_reader.h"
#include "model/records/text_writer.h"

namespace {

bool is_white(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

int digit(char c) { return c >= '0' && c <= '9' ? c - '0' : -1; }

// Comments, names and information lines run to the end of their line, commas
// included.
bool runs_to_line_end(std::string_view statement) {
  return statement.starts_with('\'') || statement.starts_with('$') || statement.starts_with("N+") ||
         statement.starts_with("N-");
}

// Result keywords of the CSA standard and the marker each stands for, as made
// by the side to move. A foul names the side that committed it: the side to
// move loses by it, or wins when the other side fouled.
struct ResultKeyword {
  const char* keyword;
  int kind;           // kSashiteMove: the game ends, with no marker to keep
  int foul_by = -1;   // the side an ILLEGAL_ACTION names
};

constexpr std::array<ResultKeyword, 13> kResultKeywords{{
    {"%CHUDAN", kSashiteChudan},
    {"%TORYO", kSashiteToryo},
    {"%SENNICHITE", kSashiteSennichite},
    {"%TIME_UP", kSashiteJikangire},
    {"%ILLEGAL_MOVE", kSashiteHansokuMake},
    {"%+ILLEGAL_ACTION", kSashiteHansokuMake, 0},
    {"%-ILLEGAL_ACTION", kSashiteHansokuMake, 1},
    {"%TSUMI", kSashiteTsumi},
    {"%KACHI", kSashiteKachi},
    {"%JISHOGI", kSashiteJishogi},
    {"%HIKIWAKE", kSashiteJishogi},
    {"%MAX_MOVES", kSashiteMove},
    {"%FUZUMI", kSashiteMove},
}};

// The comment this program's earlier files wrote after "%CHUDAN" (with the
// side word 先 or 後 first) or "%SENNICHITE", and the marker it stood for.
struct OldResultComment {
  const char* keyword;
  const char* comment;
  int kind;
};

constexpr std::array<OldResultComment, 8> kOldResultComments{{
    {"%CHUDAN", "手 時間切れ", kSashiteJikangire},
    {"%CHUDAN", "手 反則負け", kSashiteHansokuMake},
    {"%CHUDAN", "手 反則勝ち", kSashiteHansokuKachi},
    {"%CHUDAN", "手 負け", kSashiteMake},
    {"%CHUDAN", "手 勝ち", kSashiteKachi},
    {"%SENNICHITE", "引き分け", kSashiteSennichite},
    {"%SENNICHITE", "後手勝ち", kSashiteSenteRenzokuOute},
    {"%SENNICHITE", "先手勝ち", kSashiteGoteRenzokuOute},
}};

// A keyword is the whole statement, or followed by a blank.
bool names_keyword(const std::string& statement, std::string_view keyword) {
  return statement.starts_with(keyword) && (statement.size() == keyword.size() || is_white(statement[keyword.size()]));
}

bool parse_result(const std::string& statement, const Banmen& position, Sashite& move) {
  for (const auto& entry : kResultKeywords) {
    if (!names_keyword(statement, entry.keyword)) continue;
    int kind = entry.kind;
    if (entry.foul_by >= 0 && entry.foul_by != (position.teban & 1)) kind = kSashiteHansokuKachi;
    move = Sashite::Marker(kind, position.teban);
    return true;
  }
  return false;
}

bool parse_move(const std::string& statement, const Banmen& position, Sashite& move) {
  if (statement.size() != 7) return false;
  const int side = statement[0] == '-';
  const int from_file = digit(statement[1]), from_rank = digit(statement[2]);
  const int to_file = digit(statement[3]), to_rank = digit(statement[4]);
  const int after = CsaPieceType(std::string_view(statement).substr(5, 2));
  if (!Banmen::OnBoard(to_file, to_rank) || after == 0) return false;

  const Koma captured = position.At(to_file, to_rank);
  if (captured != kKomaEmpty && koma_side(captured) == side) return false;
  if (from_file == 0 && from_rank == 0) {
    if (after > kHisha) return false;
    move = Sashite(Banmen::kHandColumn[side], after, to_file, to_rank, koma_of(after, side), captured, 0);
    return true;
  }
  if (!Banmen::OnBoard(from_file, from_rank)) return false;
  const Koma piece = position.At(from_file, from_rank);
  if (!koma_is_piece(piece) || koma_side(piece) != side) return false;
  const int type = koma_type(piece);
  int promote;
  if (after == type) promote = 0;
  else if (after >= kTokin && koma_can_promote(type) && after == type + kKomaPromoted) promote = 1;
  else return false;
  move = Sashite(from_file, from_rank, to_file, to_rank, piece, captured, promote);
  return true;
}

// Result lines by marker kind, as the CSA standard has them; a foul or a
// win and loss the standard has no word for names the side the marker was
// made by. Markers without a line (待った) are not written.
struct ResultLine {
  SashiteKind kind;
  const char* line;
};

constexpr std::array<ResultLine, 12> kResultLines{{
    {kSashiteChudan, "%CHUDAN"},
    {kSashiteToryo, "%TORYO"},
    {kSashiteJikangire, "%TIME_UP"},
    {kSashiteHansokuMake, "%ILLEGAL_MOVE"},
    {kSashiteHansokuKachi, nullptr},  // the other side's ILLEGAL_ACTION
    {kSashiteMake, "%CHUDAN,'%s手 負け"},
    {kSashiteTsumi, "%TSUMI"},
    {kSashiteKachi, "%KACHI"},
    {kSashiteSennichite, "%SENNICHITE,'引き分け"},
    {kSashiteJishogi, "%JISHOGI"},
    {kSashiteSenteRenzokuOute, "%SENNICHITE,'後手勝ち"},
    {kSashiteGoteRenzokuOute, "%SENNICHITE,'先手勝ち"},
}};

}  // namespace

bool CsaStatementReader::Next(std::string& statement) {
  for (;;) {
    size_t start = rest_.find_first_not_of(", \t\r\n\v\f");
    if (start == std::string::npos) {
      if (!reader_.ReadWholeLine(rest_)) return false;
      continue;
    }
    size_t end = runs_to_line_end(std::string_view(rest_).substr(start)) ? std::string::npos : rest_.find(',', start);
    statement = rest_.substr(start, end == std::string::npos ? std::string::npos : end - start);
    rest_.erase(0, end == std::string::npos ? rest_.size() : end + 1);
    while (!statement.empty() && is_white(statement.back())) statement.pop_back();
    return true;
  }
}

bool ParseCsaStatement(const std::string& statement, const Banmen& position, Sashite& move) {
  if (statement.empty()) return false;
  if (statement[0] == '%') return parse_result(statement, position, move);
  if (statement[0] == '+' || statement[0] == '-') return parse_move(statement, position, move);
  return false;
}

std::string CsaMoveStatement(const Sashite& move) {
  std::string text = move.Side() ? "-" : "+";
  if (move.IsDrop()) {
    text += "00";
  } else {
    text += static_cast<char>('0' + move.from_file);
    text += static_cast<char>('0' + move.from_rank);
  }
  text += static_cast<char>('0' + move.to_file);
  text += static_cast<char>('0' + move.to_rank);
  const char* code = CsaPieceCode(koma_type(move.piece) + (move.promote ? kKomaPromoted : 0));
  return text + (code ? code : "");
}

std::string CsaNodeLine(const Sashite& move, int seconds) {
  if (move.IsMove()) return CsaMoveStatement(move) + ",T" + std::to_string(seconds);
  for (const auto& entry : kResultLines) {
    if (entry.kind != move.kind) continue;
    if (entry.line == nullptr) return move.Side() ? "%+ILLEGAL_ACTION" : "%-ILLEGAL_ACTION";
    std::string line = entry.line;
    if (size_t at = line.find("%s"); at != std::string::npos) line.replace(at, 2, move.Side() ? "後" : "先");
    return line;
  }
  return "";
}

int OldCsaResultKind(const Sashite& marker, std::string_view keyword, std::string_view comment) {
  if (!comment.starts_with("'")) return marker.kind;
  comment.remove_prefix(1);
  const char* side_word = marker.Side() ? "後" : "先";
  for (const auto& entry : kOldResultComments) {
    if (keyword != entry.keyword) continue;
    std::string expected = std::string(keyword == "%CHUDAN" ? side_word : "") + entry.comment;
    if (comment == Sj(expected)) return entry.kind;
  }
  return marker.kind;
}

void WriteCsaRecordLines(const Kifu& kifu, TextWriter& writer) {
  for (const KifuNode* node = kifu.Head()->next; node != nullptr; node = node->next) {
    std::string line = CsaNodeLine(node->move, node->seconds);
    if (!line.empty()) WriteLine(writer, line);
  }
}
