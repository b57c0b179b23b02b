// The deep mate search's lines judged with the game model's rules.
#include "model/tsume_ttsume_judge.h"

#include "common/sfen_text.h"
#include "model/banmen.h"
#include "model/banmen_sfen.h"
#include "model/tsume_verify.h"

namespace {

// Every legal reply is a drop after which the attacker still mates within 5 plies.
bool only_futile_drops_left(const Banmen& b) {
  std::vector<Sashite> replies = banmen_legal_moves(b);
  // Without this test the loop would accept a position with no replies at all, which is not a
  // futile-drop ending.
  if (replies.empty()) return false;
  for (const Sashite& m : replies) {
    if (!m.IsDrop()) return false;
    Banmen after = b;
    if (!banmen_play_legal(after, m) || banmen_shortest_mate(after, 5) < 0) return false;
  }
  return true;
}

}  // namespace

// The strict verifier runs first, and only its final "not mate" result gets a second look. Illegal
// moves, missing checks and a closing pawn drop stay refused.
ttsume_line_verdict judge_ttsume_line(std::string_view sfen, const std::vector<std::string>& line) {
  ttsume_line_verdict verdict;
  Banmen start;
  if (!ReadSfen(sfen, start, &verdict.error)) return verdict;
  mate_verdict v = verify_mate_line_usi(start, usi_line(line));
  if (v.ok) {
    verdict.ok = true;
    return verdict;
  }
  verdict.error = v.error;
  // This compares the exact message text set in verify_mate_line, so the two strings must be
  // changed together.
  if (v.error != "the last position is not mate") return verdict;
  Banmen b = start;
  // The verifier returns no position, so the line is replayed to reach its last one.
  for (const std::string& usi : line) {
    Sashite m;
    if (!ReadUsiMove(b, usi, m) || !banmen_play_legal(b, m)) return verdict;
  }
  if (!only_futile_drops_left(b)) {
    verdict.error += " and not every reply is a futile drop";
    return verdict;
  }
  verdict.ok = verdict.ends_in_futile_drops = true;
  verdict.error.clear();
  return verdict;
}

bool defender_holds_pieces(std::string_view sfen) {
  SfenSetup setup;
  if (!ParseSfen(sfen, setup)) return false;
  // The attacker is the side to move, so the defender is the other index.
  const int defender = 1 - setup.side_to_move;
  for (int count : setup.hand[defender])
    if (count > 0) return true;
  return false;
}
