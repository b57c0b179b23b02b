// The engine side of the mate-problem and versus-mate requests: solve a mate
// problem and keep its solution, hand the solution out move by move, and the
// versus-mate move choice. Safe to include next to the game model.
#pragma once

#include "computer/computer_request.h"

// By the request's tsume index: -2 solve (the number of solution moves, or a
// negative code), -1 forget (0), n >= 0 fetch solution move n into the
// result (0, or -1 when there is no such move).
int computer_tsume(computer_request* request);
// The versus-mate move into the result: 0, or the search's error code.
int computer_taisen(computer_request* request);
