// One refereed game between the computer thread and an outside USI engine.
#include "bench/match_game.h"

#include <chrono>
#include <thread>

#include "bench/match_rules.h"
#include "model/banmen.h"
#include "model/kifu.h"
#include "model/banmen_sfen.h"

namespace {

using steady = std::chrono::steady_clock;

// Referees one game by letting the two sides move in turn on a single position until a rule or a
// failed answer ends it. ComputerMove and EngineMove each get a move, look it up among the legal
// ones and hand it to Play, which alone advances the position, the record, the USI text and the
// repetition count, so these stay in step. End stores the score and reason and sets the flag that
// stops Run's loop. PlayOpening comes first, and Run follows only when it returned true.
class Game {
 public:
  Game(ComputerSide computer, UsiEngine& engine, int computer_side, const MatchSettings& settings)
      : computer_(computer), engine_(engine), computer_side_(computer_side), settings_(settings) {}

  // False means the game ended inside the opening, by a bad move or by a rule, and the outcome is
  // already set. Opening plies go through Play, so they count towards max_plies.
  bool PlayOpening(const std::vector<std::string>& opening) {
    for (const std::string& text : opening) {
      Sashite move, legal;
      if (!ReadUsiMove(position_, text, move) || !FindLegalMove(position_, move, &legal))
        return End(0, "opening move " + text + " is not legal"), false;
      if (Play(legal, nullptr, 0)) return false;
    }
    return true;
  }

  GameOutcome Run() {
    while (!over_) {
      if (out_.plies >= settings_.max_plies) {
        End(0, "draw by length");
        break;
      }
      if (position_.teban == computer_side_) ComputerMove();
      else EngineMove();
    }
    return out_;
  }

  GameOutcome Outcome() const { return out_; }

 private:
  // Faults are noted before the move is played, so with 12 plies done the text says ply 13.
  std::string Where() const { return "at ply " + std::to_string(out_.plies + 1) + " (" + WriteSfen(position_) + ")"; }

  void End(int score, const std::string& reason) {
    out_.score = score;
    out_.reason = reason;
    over_ = true;
  }

  // Plays a legal move on the game and the record as the view does; true when the game ended.
  bool Play(const Sashite& move, const CompAnswer* answer, int seconds) {
    // Append is given the position the move is played from, so it has to run before DoMove.
    KifuNode* node = record_.Append(move, position_, seconds);
    if (answer) {
      node->senkei = answer->senkei;
      node->yosoku = answer->yosoku;
    }
    // DoMove passes the turn, so the mover is kept for scoring; afterwards teban is the side that
    // must reply.
    const int mover = position_.teban;
    position_.DoMove(move, 1);
    usi_ += (usi_.empty() ? "" : " ") + WriteUsiMove(move);
    out_.moves = usi_;
    ++out_.plies;
    const bool check = position_.IsOute(position_.teban);
    const int winner_score = mover == computer_side_ ? 1 : -1;
    // Having no legal move loses whether or not the king is in check.
    if (!position_.HasLegalMove()) return End(winner_score, "mate"), true;
    switch (repetitions_.Add(position_, check)) {
      case RepetitionWatch::kGoOn: return false;
      case RepetitionWatch::kDraw: return End(0, "repetition"), true;
      // Side 0 is the first player: this verdict scores +1 when computer_side_ is 1 and -1 when it
      // is 0.
      case RepetitionWatch::kSenteLoses:
        return End(computer_side_ == 0 ? -1 : 1, "perpetual check by the first player"), true;
      case RepetitionWatch::kGoteLoses:
        return End(computer_side_ == 1 ? -1 : 1, "perpetual check by the second player"), true;
    }
    return false;
  }

  void Fault(const std::string& what) { out_.faults.push_back(what + " " + Where()); }

  // Waits for the computer's answer message; false at the deadline.
  bool AwaitAnswer(steady::time_point deadline) {
    // The queue is looked at before the clock, so an answer that arrived during the last sleep
    // still counts.
    while (computer_.poster.Pending().empty()) {
      if (steady::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    computer_.poster.DeliverAll();
    return true;
  }

  // A move that does not mate while a mate in one was on the board.
  void NoteMissedMate(const Sashite& played) {
    Sashite mate;
    // Has to run before Play, because it searches the position the move was chosen in. Another
    // mating move than the one found here is no fault.
    if (!FindMateInOne(position_, &mate)) return;
    Banmen after = position_;
    after.DoMove(played, 1);
    if (!(after.IsOute(after.teban) && !after.HasLegalMove()))
      Fault("played " + WriteUsiMove(played) + " holding the mate " + WriteUsiMove(mate));
  }

  void ComputerMove() {
    const steady::time_point start = steady::now();
    computer_.call.Chuban(computer_.target, position_, record_, 0, settings_.move_ms / 10, 0, record_.Count(),
                          settings_.level);
    const bool answered = AwaitAnswer(start + std::chrono::milliseconds(settings_.move_ms + settings_.grace_ms));
    // Taken before the legality and mate checks, so the referee's own work is not charged to the
    // computer.
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(steady::now() - start).count();
    if (!answered) {
      Fault("no answer");
      // Tells the caller to leave the thread alone: main then skips GameExit and ends the process
      // without joining it.
      out_.thread_stuck = true;
      return End(-1, "the computer gave no answer");
    }
    CompAnswer answer;
    if (!computer_.call.TakeAnswer(&answer)) {
      Fault("answer withdrawn");
      return End(-1, "the computer's answer was withdrawn");
    }
    ++out_.computer_moves;
    out_.computer_ms += static_cast<uint64_t>(ms);
    Sashite move = answer.move;
    switch (move.kind) {
      case kSashiteMove: {
        Sashite legal;
        if (!position_.CompleteMove(move) || !FindLegalMove(position_, move, &legal)) {
          Fault("illegal move " + WriteUsiMove(move));
          return End(-1, "illegal move by the computer");
        }
        NoteMissedMate(legal);
        // Whole seconds, rounded down: 1999 ms is recorded as 1.
        Play(legal, &answer, static_cast<int>(ms / 1000));
        return;
      }
      case kSashiteToryo: {
        Sashite mate;
        if (FindMateInOne(position_, &mate)) Fault("resigned holding the mate " + WriteUsiMove(mate));
        return End(-1, "the computer resigned");
      }
      case kSashiteKachi:
        return End(1, "the computer declared a win");
      default:
        Fault("answer of kind " + std::to_string(move.kind));
        return End(-1, "the computer gave an answer that is no move");
    }
  }

  void EngineMove() {
    std::string text;
    // The whole game is sent again for each move, for example "position startpos moves 7g7f 3c3d".
    const std::string command = usi_.empty() ? "position startpos" : "position startpos moves " + usi_;
    if (!engine_.BestMove(command, settings_.move_ms, settings_.move_ms + settings_.grace_ms, &text))
      return End(1, "the outside engine gave no answer");
    if (text == "resign") return End(1, "the outside engine resigned");
    if (text == "win") return End(-1, "the outside engine declared a win");
    Sashite move, legal;
    if (!ReadUsiMove(position_, text, move) || !FindLegalMove(position_, move, &legal))
      return End(1, "illegal move " + text + " by the outside engine");
    // The record gets the time allowed, not a measured one: 1000 ms gives 1 second.
    Play(legal, nullptr, settings_.move_ms / 1000);
  }

  // The struct is copied, but its call and poster are references, so the caller's objects must
  // outlive the game.
  ComputerSide computer_;
  UsiEngine& engine_;
  int computer_side_;
  MatchSettings settings_;
  Banmen position_;
  Kifu record_;
  std::string usi_;
  RepetitionWatch repetitions_;
  GameOutcome out_;
  bool over_ = false;
};

}  // namespace

GameOutcome PlayMatchGame(ComputerSide computer, UsiEngine& engine, const std::vector<std::string>& opening,
                          int computer_side, const MatchSettings& settings) {
  Game game(computer, engine, computer_side, settings);
  if (!game.PlayOpening(opening)) return game.Outcome();
  return game.Run();
}
