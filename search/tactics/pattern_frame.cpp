// The patterns' view of the board and the moves of seeded lines.
#include "search/tactics/pattern_frame.h"

const koma_record* pattern_frame::first_rook(int side) const {
  for (koma_id id = KOMA_ID_ROOK; id < KOMA_ID_ROOK + 2; ++id) {
    const koma_record& p = k->koma[id];
    // Both ids are tried for either side, since ownership is read from the code; comparing the
    // full code also passes over a dragon.
    if (on_board(p.x, p.y) && p.code == (HI | side_mask(side))) return &p;
  }
  return nullptr;
}

te line_move(koma_code mover, int fx, int fy, int tx, int ty, koma_code captured, int naru) {
  te t{};
  t.from_x = fx;
  t.from_y = fy;
  t.to_x = tx;
  t.to_y = ty;
  // Seeded moves are never played on the board, so they name pieces by code and leave both piece
  // ids empty.
  t.my_number = KOMA_ID_EMPTY;
  t.his_Number = KOMA_ID_EMPTY;
  t.my_koma = mover;
  t.his_koma = captured;
  t.naru = static_cast<std::uint8_t>(naru);
  return t;
}

te line_drop(koma_code piece, int tx, int ty) { return line_move(piece, TE_DROP_X, 0, tx, ty); }
