/*
 * Parses a record line from left to right, shrinking a view of it as parts are recognised.
 * ParseKifMoveLine checks the number first, then tries the marker words, and only then reads
 * destination, piece, promotion, drop or origin, and time. The line is CP932, so words go through
 * Sj before they are compared.
 */
#include "model/records/kif_move_line.h"

#include <array>

#include "model/records/kif_words.h"
#include "model/records/record_text.h"

namespace {

struct MarkerWord {
  const char* word;
  SashiteKind kind;
};

// Longer words first where one begins another ("詰み", "詰").
constexpr std::array<MarkerWord, 14> kMarkerWords{{
    {"中断", kSashiteChudan},
    {"投了", kSashiteToryo},
    {"時間切れ負け", kSashiteJikangire},
    {"切れ負け", kSashiteJikangire},
    {"反則負け", kSashiteHansokuMake},
    {"反則勝ち", kSashiteHansokuKachi},
    {"負け", kSashiteMake},
    {"勝ち", kSashiteKachi},
    {"千日手", kSashiteSennichite},
    {"引き分け", kSashiteJishogi},
    {"持将棋", kSashiteJishogi},
    {"詰み", kSashiteTsumi},
    {"詰", kSashiteTsumi},
    {"入玉勝ち", kSashiteKachi},
}};

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Consumes `word` at the front of `text`.
bool take(std::string_view& text, std::string_view word) {
  if (!text.starts_with(word)) return false;
  text.remove_prefix(word.size());
  return true;
}

void skip_blanks(std::string_view& text) {
  while (!text.empty() && (text[0] == ' ' || text[0] == '\t')) text.remove_prefix(1);
}

// Decimal digits at the front, at most `max_digits` of them; -1 when none.
int take_number(std::string_view& text, int max_digits) {
  // Starting at -1 keeps "no digits" apart from a real 0; digits beyond the limit stay in the
  // text.
  int value = -1;
  for (int n = 0; n < max_digits && !text.empty() && is_digit(text[0]); ++n) {
    value = (value < 0 ? 0 : value * 10) + (text[0] - '0');
    text.remove_prefix(1);
  }
  return value;
}

// The line's number followed by blanks: any padding, at most six digits.
bool take_line_number(std::string_view& text, int number) {
  skip_blanks(text);
  // The blank after the number is required, so a seven-digit number, cut after six, fails on its
  // last digit.
  if (take_number(text, 6) != number || text.empty() || (text[0] != ' ' && text[0] != '\t')) return false;
  skip_blanks(text);
  return true;
}

// "( 1:23/00:05:00)": the minutes and seconds of this move; minutes of any
// width, totals not read.
int take_seconds(std::string_view text) {
  skip_blanks(text);
  if (!take(text, "(")) return 0;
  skip_blanks(text);
  // The six-digit limit keeps the sum within a 32-bit int: 999999 * 60 + 99 is about 60 million.
  // "( 1:23/" gives 1 * 60 + 23 = 83.
  int minutes = take_number(text, 6);
  if (minutes < 0 || !take(text, ":")) return 0;
  int seconds = take_number(text, 2);
  return minutes * 60 + (seconds < 0 ? 0 : seconds);
}

bool take_destination(std::string_view& text, int prev_to_file, int prev_to_rank, int& file, int& rank) {
  if (take(text, Sj("同"))) {
    take(text, Sj("　"));
    file = prev_to_file;
    rank = prev_to_rank;
    // This refuses 同 on the first move, when the previous destination is still 0, 0.
    return Banmen::OnBoard(file, rank);
  }
  file = ParseSquareNumeral(text);
  // The rank is tried only once a file was found; substr(2) would throw on a text shorter than two
  // bytes.
  rank = file ? ParseSquareNumeral(text.substr(2)) : 0;
  if (!file || !rank) return false;
  text.remove_prefix(4);
  return true;
}

bool take_origin(std::string_view& text, int& file, int& rank) {
  if (text.size() < 4 || text[0] != '(' || text[3] != ')') return false;
  // Digits are not checked here: any character other than 1 to 9 gives a number off the board,
  // which OnBoard is there to refuse.
  file = text[1] - '0';
  rank = text[2] - '0';
  text.remove_prefix(4);
  return Banmen::OnBoard(file, rank);
}

}  // namespace

KifMoveLine::Result ParseKifMoveLine(std::string_view line, int number, const Banmen& position, int prev_to_file,
                                     int prev_to_rank, KifMoveLine& out) {
  std::string_view text = line;
  if (!take_line_number(text, number)) return KifMoveLine::kNotNumbered;
  const int side = position.teban & 1;

  for (const auto& entry : kMarkerWords) {
    if (text.starts_with(Sj(entry.word))) {
      out.move = Sashite::Marker(entry.kind, side);
      // The word's length is taken from its Sj form, the form the line holds.
      out.seconds = take_seconds(text.substr(Sj(entry.word).size()));
      return KifMoveLine::kMarker;
    }
  }

  int to_file, to_rank, type;
  if (!take_destination(text, prev_to_file, prev_to_rank, to_file, to_rank)) return KifMoveLine::kUnreadable;
  int used = ParsePieceKanji(text, type);
  if (used == 0 || type == 0 || type == 13) return KifMoveLine::kUnreadable;
  text.remove_prefix(used);
  int promote = 0;
  if (take(text, Sj("成"))) promote = 1;
  else take(text, Sj("不成"));

  Sashite move;
  if (take(text, Sj("打"))) {
    // Only unpromoted types up to the rook can be dropped, so a 成 before 打 makes the line
    // unreadable.
    if (type > kHisha || promote) return KifMoveLine::kUnreadable;
    move = Sashite(Banmen::kHandColumn[side], type, to_file, to_rank);
  } else {
    int from_file, from_rank;
    if (!take_origin(text, from_file, from_rank)) return KifMoveLine::kUnreadable;
    move = Sashite(from_file, from_rank, to_file, to_rank);
  }
  // The piece is the one named on the line, before any promotion; promote carries the change
  // separately.
  move.piece = koma_of(type, side);
  move.captured = position.At(to_file, to_rank);
  move.promote = static_cast<uint8_t>(promote);
  // The caller's out is written only for a move or a marker; the other results leave it untouched.
  out.move = move;
  out.seconds = take_seconds(text);
  return KifMoveLine::kMove;
}
