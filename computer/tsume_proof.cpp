// The walk over the quick mate search's proof.
#include "computer/tsume_proof.h"

#include <map>
#include <set>

#include "computer/tsume_oracle.h"
#include "model/banmen_sfen.h"
#include "model/tsume_verify.h"

namespace {

// The raw bytes of the board are the key, so two positions match when the whole struct does, side
// to move included.
std::string position_key(const Banmen& b) { return std::string(reinterpret_cast<const char*>(&b), sizeof b); }

// attack and defend call each other down the line, one for each side. The oracle's position has to
// stay in step with the Banmen passed down, so each successful play is paired with an undo before
// the next move is tried.
struct walker {
  tsume_oracle* oracle;
  long budget;
  long nodes = 0;
  std::string error;
  std::set<std::string> path;
  // Proven positions: the plies to mate and the move to play (attacker: the
  // mating check; defender: the longest reply, empty at mate).
  std::map<std::string, std::pair<int, std::string>> proven;

  // Positions found in proven cost nothing. With a budget of 3 the third new position still passes
  // and the fourth fails, which leaves nodes above budget as a sign to the loop in attack.
  bool spend() {
    if (++nodes <= budget) return true;
    if (error.empty()) error = "the proof is larger than the budget of " + std::to_string(budget) + " positions";
    return false;
  }

  // Plies to mate with the attacker to move, or -1 (error set).
  int attack(const Banmen& b, const std::string* first) {
    std::string key = position_key(b);
    // A given first move skips the stored result, since the caller asks about that very move.
    if (auto it = proven.find(key); it != proven.end() && !first) return it->second.first;
    if (path.count(key)) return fail("a position repeats on the path: perpetual check is no mate");
    if (!spend()) return -1;
    std::vector<std::string> moves = first ? std::vector<std::string>{*first} : oracle->mating_checks();
    if (moves.empty()) return fail("no mating check is known after " + line_text());
    path.insert(key);
    int result = -1;
    // One working check is enough, so a failed one only leads to the next. The first that works is
    // taken, hence the result need not be the shortest mate.
    for (const std::string& usi : moves) {
      Sashite m;
      Banmen after = b;
      if (!ReadUsiMove(b, usi, m) || !banmen_play_legal(after, m)) {
        fail("the check " + usi + " is not legal after " + line_text());
        continue;
      }
      // After the move, the side that did not make it must stand in check.
      if (!after.IsOute(b.teban ^ 1)) {
        fail(usi + " gives no check after " + line_text());
        continue;
      }
      if (!oracle->play(usi)) {
        fail("the engine cannot build " + usi);
        continue;
      }
      trail.push_back(usi);
      int plies = defend(after);
      trail.pop_back();
      oracle->undo();
      if (plies >= 0) {
        // A mated defender counts 0, so the mating check gives 1, the reply before it 2 and the
        // check before that 3.
        result = plies + 1;
        proven[key] = {result, usi};
        // Failures of checks tried earlier no longer matter once this one is proven.
        error.clear();
        break;
      }
      if (nodes > budget) break;
    }
    // The position leaves the path on failure too. A failure is not stored in proven, because it
    // can come from a repetition or the budget on this one line.
    path.erase(key);
    return result;
  }

  // Plies to mate with the defender to move, or -1.
  int defend(const Banmen& b) {
    std::string key = position_key(b);
    if (auto it = proven.find(key); it != proven.end()) return it->second.first;
    if (path.count(key)) return fail("a position repeats on the path: perpetual check is no mate");
    if (!spend()) return -1;
    std::vector<Sashite> replies = banmen_legal_moves(b);
    if (replies.empty()) {
      // No legal reply is mate when the king is in check; otherwise the line fails.
      if (!b.IsOute(b.teban)) return fail("stalemate is no mate after " + line_text());
      // The empty move marks the end of the line for check_ntsume_proof.
      proven[key] = {0, ""};
      return 0;
    }
    path.insert(key);
    int longest = -1;
    std::string longest_move;
    for (const Sashite& m : replies) {
      std::string usi = WriteUsiMove(m);
      // Here a single failure ends the node, because the mate has to hold against each legal
      // reply.
      if (!oracle->play(usi)) {
        longest = fail("the engine cannot build the reply " + usi);
        break;
      }
      Banmen after = b;
      after.DoMove(m);
      trail.push_back(usi);
      int plies = attack(after, nullptr);
      trail.pop_back();
      oracle->undo();
      if (plies < 0) {
        longest = -1;
        break;
      }
      // Of equally long replies the first one stays, as a later one must be strictly longer.
      if (plies + 1 > longest) {
        longest = plies + 1;
        longest_move = usi;
      }
    }
    path.erase(key);
    if (longest >= 0) proven[key] = {longest, longest_move};
    return longest;
  }

  // The first reason is kept, so callers further up do not replace it with a vaguer one.
  int fail(const std::string& why) {
    if (error.empty()) error = why;
    return -1;
  }

  std::string line_text() const {
    if (trail.empty()) return "the start";
    std::string text;
    for (const std::string& m : trail) text += (text.empty() ? "" : " ") + m;
    return text;
  }

  // Moves from the start to the current node, used for the error texts.
  std::vector<std::string> trail;
};

}  // namespace

proof_verdict check_ntsume_proof(std::string_view sfen, const std::string& first_usi, long budget) {
  proof_verdict v;
  Banmen b;
  std::string why;
  std::unique_ptr<tsume_oracle> oracle = tsume_oracle::create(sfen, &why);
  // Both the engine and the game model have to read the same SFEN, as the walk runs on the two
  // side by side.
  if (!oracle || !ReadSfen(sfen, b, &why)) {
    v.error = "bad SFEN: " + why;
    return v;
  }
  walker w;
  w.oracle = oracle.get();
  w.budget = budget;
  int plies = w.attack(b, &first_usi);
  v.nodes = w.nodes;
  if (plies < 0) {
    v.error = w.error.empty() ? "no proof" : w.error;
    return v;
  }
  // The longest line, from the proven positions.
  Banmen at = b;
  // The line is replayed from the stored moves. The stored plies fall by one with each move, so
  // the loop cannot run in a circle.
  v.line.push_back(first_usi);
  Sashite m;
  ReadUsiMove(at, first_usi, m);
  at.DoMove(m);
  for (;;) {
    auto it = w.proven.find(position_key(at));
    if (it == w.proven.end() || it->second.second.empty()) break;
    v.line.push_back(it->second.second);
    ReadUsiMove(at, it->second.second, m);
    at.DoMove(m);
  }
  v.length = plies;
  // The line is verified by itself from the start position. If that fails, length and line stay
  // filled in but ok remains false.
  mate_verdict line_check = verify_mate_line_usi(b, usi_line(v.line));
  if (!line_check.ok) {
    v.error = "the longest line fails: " + line_check.error;
    return v;
  }
  v.ok = true;
  return v;
}
