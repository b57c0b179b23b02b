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

struct ResultKeyword {
  const char* keyword;
  SashiteKind kind;
};

constexpr std::array<ResultKeyword, 3> kResultKeywords{{
    {"%CHUDAN", kSashiteChudan},
    {"%TORYO", kSashiteToryo},
    {"%SENNICHITE", kSashiteSennichite},
}};

bool parse_result(const std::string& statement, const Banmen& position, Sashite& move) {
  for (const auto& entry : kResultKeywords) {
    if (statement.starts_with(entry.keyword)) {
      move = Sashite::Marker(entry.kind, position.teban);
      return true;
    }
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

  const int captured = position.At(to_file, to_rank);
  if (captured != kKomaEmpty && koma_side(captured) == side) return false;
  if (from_file == 0 && from_rank == 0) {
    if (after > kHisha) return false;
    move = Sashite(Banmen::kHandColumn[side], after, to_file, to_rank, koma_of(after, side), captured, 0);
    return true;
  }
  if (!Banmen::OnBoard(from_file, from_rank)) return false;
  const int piece = position.At(from_file, from_rank);
  if (!koma_is_piece(piece) || koma_side(piece) != side) return false;
  const int type = koma_type(piece);
  int promote;
  if (after == type) promote = 0;
  else if (after >= kTokin && koma_can_promote(type) && after == type + kKomaPromoted) promote = 1;
  else return false;
  move = Sashite(from_file, from_rank, to_file, to_rank, piece, captured, promote);
  return true;
}

// Result lines by marker kind; markers without a line are not written.
struct ResultLine {
  SashiteKind kind;
  const char* line;  // after "先" or "後" when side_word
  bool side_word;
};

constexpr std::array<ResultLine, 11> kResultLines{{
    {kSashiteChudan, "%CHUDAN", false},
    {kSashiteToryo, "%TORYO", false},
    {kSashiteJikangire, "手 時間切れ", true},
    {kSashiteHansokuMake, "手 反則負け", true},
    {kSashiteHansokuKachi, "手 反則勝ち", true},
    {kSashiteMake, "手 負け", true},
    {kSashiteKachi, "手 勝ち", true},
    {kSashiteSennichite, "%SENNICHITE,'引き分け", false},
    {kSashiteJishogi, "'%CHUDAN,'持将棋", false},
    {kSashiteSenteRenzokuOute, "%SENNICHITE,'後手勝ち", false},
    {kSashiteGoteRenzokuOute, "%SENNICHITE,'先手勝ち", false},
}};

}  // namespace

bool CsaStatementReader::Next(std::string& statement) {
  for (;;) {
    size_t start = rest_.find_first_not_of(", \t\r\n\v\f");
    if (start == std::string::npos) {
      if (!reader_.ReadWholeLine(rest_)) return false;
      continue;
    }
    size_t end = rest_[start] == '\'' ? std::string::npos : rest_.find(',', start);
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
    if (!entry.side_word) return entry.line;
    return std::string("%CHUDAN,'") + (move.Side() ? "後" : "先") + entry.line;
  }
  return "";
}

void WriteCsaRecordLines(const Kifu& kifu, TextWriter& writer) {
  for (const KifuNode* node = kifu.Head()->next; node != nullptr; node = node->next) {
    std::string line = CsaNodeLine(node->move, node->seconds);
    if (!line.empty()) WriteLine(writer, line);
  }
}
