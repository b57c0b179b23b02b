// Legality of a single move (CheckMove) and completion of a move given by its
// squares (CompleteMove).
#include <cstdlib>

#include "model/banmen.h"
#include "model/koma_steps.h"

namespace {

// Sorts a move by whether promotion is impossible, optional or compulsory. With strict set, a
// promote flag that contradicts the class makes the move illegal; otherwise the flag is ignored. A
// first player's pawn going from rank 2 to 1 without the flag is illegal when strict and
// kPromoteCompulsory when not.
int promotion_class(int type, int side, const Sashite& move, int strict) {
  const bool promotes = move.promote != 0;
  const bool touches_zone = in_promotion_zone(side, move.from_rank) || in_promotion_zone(side, move.to_rank);
  if (!koma_can_promote(type) || !touches_zone) return strict && promotes ? Banmen::kIllegal : Banmen::kPromoteImpossible;
  if (!can_move_from(type, side, move.to_rank))
    return strict && !promotes ? Banmen::kIllegal : Banmen::kPromoteCompulsory;
  return Banmen::kPromoteOptional;
}

// back is seen from the mover, negative meaning forward. The file distance carries no sign, so
// left and right count alike.
bool has_step(int type, int file_distance, int back) {
  for (const KomaStep& step : kKomaSteps)
    if (std::abs(step.file) == file_distance && step.back == back && (kKomaMoveBits[type] & step.bits)) return true;
  return false;
}

// Tests the direction only and leaves blockers to path_is_clear. The forward slide starts at back
// -2, as the neighbouring square is a step. Distances of 0 and 0 would match here, so reaches
// rejects them beforehand.
bool has_slide(int type, int file_distance, int back) {
  const uint16_t bits = kKomaMoveBits[type];
  return ((bits & kSlideForward) && file_distance == 0 && back < -1) ||
         ((bits & kSlideStraight) && (file_distance == 0 || back == 0)) ||
         ((bits & kSlideDiagonal) && file_distance == std::abs(back));
}

// Checks the squares strictly between the ends: from (2, 8) to (2, 4) these are ranks 7, 6 and 5.
// The ends must share a file, rank or diagonal, as has_slide ensures, or the walk would miss the
// destination and run off the board.
bool path_is_clear(const Banmen& b, const Sashite& move) {
  const int df = (move.to_file > move.from_file) - (move.to_file < move.from_file);
  const int dr = (move.to_rank > move.from_rank) - (move.to_rank < move.from_rank);
  int file = move.from_file + df;
  int rank = move.from_rank + dr;
  for (; file != move.to_file || rank != move.to_rank; file += df, rank += dr)
    if (b.At(file, rank) != kKomaEmpty) return false;
  return true;
}

// Whether the piece's movement takes it from the origin to the destination.
bool reaches(const Banmen& b, int type, int side, const Sashite& move) {
  const int file_distance = std::abs(move.to_file - move.from_file);
  // Turns the rank change into the mover's view: 7 to 6 for the first player and 3 to 4 for the
  // second both give -1.
  const int back = side == 0 ? move.to_rank - move.from_rank : move.from_rank - move.to_rank;
  if (file_distance == 0 && back == 0) return false;
  // Steps need no clear path, which lets the knight jump.
  if (has_step(type, file_distance, back)) return true;
  return has_slide(type, file_distance, back) && path_is_clear(b, move);
}

bool unpromoted_pawn_on_file(const Banmen& b, int side, int file) {
  for (int rank = 1; rank <= 9; ++rank)
    if (b.At(file, rank) == koma_of(kFu, side)) return true;
  return false;
}

// Relies on CheckMove for a destination on the board and a piece of the side to move. It looks
// neither at the hand count nor at what stands on the destination; DoMove compares those through
// fits_position.
int check_drop(const Banmen& b, int type, int side, const Sashite& move, int strict) {
  if (type < kFu || type > kGyoku || move.captured != kKomaEmpty) return Banmen::kIllegal;
  // A drop comes from the mover's own hand and names its type as from rank.
  if (move.from_file != Banmen::kHandColumn[side] || move.from_rank != type) return Banmen::kIllegal;
  if (strict && move.promote) return Banmen::kIllegal;
  if (!can_move_from(type, side, move.to_rank)) return Banmen::kIllegal;
  if (type == kFu && unpromoted_pawn_on_file(b, side, move.to_file)) return Banmen::kIllegal;
  return Banmen::kPromoteImpossible;
}

}  // namespace

// Returns the promotion class of a possible move, or kIllegal. The piece and captured fields are
// taken as given and not compared with the board, which DoMove does separately. A king left
// attacked and mate by a pawn drop are not judged here either; play_if_legal tests both.
int Banmen::CheckMove(const Sashite& move, int strict) const {
  if (move.kind != kSashiteMove || !koma_is_piece(move.piece)) return kIllegal;
  const int side = koma_side(move.piece);
  const int type = koma_type(move.piece);
  if (side != teban || !OnBoard(move.to_file, move.to_rank)) return kIllegal;
  if (move.IsDrop()) return check_drop(*this, type, side, move, strict);

  if (!OnBoard(move.from_file, move.from_rank)) return kIllegal;
  if (move.captured != kKomaEmpty && !(koma_is_piece(move.captured) && koma_side(move.captured) != side))
    return kIllegal;
  const int result = promotion_class(type, side, move, strict);
  if (result == kIllegal || !reaches(*this, type, side, move)) return kIllegal;
  return result;
}

// Takes the moving and captured pieces from the position, without judging legality. The work is
// done on a copy, so a failure leaves the caller's move unchanged.
int Banmen::CompleteMove(Sashite& move) const {
  Sashite done = move;
  if (OnBoard(move.from_file, move.from_rank)) {
    if (!koma_is_piece(At(move.from_file, move.from_rank))) return 0;
    done.piece = At(move.from_file, move.from_rank);
  } else if (move.from_file >= kSenteHandFile && move.from_file <= kBoxFile && move.from_rank >= kFu &&
             move.from_rank <= kGyoku) {
    if (ban[Cell(move.from_file, move.from_rank)] == 0) return 0;
    // A piece from the box comes out as the first player's, since only the second player's hand
    // column sets the side.
    done.piece = koma_of(move.from_rank, move.from_file == kGoteHandFile);
  } else {
    return 0;
  }

  if (OnBoard(move.to_file, move.to_rank)) {
    // This may be the mover's own piece; CheckMove refuses such a move later.
    done.captured = At(move.to_file, move.to_rank);
  } else if (move.to_file >= kSenteHandFile && move.to_file <= kBoxFile) {
    // Into a hand or the box (board editor): the to rank names the type.
    done.to_rank = uint8_t(koma_base_type(koma_type(done.piece)));
    done.captured = kNoKoma;
  } else {
    return 0;
  }
  done.kind = kSashiteMove;
  move = done;
  return 1;
}
