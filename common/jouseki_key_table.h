// The one constant table of random position keys. The opening book's position
// key and the game model's repetition key are both built from it by exclusive
// or, so it sits below both the engine and the game model.
#pragma once

#include <cstdint>

struct JousekiKey {
  uint32_t key0;
  uint32_t key1;
};

inline constexpr int kJousekiKeyCount = 2344;

// Board keys: index (class * 9 + row) * 9 + column for 28 piece classes
// (0 rook, 1 bishop, 2 gold, 3 silver, 4 knight, 5 lance, 6 pawn, 7 king,
// 8 dragon, 9 horse, 10 promoted silver, 11 promoted knight, 12 promoted lance,
// 13 promoted pawn; plus 14 for the side not to move).
inline constexpr int kJousekiBoardKeyCount = 28 * 81;
inline constexpr int kJousekiNotToMoveClass = 14;

constexpr int jouseki_board_index(int piece_class, int row, int column) {
  return (piece_class * 9 + row) * 9 + column;
}

// Hand keys, one per count n (1..max) of each kind, in the order rook, bishop,
// gold, silver, knight, lance, pawn; the first row for the side to move, the
// second for the side not to move.
inline constexpr int kJousekiHandBase[2][7] = {
    {2268, 2270, 2272, 2276, 2280, 2284, 2288},
    {2306, 2308, 2310, 2314, 2318, 2322, 2326},
};
inline constexpr int kJousekiHandMax[7] = {2, 2, 4, 4, 4, 4, 18};

// Index of the key for holding `count` (1..max) pieces of hand kind `kind`
// (0 rook .. 6 pawn); side 0 is the side to move.
constexpr int jouseki_hand_index(int side, int kind, int count) {
  return kJousekiHandBase[side][kind] + count - 1;
}

extern const JousekiKey jouseki_key_table[kJousekiKeyCount];
