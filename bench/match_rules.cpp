// The match tool's referee rules.
#include "bench/match_rules.h"

namespace {

// Judges moves by trying each one on a copy of the position, so the caller's position is never
// changed. FindLegalMove and FindMateInOne both search the list LegalMoves builds, while
// RepetitionWatch keeps its own history and needs one Add per ply, in order.
bool same_squares(const Sashite& a, const Sashite& b) {
  return a.from_file == b.from_file && a.from_rank == b.from_rank && a.to_file == b.to_file &&
         a.to_rank == b.to_rank && a.promote == b.promote;
}

}  // namespace

std::vector<Sashite> LegalMoves(const Banmen& position) {
  std::vector<Sashite> moves(Banmen::kMaxMoves);
  const int count = position.GenMoves(moves.data());
  moves.resize(static_cast<std::size_t>(count));
  std::vector<Sashite> legal;
  const int mover = position.teban;
  for (const Sashite& m : moves) {
    Banmen after = position;
    // After DoMove the turn has passed, so the king to test is that of the saved mover.
    if (!after.DoMove(m, 1) || after.IsOute(mover)) continue;
    if (after.IsUchifuzume(m)) continue;
    legal.push_back(m);
  }
  return legal;
}

bool FindLegalMove(const Banmen& position, const Sashite& move, Sashite* legal) {
  for (const Sashite& m : LegalMoves(position))
    if (same_squares(m, move)) {
      *legal = m;
      return true;
    }
  return false;
}

bool FindMateInOne(const Banmen& position, Sashite* mate) {
  for (const Sashite& m : LegalMoves(position)) {
    Banmen after = position;
    after.DoMove(m, 1);
    if (after.IsOute(after.teban) && !after.HasLegalMove()) {
      *mate = m;
      return true;
    }
  }
  return false;
}

RepetitionWatch::Verdict RepetitionWatch::Add(const Banmen& position, bool gave_check) {
  const int ply = static_cast<int>(checks_.size());
  checks_.push_back(gave_check);
  movers_.push_back(1 - position.teban);
  uint32_t hash[2];
  position.Hash(hash);
  std::vector<int>& plies = seen_[{{hash[0], hash[1]}, position.teban}];
  plies.push_back(ply);
  if (plies.size() < 4) return kGoOn;
  bool all_checks[2] = {true, true};
  // The move that first reached the position is left out. With occurrences at plies 4, 8, 12 and
  // 16, moves 5 to 16 are examined, and one quiet move clears its side's flag.
  for (int p = plies.front() + 1; p <= ply; ++p)
    if (!checks_[static_cast<std::size_t>(p)]) all_checks[movers_[static_cast<std::size_t>(p)]] = false;
  if (all_checks[0]) return kSenteLoses;
  if (all_checks[1]) return kGoteLoses;
  return kDraw;
}
