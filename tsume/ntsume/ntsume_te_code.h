// The 14-bit move code of the quick mate search: how its table entries keep a
// best move and its move-list cache keeps whole lists, in 16-bit words.
//
// A drop is ((81 + kind) * 128) + square (10,368 and above); a board move is
// from-square * 128 + promote * 64 + 32 for a discovered check (flag 0x40) + a
// five-bit step code, which names the step by the moving piece's class so that
// the destination follows from the from-square. Code 0 means no move.
#pragma once

#include "engine/kyokumen.h"
#include "engine/te.h"

inline constexpr int TE_CODE_NONE = 0;
inline constexpr int TE_CODE_DROP_BASE = 81 * 128;
inline constexpr int TE_CODE_MASK = 0x3fff;

int ntsume_encode_te(const te* t);
// Rebuilds the te of a code on the position whose side to move makes the move.
void ntsume_decode_te(const kyokumen* k, te* out, int code);
