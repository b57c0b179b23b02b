// The statements of a CSA file and the moves and results they stand for.
// Statements are separated by commas or line ends; a comment (') runs to the
// end of its line, commas included.
#pragma once

#include <string>

#include "model/banmen.h"
#include "model/sashite.h"

class TextReader;

class CsaStatementReader {
 public:
  explicit CsaStatementReader(TextReader& reader) : reader_(reader) {}
  // The next statement, its trailing white space cut; false at the end.
  bool Next(std::string& statement);

 private:
  TextReader& reader_;
  std::string rest_;  // the unread rest of the current line
};

// A move statement ("+7776FU") that fits the position, completed from it, or
// a result statement ("%TORYO", "%TIME_UP", "%-ILLEGAL_ACTION", ...) as a
// marker of the side to move; false for anything else. A result the game
// record has no marker for ("%MAX_MOVES") gives a marker of kind
// kSashiteMove: the game ends there and nothing is kept.
bool ParseCsaStatement(const std::string& statement, const Banmen& position, Sashite& move);

// The marker kind of a result line this program wrote before it used the
// standard's words: "%CHUDAN" and "%SENNICHITE" followed by the comment
// statement that named the result ("'先手 時間切れ", "'後手勝ち"). `comment` is
// CP932; the marker's own kind when the comment names nothing.
int OldCsaResultKind(const Sashite& marker, std::string_view keyword, std::string_view comment);

// The move statement of a move: sign, origin ("00" for a drop), destination
// and the code of the piece after the move.
std::string CsaMoveStatement(const Sashite& move);

// The line a record node stands for: a move statement with ",T" and the
// seconds, or a marker's result line; empty for markers that are not written.
std::string CsaNodeLine(const Sashite& move, int seconds);

// The record's node lines, as the CSA and ZPX writers both write them.
class Kifu;
class TextWriter;
void WriteCsaRecordLines(const Kifu& kifu, TextWriter& writer);
