// The opening book's position key: the position seen from the side to move
// (its own pieces and hand against the other side's), keyed with the constant
// table jouseki_key_table, so that one position has one key whichever side is
// to move once the board is turned to that side's view.
#pragma once

#include <cstdint>

#include "common/jouseki_key_table.h"
#include "engine/kyokumen.h"

inline constexpr int JOUSEKI_LIST_ENTRIES = KOMA_ID_PIECES;  // one entry per piece
inline constexpr int JOUSEKI_LIST_SIZE = JOUSEKI_LIST_ENTRIES + 5;  // then 5 bytes of promoted flags
inline constexpr std::uint8_t JOUSEKI_NO_ENTRY = 0xFF;  // a piece out of play

// The piece list in the frame of the side to move m: for each piece (by
// koma_id) the byte opp * 128 + 10 * row + column (row and column the rank - 1
// and file - 1 as m sees the board; a piece in hand has row = its kind and
// column 9), 0xFF out of play; each kind's entries sorted ascending with their
// promoted flags, which follow as bit j of byte 40 + i for entry 8i + j.
void jouseki_piece_list(const kyokumen* k, std::uint8_t list[JOUSEKI_LIST_SIZE]);
// The key of a piece list: board keys of its board entries, then the hand keys
// of the counts it holds in each hand.
JousekiKey jouseki_key_of_list(const std::uint8_t list[JOUSEKI_LIST_SIZE]);
// The key of the position.
JousekiKey jouseki_key(const kyokumen* k);
