// Looking a position up in the opening book and choosing one of its moves at
// random by level weights, narrowed to the moves meant for the strategies the
// caller prefers. The chosen move is played only when it is a legal move of
// the position.
#pragma once

#include <cstdint>

#include "engine/book/jouseki_book.h"
#include "engine/kyokumen.h"
#include "engine/te.h"

// The book code of a move of the side `side`, in that side's frame, with its level.
std::uint16_t jouseki_code_of(const te* t, int side, int level);

// True when the move (one of gen_all_te's) does not leave the mover's king
// attacked; positions without that king pass.
bool keeps_king_safe(const kyokumen* k, const te* t);

// The number of book moves of the position (0 when it is not in the book),
// with pointers to their codes and masks.
int jouseki_find(const jouseki_table* table, const kyokumen* k, const std::uint16_t** codes,
                 const std::uint32_t** masks);

// Draws a book move by weights[level] (only moves whose mask shares a bit with
// mask when mask is not 0x3FFFF and any does); 1 with the move as a te of the
// position in *out and its line's mask in *mask_out, 0 when the book gives no
// playable move (then neither is written).
int jouseki_select(const jouseki_table* table, const kyokumen* k, const int weights[4], te* out,
                   std::uint32_t* mask_out, std::uint32_t mask);
