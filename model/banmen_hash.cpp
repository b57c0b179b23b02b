// The repetition key of a position: two 32-bit words over the board pieces and
// the hand counts, from the shared constant key table.
#include <algorithm>

#include "common/jouseki_key_table.h"
#include "model/banmen.h"

namespace {

// Key class of a piece: type - 1 for pawn to promoted silver, 12 horse,
// 13 dragon, plus 14 for the second player.
int key_class(Koma code) {
  const int type = koma_type(code);
  const int base = type <= kNariGin ? type - 1 : type - 2;
  return base + (koma_side(code) ? 14 : 0);
}

void mix(uint32_t out[2], int index) {
  out[0] ^= jouseki_key_table[index].key0;
  out[1] ^= jouseki_key_table[index].key1;
}

}  // namespace

void Banmen::Hash(uint32_t out[2]) const {
  out[0] = out[1] = 0;
  // Board keys: index 81 * class + 9 * (rank - 1) + (file - 1), all below the
  // hand keys.
  for (int rank = 1; rank <= 9; ++rank)
    for (int file = 1; file <= 9; ++file)
      if (koma_is_piece(At(file, rank))) mix(out, jouseki_board_index(key_class(At(file, rank)), rank - 1, file - 1));
  // Hand keys: one per count of each type; the table orders kinds rook first.
  for (int side = 0; side < 2; ++side) {
    for (int type = kFu; type <= kHisha; ++type) {
      const int kind = kHisha - type;
      const int count = std::min<int>(Hand(side, type), kJousekiHandMax[kind]);
      if (count > 0) mix(out, jouseki_hand_index(side, kind, count));
    }
  }
}
