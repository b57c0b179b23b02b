// The certification problem lists, read once at start-up: "nintei/jochuban.dat"
// (opening and middle-game questions, each with three candidate moves) and
// "nintei/shuban.dat" (endgame positions played out against the computer).
// Each course has 81 problems, one per "%data" line of CP932 text:
//   jochuban: %data last-move position answer wrong-a wrong-b coded-explanations
//   shuban:   %data record
// Other lines are passed over; lines beyond the 81st problem are not read.
// The record files lie below "nintei/jochuban/" and "nintei/shuban/".
#pragma once

#include <array>
#include <string>
#include <string_view>

inline constexpr char kJochubanListFile[] = "nintei/jochuban.dat";
inline constexpr char kShubanListFile[] = "nintei/shuban.dat";

// Start-up shows this and ends when the lists cannot be read.
inline constexpr char kNinteiFailureMessage[] =
    "設定ファイルを読み込めません。メモリが足りないか、nintei "
    "フォルダ以下が壊れている可能性があります。";

inline constexpr int kNinteiProblemCount = 81;

// Rows of the opening and middle-game table, for problem i at [row][i].
enum JochubanRow {
  kJochubanPosition = 0,  // record of the problem position
  kJochubanAnswer = 1,    // record whose first move is the right answer
  kJochubanWrongA = 2,    // records whose first moves are the wrong candidates
  kJochubanWrongB = 3,
  // The opponent's last move before the position ("７六歩"); its first two
  // characters are the destination file and rank.
  kJochubanLastMove = 4,
  kJochubanExplanation = 5,  // rows 5, 6 and 7: the three explanations
  kJochubanRows = 8,
};

using JochubanTable = std::array<std::array<std::string, kNinteiProblemCount>, kJochubanRows>;
using ShubanTable = std::array<std::string, kNinteiProblemCount>;

struct NinteiProblems {
  JochubanTable jochuban;
  ShubanTable shuban;  // all empty when there is no endgame list
};

// Each reads a list's CP932 text into its table: 1 when 81 problems were
// read; 0 when there are fewer, or a problem line lacks a word or holds text
// that is not CP932, and the table is then left as it was.
int ReadJochubanList(std::string_view text, JochubanTable& table);
int ReadShubanList(std::string_view text, ShubanTable& table);

// Both lists below the install folder (ending with '/'). 0 when the jochuban
// list cannot be read or is refused, or the shuban list is there but refused;
// a missing shuban list is accepted with an empty table (choosing an endgame
// problem then says its record cannot be read). `problems` changes only on 1.
int LoadNinteiProblems(const std::string& install_folder, NinteiProblems& problems);
