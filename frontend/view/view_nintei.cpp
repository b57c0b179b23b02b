// The strength certification: the course choice, the grid of a course with
// its score and rank, the choice problem (three candidates in a shuffled
// order, the answer replayed one ply a second, the commentary) and the
// endgame problem played out against the computer under its clock. The
// results are kept in the game object; the application's settings keep them
// between runs.
#include <cstdio>

#include "common/cp932.h"
#include "frontend/data/design_config.h"
#include "frontend/data/nintei_list.h"
#include "frontend/doc/kvs2_doc.h"
#include "frontend/ui/game_dialogs.h"
#include "frontend/ui/record_window.h"
#include "frontend/ui/texts.h"
#include "frontend/view/certification_rules.h"
#include "frontend/view/kvs2_view.h"
#include "frontend/view/msvc_rand.h"
#include "frontend/view/view_mode.h"
#include "model/notation.h"
#include "model/records/record_files.h"
#include "model/taikyoku.h"
#include "platform/clock.h"
#include "platform/message_box.h"

namespace {

constexpr int kProblemLevel = 5;  // the computer's level in an endgame problem
// Laid out in the kClock order of view_mode.h: main time -1 and state 0, so neither side has a
// limit in a choice problem.
constexpr int kChoiceClock[7] = {-1, 0, 0, 0, 0, 0, 0};
// State 2 puts both sides in their main time at once, so the counter has to begin at the same 300
// seconds as the main time field.
constexpr int kEndgameClock[7] = {300, 30, 0, 0, 2, 300, 0};  // 5 minutes, then 30 seconds a move
constexpr char kEndgameBook[] = "k9r";

bool valid_problem(int problem) { return problem >= 0 && problem < kNinteiProblemCount; }

// Empties the record but does not touch banmen, which is how a loaded problem position becomes the
// start of a new record. The ply and the node are reset along with it, since both refer to the
// record just cleared.
void clear_record(Taikyoku& game) {
  game.kifu->Clear();
  game.current_ply = 0;
  game.current_node = game.kifu->Head();
}

}  // namespace

// ---- course and grid --------------------------------------------------------

void CKVS2View::SelectCertificationCourse() {
  if (!services_.dialogs) return;
  int course = last_course_;
  if (!services_.dialogs->RunCourseSelect(course) || (course != kCourseChoice && course != kCourseEndgame))
    return;
  // Stored before the question about the current record, so a refusal there still offers this
  // course the next time.
  last_course_ = course;
  if (!services_.doc->ConfirmNewRecord()) return;
  ShowCertificationGrid(course);
}

void CKVS2View::ShowCertificationGrid(int course) {
  if (!services_.dialogs || (course != kCourseChoice && course != kCourseEndgame)) return;
  Taikyoku& game = Game();
  std::array<std::string, 81> labels;
  for (int i = 0; i < kNinteiProblemCount; ++i) {
    char label[16];
    std::snprintf(label, sizeof label, kTextNinteiCellFormat, i + 1);
    labels[i] = label;
  }
  char picture[1024];
  std::snprintf(picture, sizeof picture, kNinteiGridPictureFormat, services_.install_folder.c_str(), course);
  // A cancelled question comes back here, to the grid, never to a board
  // that takes no input.
  for (;;) {
    std::array<int, 81> shown{};
    std::copy(std::begin(game.nintei_result[course]), std::end(game.nintei_result[course]), shown.begin());
    int32_t results[81];
    std::copy(std::begin(game.nintei_result[course]), std::end(game.nintei_result[course]), results);
    const int problem =
        services_.dialogs->RunProblemSelect(picture, colors_, labels, NinteiResultsLine(course, shown), results);
    // Taken over before the index is tested, so whatever the dialog changed in the results is kept
    // even when the user leaves the grid without choosing a problem.
    std::copy(std::begin(results), std::end(results), game.nintei_result[course]);
    if (!valid_problem(problem)) return;
    if (course == kCourseEndgame) {
      StartEndgameProblem(problem);
      return;
    }
    // Only -1, the cancelled question, goes round again, and the results are then copied afresh
    // from the game object.
    if (StartChoiceProblem(problem) >= 0) return;
  }
}

// ---- shared steps of both problems ---------------------------------------------

bool CKVS2View::LoadProblemRecord(const std::string& folder, const std::string& file) {
  if (file.empty()) return false;
  Taikyoku& game = Game();
  int format = 0;
  // The parts are joined as they are, so the folders must bring their own separators. The load
  // works on the live game object: callers that fail later have to clear the board, not restore
  // it.
  return LoadFile(game, services_.install_folder + folder + file, format) == 1 && game.GoStart() == 1;
}

// The user takes side 0 and the computer side 1. A choice problem runs this twice, the second time
// after the answer record has been loaded into the same game object.
void CKVS2View::SetProblemPlayers() {
  Taikyoku& game = Game();
  game.name[0] = cp932_truncate(game.user_name, Taikyoku::kNameMaxBytes);
  game.name[1] = kTextComputerName;
  game.player_type[0] = Taikyoku::kHuman;
  game.player_type[1] = Taikyoku::kComputer;
  game.level[0] = 0;
  game.level[1] = kProblemLevel;
  game.undo_allowed = 0;
  game.game_senkei = 0;
}

// The board after a problem: no record, the even game, no names.
void CKVS2View::ClearProblemBoard() {
  Taikyoku& game = Game();
  clear_record(game);
  game.banmen.SetTeaiwari(0);
  game.name[0].clear();
  game.name[1].clear();
  OnUpdate(kHintRecordWindow | kHintBoard);
}

// A problem that cannot be read clears the board it left half set up and
// goes back to browsing; the options, the results and the highest unlocked
// level stay as they are.
void CKVS2View::FailProblem() {
  ClearProblemBoard();
  SetMode(kModeBrowse);
  show_exclamation(kTextNinteiUnreadable);
}

// ---- choice problems ------------------------------------------------------------

bool CKVS2View::LoadCandidate(int problem, int candidate) {
  const JochubanTable& table = services_.nintei->jochuban;
  // The answer rows of the candidates follow one another in the table, so candidate 0 to 2 is
  // simply added to the first row.
  if (!LoadProblemRecord(kNinteiChoiceFolder, table[kJochubanAnswer + candidate][problem])) return false;
  Taikyoku& game = Game();
  const KifuNode* first = game.kifu->At(1);
  if (!first || !first->move.IsMove()) return false;
  // The record stands at its start, so banmen is the position before the move, as the notation
  // needs. The stored square of the opponent's last move must be set before this call.
  choice_texts_[candidate] = MakeNotationText(game.banmen, first->move, nintei_file_, nintei_rank_);
  return !choice_texts_[candidate].empty();
}

// The first move's text of the candidate on the board, written with 同 where
// it takes on the square of the opponent's last move.
bool CKVS2View::RewriteFirstMoveText() {
  Taikyoku& game = Game();
  KifuNode* first = game.kifu->At(1);
  if (!first || !first->move.IsMove()) return false;
  first->text = MakeNotationText(game.banmen, first->move, nintei_file_, nintei_rank_);
  return true;
}

void CKVS2View::SetUpChoicePosition() {
  Taikyoku& game = Game();
  clear_record(game);
  if (IsReversed()) OnReverseBoard();
  SetProblemPlayers();
  for (auto& clock : game.clock) std::copy(std::begin(kChoiceClock), std::end(kChoiceClock), clock);
  OnUpdate(kHintRecordWindow | kHintBoard);
}

std::array<int, 3> CKVS2View::ShuffledOrder() {
  MsvcRand random;
  // Seeding from the clock varies the order from one question to the next; without a clock the
  // fixed seed 1 gives the same order each time.
  random.Seed(services_.clock ? services_.clock->NowMs() : 1);
  return ShuffleCandidates([&random] { return random.Next(); });
}

// Returns 1 when the answer replay was started or its result shown, 0 when the problem could not
// be set up, and -1 when the question was cancelled.
int CKVS2View::StartChoiceProblem(int problem) {
  if (!valid_problem(problem) || !services_.dialogs) return 0;
  // The view has one timer, and a replay still running on it would go on stepping the record that
  // is replaced below.
  if (current_timer_ == kTimerIdReplay) ControlTimer(kTimerReplayStop);
  if (!services_.nintei) {
    FailProblem();
    return 0;
  }
  const JochubanTable& table = services_.nintei->jochuban;
  const std::string& last_move = table[kJochubanLastMove][problem];
  const NinteiSquare square = LastMoveSquare(last_move);
  nintei_file_ = square.file;
  nintei_rank_ = square.rank;
  // All three candidates are read before the question is asked, so an unreadable answer stops the
  // problem early. Each load leaves its own record in the game object, which is why the problem
  // position is loaded only afterwards.
  for (int k = 0; k < 3; ++k) {
    if (!LoadCandidate(problem, k)) {
      FailProblem();
      return 0;
    }
  }
  Taikyoku& game = Game();
  // The answer replay bit is part of kMaskResignOff, kMaskSuspendOff and kMaskHintOff, so those
  // commands are off from here until the mode returns to browsing.
  SetMode(kModeGame | kFlagAnswerReplay | kFlagNintei);
  if (!LoadProblemRecord(kNinteiChoiceFolder, table[kJochubanPosition][problem])) {
    FailProblem();
    return 0;
  }
  SetUpChoicePosition();

  // Maps the place on screen to the candidate. With order {2, 0, 1} the first choice shows
  // candidate 2, and picking it gives picked 0 and k 2, a wrong answer; picking the second gives k
  // 0, the correct one.
  const std::array<int, 3> order = ShuffledOrder();
  std::array<std::string, 3> choices;
  for (int j = 0; j < 3; ++j) choices[j] = choice_texts_[order[j]];
  int x = 0, y = 0;
  if (services_.host) {
    const ViewRect screen = services_.host->ClientRectOnScreen();
    x = screen.left;
    y = screen.top;
  }
  if (design_) {
    x += design_->current.k[9];
    y += design_->current.k[12];
  }
  const std::string caption = kTextNinteiQuestionHead + last_move + kTextNinteiQuestionTail;
  const int picked = services_.dialogs->RunQuestion(choices, caption, x, y);
  if (picked < 0 || picked > 2) {
    ClearProblemBoard();
    SetMode(kModeBrowse);
    return -1;
  }
  const int k = order[picked];
  // Loading the position replaced the candidate records, so the chosen one is read again. Its
  // first move then gets the same notation the question showed.
  if (!LoadProblemRecord(kNinteiChoiceFolder, table[kJochubanAnswer + k][problem]) || !RewriteFirstMoveText()) {
    FailProblem();
    return 0;
  }
  SetProblemPlayers();
  DrawPlayerNames();
  game.kifu->DropResults();
  if (services_.record_window) {
    game.kifu->FillList(*services_.record_window);
    services_.record_window->SelectLine(game.current_ply);
  }
  // The result is normally shown later, from the timer, when the locals here are gone; the code
  // carries both the problem and the candidate to ShowChoiceResult.
  game.problem_code = ChoiceProblemCode(problem, k);
  // A nonzero return means no replay will lead to the result, so it is shown at once and the view
  // does not stay in the answer replay mode.
  if (ControlTimer(kTimerAnswerReplayStart) != 0) ShowChoiceResult();
  return 1;
}

void CKVS2View::ShowChoiceResult() {
  Taikyoku& game = Game();
  // Wherever the replay stopped, the board goes to the position right after the chosen first move,
  // the one the commentary is shown with.
  game.GoStart();
  game.GoForward();
  game.kifu->DropResults();
  if (services_.record_window) {
    game.kifu->FillList(*services_.record_window);
    services_.record_window->SelectLine(game.current_ply);
  }
  DrawBoardAndHands();
  ShowSideToMove();
  BlitAll();
  SetMode(kModeBrowse);

  const int problem = ProblemIndex(game.problem_code);
  const int k = ProblemCandidate(game.problem_code);
  if (valid_problem(problem) && k <= 2) {
    // Candidate 0 is the correct answer in the table; the shuffle only changes where it appears in
    // the question.
    game.nintei_result[kCourseChoice][problem] = k == 0 ? Taikyoku::kNinteiCorrect : Taikyoku::kNinteiWrong;
    if (services_.dialogs && services_.nintei)
      services_.dialogs->RunComment(services_.nintei->jochuban[kJochubanExplanation + k][problem],
                                    k == 0 ? kTextNinteiCorrect : kTextNinteiWrong, choice_texts_[k]);
  }
  ClearProblemBoard();
  // Comes after the board is cleared, so that the problem does not count as a changed record of
  // the user's.
  services_.doc->SetModifiedFlag(false);
  ShowCertificationGrid(kCourseChoice);
}

// ---- endgame problems ------------------------------------------------------------

void CKVS2View::StartEndgameProblem(int problem) {
  if (!valid_problem(problem)) return;
  if (current_timer_ == kTimerIdReplay) ControlTimer(kTimerReplayStop);
  if (!services_.nintei || !LoadProblemRecord(kNinteiEndgameFolder, services_.nintei->shuban[problem])) {
    show_exclamation(kTextNinteiUnreadable);
    return;
  }
  Taikyoku& game = Game();
  // Only the loaded position is wanted: play starts from it at ply 0, with an empty record.
  clear_record(game);
  if (IsReversed()) OnReverseBoard();
  SetProblemPlayers();
  for (auto& clock : game.clock) std::copy(std::begin(kEndgameClock), std::end(kEndgameClock), clock);
  // Must be set before play starts, since RecordEndgameResult finds the course and the problem
  // from this code alone.
  game.problem_code = EndgameProblemCode(problem);
  // The certification bit falls under kMaskHintOff, so hints are refused, while neither flag is in
  // kMaskResignOff or kMaskSuspendOff.
  SetMode(kModeGame | kFlagEndgameProblem | kFlagNintei);
  StartGameFromPosition(kEndgameBook, 0);
}

void CKVS2View::RecordEndgameResult(int result) {
  Taikyoku& game = Game();
  const int course = ProblemCourse(game.problem_code);
  const int problem = ProblemIndex(game.problem_code);
  if ((course != kCourseChoice && course != kCourseEndgame) || !valid_problem(problem)) return;
  // Only a result of 1 counts as correct; every other value is stored as wrong and replaces an
  // earlier correct mark.
  game.nintei_result[course][problem] = result == 1 ? Taikyoku::kNinteiCorrect : Taikyoku::kNinteiWrong;
  services_.doc->SetModifiedFlag(false);
  ShowCertificationGrid(course);
}
