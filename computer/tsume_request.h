// The engine side of the mate-problem and versus-mate requests: solve a mate
// problem and keep its solution, hand the solution out move by move, and the
// versus-mate move choice. Safe to include next to the game model.
#pragma once

#include "computer/computer_request.h"

// The answers of computer_tsume, by the request's tsume index. A solve (-2)
// answers the number of solution moves when it found a mate, else one of
// the solve codes; the code is posted as it is in the mate-problem message.
namespace tsume_answer {
inline constexpr int kKtsumeNoMate = 0;      // ktsume proved there is no mate
inline constexpr int kTimeUp = -1;           // the time limit or a stop ended the solve
inline constexpr int kOpponentInCheck = -2;  // ktsume: the side not to move is in check
inline constexpr int kNoMate = -3;           // ttsume found no mate; ktsume met its threshold limit
inline constexpr int kFailed = -4;           // the position is unusable, or another solver result
// A forget (-1) answers kForgotten; a fetch of solution move n (n >= 0)
// answers kFetched with the move in the result, or kNoSuchMove.
inline constexpr int kForgotten = 0;
inline constexpr int kFetched = 0;
inline constexpr int kNoSuchMove = -1;
}  // namespace tsume_answer
int computer_tsume(computer_request* request);

// The answer of the versus-mate move choice (the values it has always used).
enum class TaisenResult : int32_t {
  kMove = 0,     // the move is in the result
  kNoMove = -2,  // no move found, or the position is unusable
};
[[nodiscard]] TaisenResult computer_taisen(computer_request* request);
