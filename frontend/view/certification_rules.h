// The rules of the strength certification that need no window: the rank a
// course's results estimate, the problem code the game object keeps for the
// problem on the board, the order in which a choice problem shows its three
// candidates, and the numerals of the last move's square.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

inline constexpr int kCourseChoice = 0;   // opening and middle-game problems
inline constexpr int kCourseEndgame = 1;  // endgame positions played out
// Problems a course must have tried before it shows a rank.
inline constexpr int kTriedForRank = 27;

// The estimated rank for a course's results: by the share correct * 100 /
// tried once at least 27 were tried, "判定不能" before.
std::string NinteiRankName(int course, int tried, int correct);

// The results line of a course's grid: "%d 問中 %d 問正解" and
// "　推定棋力：" with the rank name. `results` holds 0 untried, 1 wrong,
// 2 correct for each problem.
std::string NinteiResultsLine(int course, const std::array<int, 81>& results);

// Problem codes: bits 0-2 the course, 3-9 the problem, 10-11 the chosen
// candidate of a choice problem (0 the right one).
constexpr int ChoiceProblemCode(int problem, int candidate) { return ((candidate << 7) | problem) << 3; }
constexpr int EndgameProblemCode(int problem) { return problem * 8 + 1; }
constexpr int ProblemCourse(int code) { return code & 7; }
constexpr int ProblemIndex(int code) { return (code >> 3) & 0x7F; }
constexpr int ProblemCandidate(int code) { return (code >> 10) & 3; }

// The three candidates' display order: from 0, 1, 2, 99 draws of
// A = draw() / 1019 and B = draw() / 1919 swap the places A % 3 and B % 3
// when they differ. `draw` is the program's rand().
std::array<int, 3> ShuffleCandidates(const std::function<int()>& draw);

// 1-9 for exactly one of "１".."９" or "一".."九", else 0.
int ParseNinteiNumeral(std::string_view text);

// The file and rank of a last-move text such as "７六歩": its first two
// characters; 0 where a character is not a numeral.
struct NinteiSquare {
  int file = 0;
  int rank = 0;
};
NinteiSquare LastMoveSquare(std::string_view last_move);
