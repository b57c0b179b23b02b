// The own-king test.
#include "engine/king_attacked.h"

// Indexes the king's record by side and reads the stored direct-attacker count.
bool king_attacked(const kyokumen* k, int side) {
  const koma_record& king = k->koma[side];
  return on_board(king.x, king.y) && kiki_at(k, king.x, king.y).direct_count[side ^ 1] > 0;
}
