// The pseudo-legal move generator with its filters (GenMoves): drops first,
// then board moves by origin, in a fixed order that notation relies on.
#include "model/banmen.h"
#include "model/koma_steps.h"

namespace {

constexpr bool passes(int filter, int value) { return filter == Banmen::kAny || filter == value; }

// The filter values of one GenMoves call, where kAny leaves a field open. piece and captured are
// types without a side, and captured 0 asks for moves that take nothing.
struct Filters {
  int from_file, from_rank, to_file, to_rank, piece, captured, promote;
};

// Meant for a single Run, since count_ is not reset. It keeps a reference to the board, which must
// outlive it.
class Generator {
 public:
  Generator(const Banmen& b, const Filters& filters, Sashite* out)
      : b_(b), f_(filters), side_(b.teban), out_(out) {}

  int Run() {
    // A drop starts from the mover's hand column, takes nothing and cannot promote, so a filter
    // asking for anything else rules out drops as a whole.
    const bool drops = (passes(f_.from_file, Banmen::kHandColumn[side_])) && passes(f_.captured, 0) &&
                       passes(f_.promote, 0);
    const bool board = f_.from_file == Banmen::kAny || (f_.from_file >= 1 && f_.from_file <= 9);
    if (drops)
      for (int type = kFu; type <= kHisha; ++type)
        if (passes(f_.piece, type) && b_.Hand(side_, type) > 0) Drops(type);
    if (board)
      for (int rank = 1; rank <= 9; ++rank)
        for (int file = 1; file <= 9; ++file)
          if (passes(f_.from_rank, rank) && passes(f_.from_file, file)) PieceMoves(file, rank);
    return count_;
  }

 private:
  void Add(const Sashite& move) {
    // Moves beyond kMaxMoves are left out without notice, so the caller's array needs room for
    // kMaxMoves and is not overrun.
    if (count_ < Banmen::kMaxMoves) out_[count_++] = move;
  }

  // Compares the whole code, so a promoted pawn or an enemy pawn on the file does not forbid a
  // pawn drop.
  bool PawnOnFile(int file) const {
    for (int rank = 1; rank <= 9; ++rank)
      if (b_.At(file, rank) == koma_of(kFu, side_)) return true;
    return false;
  }

  void Drops(int type) {
    // Filled in for pawns only; for other types it stays false throughout and the test below lets
    // their files pass.
    bool pawn_file[10] = {};
    if (type == kFu)
      for (int file = 1; file <= 9; ++file) pawn_file[file] = PawnOnFile(file);
    for (int rank = 1; rank <= 9; ++rank) {
      // Skips ranks from which the dropped piece could never move, such as rank 1 for a first
      // player's pawn.
      if (!passes(f_.to_rank, rank) || !can_move_from(type, side_, rank)) continue;
      for (int file = 1; file <= 9; ++file) {
        if (!passes(f_.to_file, file) || b_.At(file, rank) != kKomaEmpty || pawn_file[file]) continue;
        Add(Sashite(Banmen::kHandColumn[side_], type, file, rank, koma_of(type, side_)));
      }
    }
  }

  void PieceMoves(int file, int rank) {
    const Koma code = b_.At(file, rank);
    if (!koma_is_piece(code) || koma_side(code) != side_ || !passes(f_.piece, koma_type(code))) return;
    const uint16_t bits = kKomaMoveBits[koma_type(code)];
    for (const KomaStep& step : kKomaSteps)
      if (bits & step.bits) Target(file, rank, code, file + step.file, rank + rank_delta(side_, step.back));
    for (const KomaStep& slide : kKomaSlides)
      if (bits & slide.bits) Slide(file, rank, code, slide.file, rank_delta(side_, slide.back));
  }

  // A slide begins only over an empty neighbour; the neighbour itself is a
  // step, so the slide yields squares from distance 2 on.
  void Slide(int file, int rank, Koma code, int df, int dr) {
    int f = file + df, r = rank + dr;
    if (!Banmen::OnBoard(f, r) || b_.At(f, r) != kKomaEmpty) return;
    for (f += df, r += dr; Banmen::OnBoard(f, r); f += df, r += dr) {
      Target(file, rank, code, f, r);
      // The occupied square itself has already gone to Target, which takes an enemy piece and
      // refuses an own one; either way nothing beyond it can be reached.
      if (b_.At(f, r) != kKomaEmpty) break;
    }
  }

  // The moves onto one reachable square: the plain move unless the piece could
  // never move again from there, then the promoting move where it may promote.
  void Target(int file, int rank, Koma code, int to_file, int to_rank) {
    if (!Banmen::OnBoard(to_file, to_rank)) return;
    const Koma dest = b_.At(to_file, to_rank);
    if (dest != kKomaEmpty && koma_side(dest) == side_) return;
    if (!passes(f_.to_file, to_file) || !passes(f_.to_rank, to_rank) || !passes(f_.captured, koma_type(dest))) return;
    const int type = koma_type(code);
    // A first player's pawn going from rank 4 to 3 yields the plain move and then the promoting
    // one; from rank 2 to 1 it yields just the promoting one.
    if (passes(f_.promote, 0) && can_move_from(type, side_, to_rank))
      Add(Sashite(file, rank, to_file, to_rank, code, dest, 0));
    // The origin counts as well, so a piece may promote while leaving the zone.
    if (passes(f_.promote, 1) && koma_can_promote(type) &&
        (in_promotion_zone(side_, rank) || in_promotion_zone(side_, to_rank)))
      Add(Sashite(file, rank, to_file, to_rank, code, dest, 1));
  }

  const Banmen& b_;
  const Filters f_;
  const int side_;
  Sashite* out_;
  int count_ = 0;
};

}  // namespace

int Banmen::GenMoves(Sashite* out, int from_file, int from_rank, int to_file, int to_rank, int piece,
                     int captured, int promote) const {
  // teban indexes the hand columns and hands, so any other value ends here with no moves.
  if (teban != 0 && teban != 1) return 0;
  return Generator(*this, {from_file, from_rank, to_file, to_rank, piece, captured, promote}, out).Run();
}
