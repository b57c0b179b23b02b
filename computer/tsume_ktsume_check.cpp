// Checking ktsume solutions with the game model's rules, futile-drop endings included.
#include "computer/tsume_ktsume_check.h"

#include "model/banmen_sfen.h"
#include "model/tsume_verify.h"
#include "tsume/tsume_ktsume_run.h"

namespace {

// Plays the USI moves on b; false with *error at the first that does not play.
bool play_all(Banmen& b, const std::vector<std::string>& moves, std::string* error) {
  for (const std::string& usi : moves) {
    Sashite m;
    if (!ReadUsiMove(b, usi, m) || !banmen_play_legal(b, m)) {
      *error = "move " + usi + " does not play";
      return false;
    }
  }
  return true;
}

// The line stops before futile drops: every answer is a drop, and after
// each the attacker still mates by a line that checks out.
ktsume_line_verdict check_futile_ending(const Banmen& start, const std::vector<std::string>& line, int depth) {
  ktsume_line_verdict v;
  v.ends_before_futile_drops = true;
  Banmen end = start;
  if (!play_all(end, line, &v.error)) return v;
  if (line.size() % 2 == 0 || !end.IsOute(end.teban)) {
    v.error = "the line ends neither in mate nor with a check";
    return v;
  }
  if (depth <= 0) {
    v.error = "futile drops nested too deep";
    return v;
  }
  for (const Sashite& reply : banmen_legal_moves(end)) {
    std::string usi = WriteUsiMove(reply);
    if (!reply.IsDrop()) {
      v.error = "the defender still has " + usi + " after " + usi_line(line);
      return v;
    }
    Banmen after = end;
    banmen_play_legal(after, reply);
    ktsume_outcome rest = ktsume_solve_sfen(WriteSfen(after));
    if (rest.result != ktsume_result::mate) {
      v.error = "no mate found after the drop " + usi + " (result " +
                (rest.result ? std::to_string(static_cast<int>(*rest.result)) : "none") + ")";
      return v;
    }
    std::vector<std::string> whole = line;
    whole.push_back(usi);
    whole.insert(whole.end(), rest.line.begin(), rest.line.end());
    ktsume_line_verdict deeper = ktsume_check_line(WriteSfen(start), whole, depth - 1);
    if (!deeper.ok) {
      v.error = "after the drop " + usi + ": " + deeper.error;
      return v;
    }
  }
  v.ok = true;
  return v;
}

}  // namespace

ktsume_line_verdict ktsume_check_line(std::string_view sfen, const std::vector<std::string>& line, int depth) {
  ktsume_line_verdict v;
  Banmen start;
  if (!ReadSfen(sfen, start, &v.error)) return v;
  mate_verdict full = verify_mate_line_usi(start, usi_line(line));
  if (full.ok) {
    v.ok = true;
    return v;
  }
  ktsume_line_verdict futile = check_futile_ending(start, line, depth);
  if (futile.ok) return futile;
  v.error = full.error + "; " + futile.error;
  return v;
}
