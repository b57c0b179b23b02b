// Making and taking back moves, and the board editor's free placement.
#include "model/banmen.h"

namespace {

// Hand type a captured piece goes to: promotion removed; 0 for a king, which
// goes to no hand.
int captured_hand_type(Koma captured) { return koma_type(captured) & 7; }

// Whether a legal move's piece and captured bytes match the position, so that
// playing it can neither create nor lose a piece.
bool fits_position(const Banmen& b, const Sashite& move) {
  const int side = koma_side(move.piece);
  if (move.IsDrop()) {
    if (b.Hand(side, koma_type(move.piece)) == 0) return false;
  } else if (b.At(move.from_file, move.from_rank) != move.piece) {
    return false;
  }
  return b.At(move.to_file, move.to_rank) == move.captured;
}

bool is_column(int file, int type) { return file >= kSenteHandFile && file <= kBoxFile && type >= kFu && type <= kGyoku; }

// The board editor's view of a move: where the piece comes from and goes to,
// a board square or a count cell of a hand or the box.
struct Placement {
  Banmen& b;
  const Sashite& move;
  bool from_board = Banmen::OnBoard(move.from_file, move.from_rank);
  bool to_board = Banmen::OnBoard(move.to_file, move.to_rank);

  // The origin's cell; only once the move is known to be well formed.
  uint8_t& Source() const { return b.ban[Banmen::Cell(move.from_file, move.from_rank)]; }

  bool WellFormed() const {
    if (move.kind != kSashiteMove) return false;
    if (!from_board && !is_column(move.from_file, move.from_rank)) return false;
    if (!to_board && !is_column(move.to_file, move.to_rank)) return false;
    // The move must name what its origin holds.
    if (from_board) return koma_is_piece(koma_at(Source())) && Source() == move.piece;
    return Source() > 0 && move.piece == koma_of(move.from_rank, move.from_file == kGoteHandFile);
  }

  void TakeFromSource() {
    if (from_board) Source() = kKomaEmpty;
    else --Source();
  }

  // Into a hand or the box, unpromoted; a king may go to neither.
  int IntoColumn() {
    const int type = koma_type(move.piece);
    if (type == kGyoku || move.to_rank != koma_base_type(type)) return 0;
    TakeFromSource();
    ++b.ban[Banmen::Cell(move.to_file, move.to_rank)];
    return 1;
  }

  // Onto its own square with the promote flag: first player, promoted,
  // second player, promoted (a gold or a king only changes sides).
  int NextState() {
    if (!move.promote) return 0;
    uint8_t& piece = Source();
    const int type = koma_type(koma_at(piece));
    piece = uint8_t((piece + (type == kKin || type == kGyoku ? kKomaGote : kKomaPromoted)) & 0x1F);
    return 1;
  }

  // Onto a square: a piece standing there goes, unpromoted, to the hand or
  // box the placed piece came from (never a king), or onto its origin square.
  int OntoSquare() {
    uint8_t& target = b.ban[Banmen::Cell(move.to_file, move.to_rank)];
    if (from_board && &Source() == &target) return NextState();
    const Koma displaced = koma_at(target);
    if (from_board) {
      Source() = displaced;
    } else {
      if (koma_type(displaced) == kGyoku) return 0;
      --Source();
      if (displaced) ++b.ban[Banmen::Cell(move.from_file, koma_base_type(koma_type(displaced)))];
    }
    const bool promotes = move.promote && koma_can_promote(koma_type(move.piece));
    target = uint8_t(promotes ? move.piece + kKomaPromoted : move.piece);
    return 1;
  }
};

int place_for_editor(Banmen& b, const Sashite& move) {
  Placement placement{b, move};
  if (!placement.WellFormed()) return 0;
  return placement.to_board ? placement.OntoSquare() : placement.IntoColumn();
}

}  // namespace

int Banmen::DoMove(const Sashite& move, int strict) {
  if (!strict) return place_for_editor(*this, move);
  if (CheckMove(move, 1) == kIllegal || !fits_position(*this, move)) return 0;

  const int side = koma_side(move.piece);
  if (move.IsDrop()) --Hand(side, koma_type(move.piece));
  else At(move.from_file, move.from_rank) = kNoKoma;
  At(move.to_file, move.to_rank) = Koma(move.promote ? move.piece + kKomaPromoted : move.piece);
  if (const int type = captured_hand_type(move.captured)) ++Hand(side, type);
  teban = 1 - side;
  return 1;
}

int Banmen::UndoMove(const Sashite& move) {
  if (move.kind != kSashiteMove || !koma_is_piece(move.piece) || !OnBoard(move.to_file, move.to_rank)) return 0;
  const int side = koma_side(move.piece);
  const int type = koma_type(move.piece);
  if (move.IsDrop()) {
    if (move.from_file != kHandColumn[side] || move.from_rank != type || type > kGyoku) return 0;
  } else if (!OnBoard(move.from_file, move.from_rank) || At(move.from_file, move.from_rank) != kKomaEmpty) {
    return 0;
  }
  const int placed = move.promote ? move.piece + kKomaPromoted : move.piece;
  if (At(move.to_file, move.to_rank) != placed) return 0;
  if (move.captured != kKomaEmpty && !(koma_is_piece(move.captured) && koma_side(move.captured) != side)) return 0;
  // A captured king went to no hand and comes back from the move alone.
  const int hand_type = captured_hand_type(move.captured);
  if (hand_type && Hand(side, hand_type) == 0) return 0;

  At(move.to_file, move.to_rank) = move.captured;
  if (hand_type) --Hand(side, hand_type);
  if (move.IsDrop()) ++Hand(side, type);
  else At(move.from_file, move.from_rank) = move.piece;
  teban = 1 - teban;
  return 1;
}
