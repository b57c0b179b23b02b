// The mate-line verifier and the small exhaustive mate search over Banmen.
#include "model/tsume_verify.h"

#include <sstream>

#include "model/banmen_sfen.h"

namespace {

bool is_pawn_drop(const Sashite& m) { return m.IsDrop() && koma_type(m.piece) == kFu; }

}  // namespace

// The move is tried on a copy, and b is assigned only after every test has passed.
bool banmen_play_legal(Banmen& b, const Sashite& m) {
  Banmen after = b;
  // The mover is saved before DoMove, because the king test afterwards is about the side that
  // moved, not the side then to move.
  int mover = after.teban;
  if (!m.IsMove() || m.Side() != mover || !after.DoMove(m)) return false;
  if (after.IsOute(mover)) return false;
  if (is_pawn_drop(m) && after.IsUchifuzume(m)) return false;
  b = after;
  return true;
}

std::vector<Sashite> banmen_legal_moves(const Banmen& b) {
  std::vector<Sashite> all(Banmen::kMaxMoves);
  // GenMoves fills a buffer of the maximum size and returns the count, which trims it. Each
  // candidate is then tried on a fresh copy to drop the illegal ones.
  all.resize(b.GenMoves(all.data()));
  std::vector<Sashite> legal;
  for (const Sashite& m : all) {
    Banmen copy = b;
    if (banmen_play_legal(copy, m)) legal.push_back(m);
  }
  return legal;
}

// Both halves are needed: having no legal move without being in check does not count as mate.
bool banmen_is_mate(const Banmen& b) { return b.IsOute(b.teban) && !b.HasLegalMove(); }

mate_verdict verify_mate_line(const Banmen& start, const std::vector<Sashite>& line) {
  mate_verdict v;
  // The attacker plays the first and the last move, so an even or zero count cannot be a mate
  // line.
  if (line.empty() || line.size() % 2 == 0) {
    v.error = "a mate line has an odd number of moves, got " + std::to_string(line.size());
    return v;
  }
  Banmen b = start;
  int attacker = b.teban;
  for (size_t i = 0; i < line.size(); ++i) {
    const Sashite& m = line[i];
    std::string where = "move " + std::to_string(i + 1) + " (" + WriteUsiMove(m) + ")";
    if (!banmen_play_legal(b, m)) {
      v.error = where + " is not legal";
      return v;
    }
    // Even indexes are the attacker's moves: i = 0, 2, 4 are moves 1, 3, 5. The check is looked
    // for on the defender's king, after the move.
    if (i % 2 == 0 && !b.IsOute(attacker ^ 1)) {
      v.error = where + " gives no check";
      return v;
    }
  }
  // Tested before mate, so a line ending in a pawn drop gets this error whatever the last position
  // is.
  if (is_pawn_drop(line.back())) {
    v.error = "the last move is a pawn drop";
    return v;
  }
  if (!banmen_is_mate(b)) {
    v.error = "the last position is not mate";
    return v;
  }
  v.ok = true;
  return v;
}

std::string usi_line(const std::vector<std::string>& moves) {
  std::string text;
  for (const std::string& m : moves) text += (text.empty() ? "" : " ") + m;
  return text;
}

// Each USI move is read against the position reached so far, so b advances while parsing. The
// collected moves are then judged again from start; empty text fails there on the move count.
mate_verdict verify_mate_line_usi(const Banmen& start, std::string_view moves) {
  std::vector<Sashite> line;
  Banmen b = start;
  std::istringstream in{std::string(moves)};
  std::string usi;
  while (in >> usi) {
    Sashite m;
    if (!ReadUsiMove(b, usi, m) || !banmen_play_legal(b, m)) {
      mate_verdict v;
      v.error = "move " + std::to_string(line.size() + 1) + " (" + usi + ") is not legal";
      return v;
    }
    line.push_back(m);
  }
  return verify_mate_line(start, line);
}

namespace {

// Declared ahead because the two searches call each other, each passing on one ply less.
bool defender_mated_within(const Banmen& b, int plies);

// The attacker to move mates within plies (odd) by checks.
bool attacker_mates_within(const Banmen& b, int plies) {
  if (plies < 1) return false;
  int defender = b.teban ^ 1;
  for (const Sashite& m : banmen_legal_moves(b)) {
    Banmen after = b;
    after.DoMove(m);
    // Requiring check here is what lets the defender's search take an empty reply list as mate.
    if (after.IsOute(defender) && defender_mated_within(after, plies - 1)) return true;
  }
  return false;
}

bool defender_mated_within(const Banmen& b, int plies) {
  std::vector<Sashite> replies = banmen_legal_moves(b);
  if (replies.empty()) return true;
  // One reply that escapes is enough to refute the mate. With 0 plies left, any legal reply
  // escapes, since the attacker's search fails below 1.
  for (const Sashite& m : replies) {
    Banmen after = b;
    after.DoMove(m);
    if (!attacker_mates_within(after, plies - 1)) return false;
  }
  return true;
}

}  // namespace

int banmen_shortest_mate(const Banmen& start, int max_plies) {
  // Lengths are tried in rising order, so the first success is the shortest. A max_plies of 5
  // tries 1, 3 and 5; 4 tries only 1 and 3.
  for (int plies = 1; plies <= max_plies; plies += 2)
    if (attacker_mates_within(start, plies)) return plies;
  return -1;
}
