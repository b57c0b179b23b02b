// Static exchange evaluation: playing out on paper the captures on one square
// with the attackers its attack records list, each side taking with its least
// valuable attacker first and promoting whenever it may, and taking the
// minimax of the running material balance. Nothing is moved and nothing is
// stored between calls.
#pragma once

#include "engine/kyokumen.h"
#include "engine/te.h"

// The value for side s of starting the captures on (x, y), where c is the code
// & 0x9f of the piece standing there (0 empty, 8 a king) and `first` the index
// in s's attacker list of its first capturer; *first_balance (when not null)
// receives the balance right after that first capture. Positive: s gains.
int see_value(const kyokumen* k, int s, int c, int x, int y, int first, int* first_balance);

// The value for side s of dropping a piece of `kind` on (x, y).
int capture_gain(const kyokumen* k, int s, int kind, int x, int y);

// The side to move's best capture by see_value: 1 with the move in *t (from,
// to, pieces and promotion; links and flags untouched) when one is worth more
// than 0, else 0 with *t as it was.
int best_capture(const kyokumen* k, te* t);
