// The board as the tactical patterns read it: squares written for the first
// player, turned round for the second (fixed squares by 180 degrees; squares
// on the file of a piece found on the board keep their file and turn their
// rank), and the moves of a seeded line built from those squares.
#pragma once

#include "engine/kyokumen.h"
#include "engine/te.h"

struct pattern_frame {
  const kyokumen* k;
  int s;  // the side to move
  int o;

  explicit pattern_frame(const kyokumen* pos) : k(pos), s(pos->teban), o(1 - pos->teban) {}

  // A fixed file and a rank in the side to move's view.
  int file(int f) const { return s == SENTE ? f : 10 - f; }
  int rank(int r) const { return s == SENTE ? r : 10 - r; }

  koma_code code(int x, int y) const { return on_board(x, y) ? code_at(k, x, y) : KABE; }
  bool empty(int x, int y) const { return on_board(x, y) && id_at(k, x, y) == KOMA_ID_EMPTY; }
  // The square holds side's piece with exactly this code (owner bits aside).
  bool holds(int x, int y, int side, koma_code piece) const {
    return on_board(x, y) && code(x, y) == (piece | side_mask(side));
  }
  const kiki_record& kiki(int x, int y) const { return kiki_at(k, x, y); }
  // The first of side's unpromoted rooks on the board, in piece order; null when none.
  const koma_record* first_rook(int side) const;
  // side may drop a pawn on file x.
  bool may_drop_pawn(int side, int x) const { return k->mochigoma[side][FU] > 0 && k->fu_rank[side][x] == 0; }

  // Piece codes with the owner bits of the side to move and of the other side.
  koma_code mine(koma_code piece) const { return static_cast<koma_code>(piece | side_mask(s)); }
  koma_code theirs(koma_code piece) const { return static_cast<koma_code>(piece | side_mask(o)); }
};

// A move of a seeded line. The line is played on the hands only, so each
// move states its captured code itself (an earlier move of the line may have
// put that piece there). Codes carry their owner bits.
te line_move(koma_code mover, int fx, int fy, int tx, int ty, koma_code captured = KomaNASHI, int naru = 0);
te line_drop(koma_code piece, int tx, int ty);

