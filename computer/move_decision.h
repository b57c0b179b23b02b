// The move decision: a request becomes an engine position with its game
// history; then, in order, an entering-king declaration, the capture of an
// exposed king, the opening book, a mate in one, the in-game mate search and
// the think decide the move, which is written back into the request with the
// strategy id and the predicted reply.
#pragma once

#include <cstdint>

#include "computer/computer_request.h"
#include "engine/book/jouseki_book.h"
#include "engine/kyokumen.h"
#include "engine/te.h"
#include "search/think.h"

// computer_decide results.
inline constexpr int kDecideMove = 0;
inline constexpr int kDecideAbort = 1;
inline constexpr int kDecideNoMove = -1;
inline constexpr int kDecideWin = -5;
inline constexpr int kDecideCancelled = -6;

// Per-request engine state that the ponder continuation also reads.
extern uint32_t computer_request_start;  // ms clock when the request began
extern uint32_t computer_think_start;    // ms clock when the think began
extern int computer_senkei;              // strategy in / out of the think
extern int answer_senkei;                // strategy of the answer (0 for a book move)
extern int same_position_flag;
extern think_time_rec computer_time_rec;  // the running think's time record
// The game's book (null when none) and the strategy masks.
extern jouseki_table* computer_book;
extern int side_senkei_mask[2];
extern int rough_senkei_mask;
extern int max_iter_depth;
// Repetition-score index given by the load (the game-init command passes -1).
extern int repetition_score_index;

// The ordered decision on position b (left as it was).
int computer_decide(kyokumen* b, const te* last_move, te* result, int* pv_length, packed_te* yosoku,
                    int* score, int ponder);
// The in-game mate search within limit/10 centiseconds (at most 500); 1 with
// the mate's first move in *result.
int ntsume_in_game(kyokumen* b, te* result, const think_time_rec* record);
// The result code of computer_chuban for one of computer_decide.
int chuban_code_of(int decide_code);
