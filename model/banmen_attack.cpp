// Check (IsOute), pawn-drop mate (IsUchifuzume) and whether any legal move is
// left (HasLegalMove).
#include "model/banmen.h"
#include "model/koma_steps.h"

namespace {

// Whether the enemy piece standing at (file, rank), if any, has the movement
// `bits` toward the king.
bool enemy_has(const Banmen& b, int file, int rank, int enemy, uint16_t bits) {
  if (!Banmen::OnBoard(file, rank)) return false;
  const Koma code = b.At(file, rank);
  return koma_is_piece(code) && koma_side(code) == enemy && (kKomaMoveBits[koma_type(code)] & bits);
}

bool find_king(const Banmen& b, int side, int& file, int& rank) {
  for (rank = 1; rank <= 9; ++rank)
    for (file = 1; file <= 9; ++file)
      if (b.At(file, rank) == koma_of(kGyoku, side)) return true;
  return false;
}

// Whether some move of the side to move leaves its king unattacked.
bool some_move_keeps_king(const Banmen& b) {
  Sashite moves[Banmen::kMaxMoves];
  const int count = b.GenMoves(moves);
  for (int i = 0; i < count; ++i) {
    Banmen after = b;
    if (after.DoMove(moves[i], 1) && !after.IsOute(b.teban)) return true;
  }
  return false;
}

}  // namespace

int Banmen::IsOute(int side) const {
  int file, rank;
  if (!find_king(*this, side, file, rank)) return 0;
  const int enemy = 1 - side;
  // An enemy piece attacks the king when one of its own steps leads onto it.
  for (const KomaStep& step : kKomaSteps)
    if (enemy_has(*this, file - step.file, rank - rank_delta(enemy, step.back), enemy, step.bits)) return 1;
  // Rays from the king outward: the first piece met attacks when it slides
  // back along the ray.
  for (const KomaStep& slide : kKomaSlides) {
    const int df = -slide.file;
    const int dr = -rank_delta(enemy, slide.back);
    int f = file + df, r = rank + dr;
    while (OnBoard(f, r) && At(f, r) == kKomaEmpty) f += df, r += dr;
    if (enemy_has(*this, f, r, enemy, slide.bits)) return 1;
  }
  return 0;
}

int Banmen::IsUchifuzume(const Sashite& move) const {
  if (move.kind != kSashiteMove || !OnBoard(move.to_file, move.to_rank)) return 0;
  const bool pawn_drop = (move.from_file == kSenteHandFile && move.piece == koma_of(kFu, 0)) ||
                         (move.from_file == kGoteHandFile && move.piece == koma_of(kFu, 1));
  if (!pawn_drop) return 0;
  const int side = koma_side(move.piece);
  const int front = move.to_rank + forward_step(side);
  if (!OnBoard(move.to_file, front) || At(move.to_file, front) != koma_of(kGyoku, 1 - side)) return 0;
  return some_move_keeps_king(*this) ? 0 : 1;
}

int Banmen::HasLegalMove() const { return some_move_keeps_king(*this) ? 1 : 0; }
