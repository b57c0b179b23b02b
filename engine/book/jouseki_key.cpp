/*
 * Turns a position into the two-word key of the opening book, as the side to move sees it.
 * jouseki_piece_list writes one byte for each piece plus a promotion bit, and jouseki_key_of_list
 * combines table words for that list by XOR. Board and owners are taken relative to the mover, so
 * a position and its half-turn with the sides swapped share one key.
 */
#include "engine/book/jouseki_key.h"

#include <algorithm>
#include <utility>

namespace {

// Board columns run from 0 to 8, which leaves 9 free to mark a hand piece.
constexpr int HAND_COLUMN = 9;

// Key class of an unpromoted kind 1..8, and of its promoted form.
constexpr int plain_class[9] = {0, 0, 1, 2, 3, 4, 5, 6, 7};
// Kinds 3 and 8 keep their plain class here.
constexpr int promoted_class[9] = {0, 8, 9, 2, 10, 11, 12, 13, 7};

// Kinds in the order their id ranges are sorted: rooks .. pawns, then kings.
constexpr int list_kinds[8] = {HI, KA, KI, GI, KE, KY, FU, OU};

// An opponent's piece on row 2, column 6 becomes 128 + 20 + 6 = 154, and the reader splits it
// again by bit 7, / 10 and % 10.
std::uint8_t entry_byte(int opp, int row, int column) { return static_cast<std::uint8_t>(opp * 128 + 10 * row + column); }

// The flags follow the entries, eight to a byte: entry 13 has bit 5 of the second flag byte.
bool promoted_flag(const std::uint8_t list[JOUSEKI_LIST_SIZE], int i) { return list[JOUSEKI_LIST_ENTRIES + i / 8] >> (i % 8) & 1; }

void xor_key(JousekiKey& key, int index) {
  key.key0 ^= jouseki_key_table[index].key0;
  key.key1 ^= jouseki_key_table[index].key1;
}

}  // namespace

void jouseki_piece_list(const kyokumen* k, std::uint8_t list[JOUSEKI_LIST_SIZE]) {
  const int m = k->teban;
  std::pair<std::uint8_t, bool> entries[JOUSEKI_LIST_ENTRIES];
  for (int kind : list_kinds) {
    int hand_left[2] = {kind == OU ? 0 : k->mochigoma[0][kind], kind == OU ? 0 : k->mochigoma[1][kind]};
    for (int id = first_koma_id[kind]; id < first_koma_id[kind] + koma_id_count[kind]; ++id) {
      const koma_record& p = k->koma[id];
      std::pair<std::uint8_t, bool> e{JOUSEKI_NO_ENTRY, false};
      if (p.x > 0) {
        int owner = side_of(p.code);
        // For side 1 the board is turned by half: x 3, y 7 becomes row 2, column 6.
        int row = m == 0 ? p.y - 1 : 9 - p.y;
        int column = m == 0 ? p.x - 1 : 9 - p.x;
        e = {entry_byte(owner != m, row, column), (p.code & NARI) != 0};
      } else if (p.x == 0) {
        // Hand pieces are dealt out by the hand counts, side 0 first. With counts 2 and 1, the
        // first two such ids go to side 0 and the third to side 1.
        int owner = hand_left[0] > 0 ? 0 : 1;
        if (hand_left[owner] > 0) {
          --hand_left[owner];
          e = {entry_byte(owner != m, kind, HAND_COLUMN), false};
        }
      }
      entries[id] = e;
    }
    // Sorting inside one kind's id range makes the list independent of which id stands where, yet
    // the index still tells the kind. The promotion flag travels with its byte.
    std::sort(entries + first_koma_id[kind], entries + first_koma_id[kind] + koma_id_count[kind]);
  }
  // The flag bytes must start at zero because the loop ORs single bits into them.
  std::fill(list + JOUSEKI_LIST_ENTRIES, list + JOUSEKI_LIST_SIZE, 0);
  for (int i = 0; i < JOUSEKI_LIST_ENTRIES; ++i) {
    list[i] = entries[i].first;
    if (entries[i].second) list[JOUSEKI_LIST_ENTRIES + i / 8] |= static_cast<std::uint8_t>(1 << (i % 8));
  }
}

JousekiKey jouseki_key_of_list(const std::uint8_t list[JOUSEKI_LIST_SIZE]) {
  JousekiKey key{0, 0};
  int hand[2][8] = {};
  for (int i = 0; i < JOUSEKI_LIST_ENTRIES; ++i) {
    std::uint8_t e = list[i];
    if (e == JOUSEKI_NO_ENTRY) continue;
    int opp = e >> 7, row = (e & 127) / 10, column = (e & 127) % 10;
    if (column == HAND_COLUMN) {
      // The byte could hold a row up to 12, so the range test keeps hand inside its bounds.
      if (row >= HI && row <= FU) ++hand[opp][row];
      continue;
    }
    int kind = koma_kind_of_id[i];
    int piece_class = (promoted_flag(list, i) ? promoted_class : plain_class)[kind];
    xor_key(key, jouseki_board_index(piece_class + (opp ? kJousekiNotToMoveClass : 0), row, column));
  }
  // Each hand count has a word of its own. One word per piece would cancel out under XOR for two
  // equal pieces.
  for (int side = 0; side < 2; ++side)
    for (int kind = HI; kind <= FU; ++kind)
      if (hand[side][kind] >= 1 && hand[side][kind] <= kJousekiHandMax[kind - 1])
        xor_key(key, jouseki_hand_index(side, kind - 1, hand[side][kind]));
  return key;
}

JousekiKey jouseki_key(const kyokumen* k) {
  std::uint8_t list[JOUSEKI_LIST_SIZE];
  jouseki_piece_list(k, list);
  return jouseki_key_of_list(list);
}
