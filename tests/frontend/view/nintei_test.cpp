// The strength certification on the board view, over small problem records
// written in a scratch install folder: the course choice and the grid, the
// choice problem with its shuffled candidates, the answer replay and the
// stored result, a cancelled question, problems that cannot be read, and the
// endgame problem played to its end against the scripted computer, and the
// answer replay waiting for each move read aloud.
#include <set>

#include "frontend/ui/texts.h"
#include "frontend/view/certification_rules.h"
#include "tests/frontend/data_file_fixture.h"
#include "tests/frontend/view/view_fixture.h"
#include "tests/frontend/wave_fixture.h"
#include "tests/model/kifu_fixture.h"
#include "model/records/record_files.h"

namespace {

constexpr int kProblem = 4;
constexpr int kEndgame = 2;

// The position of the choice problem: the opponent has just played ３六歩,
// so the right answer takes back on that square (同　歩).
Banmen choice_position() {
  Banmen position;
  for (const char* usi : {"7g7f", "3c3d", "2g2f", "3d3e", "2f2e", "3e3f"}) {
    EXPECT_TRUE(position.DoMove(UsiMove(position, usi), 1)) << usi;
  }
  return position;
}

// A record file starting at `start` with `moves` played on it.
void write_record(const std::string& path, const Banmen& start, std::initializer_list<const char*> moves) {
  Taikyoku record;
  record.banmen = start;
  for (const char* usi : moves) PlayUsi(*record.kifu, record.banmen, usi);
  record.current_ply = record.kifu->Count() - 1;
  record.current_node = record.kifu->Tail();
  int format = 0;
  ASSERT_EQ(SaveFile(record, path, 0, format), 1) << path;
}

// The choice problem kProblem and the endgame problem kEndgame below the
// install folder `home`, with the lists that name them.
void write_problems(const std::string& home, NinteiProblems& lists) {
  const std::string choice = home + "nintei/jochuban/";
  std::filesystem::create_directories(choice);
  std::filesystem::create_directories(home + "nintei/shuban/");
  const Banmen position = choice_position();
  write_record(choice + "p.kif", position, {});
  write_record(choice + "a.kif", position, {"3g3f", "4a3b"});
  write_record(choice + "b.kif", position, {"2e2d", "2c2d"});
  write_record(choice + "c.kif", position, {"6i7h", "3f3g+"});
  const char* cells[] = {"p.kif", "a.kif", "b.kif", "c.kif", "３六歩", "取り返すのが本筋です。", "歩を損します。",
                         "と金を作られます。"};
  for (int row = 0; row < kJochubanRows; ++row) lists.jochuban[row][kProblem] = cells[row];
  write_record(home + "nintei/shuban/e.kif", SfenPosition("4k4/9/4G4/9/9/9/9/9/4K4 b G 1"), {});
  lists.shuban[kEndgame] = "e.kif";
}

constexpr const char* kRight = "▲同　歩";

// Answers the question with the candidate whose text is `text`; notes where it stood.
void pick_text(FakeGameDialogs& dialogs, const std::string& text, std::set<int>* positions = nullptr) {
  dialogs.question_pick = [text, positions](const std::array<std::string, 3>& choices) {
    for (int j = 0; j < 3; ++j) {
      if (choices[j] != text) continue;
      if (positions) positions->insert(j);
      return j;
    }
    ADD_FAILURE() << "no choice " << text;
    return -1;
  };
}

class ViewNintei : public ::testing::Test {
 protected:
  void SetUp() override {
    write_problems(install.Folder(), bench.nintei);
    game.user_name = "利用者";
  }

  ScratchInstallFolder install;
  ScriptedEngine engine;
  ViewBench bench{engine, install.Folder()};
  Taikyoku& game = bench.game;
  CKVS2View& view() { return *bench.view; }
  std::set<int> picked_positions;
};

}  // namespace

TEST_F(ViewNintei, CourseChoiceShowsTheGridAndKeepsAResetOfItsResults) {
  game.nintei_result[1][0] = Taikyoku::kNinteiCorrect;
  game.nintei_result[1][1] = Taikyoku::kNinteiWrong;
  bench.dialogs.course_answers = {1};
  bench.dialogs.grid_edit = [](int32_t (&results)[81]) {
    for (int32_t& r : results) r = 0;  // the dialog's reset, then 終了
  };
  EXPECT_TRUE(view().OnCommand(kCmdCertification));
  EXPECT_EQ(bench.dialogs.offered_courses, std::vector<int>{0});
  EXPECT_EQ(view().LastChosenCourse(), 1);
  ASSERT_EQ(bench.dialogs.grids.size(), 1u);
  const auto& grid = bench.dialogs.grids[0];
  EXPECT_EQ(grid.picture, install.Folder() + "bitmaps/nintei1.bmp");
  EXPECT_EQ(grid.labels[0], "#1\n\n");
  EXPECT_EQ(grid.labels[80], "#81\n\n");
  EXPECT_EQ(grid.results_line, "2 問中 1 問正解　推定棋力：判定不能");
  EXPECT_EQ(game.nintei_result[1][0], 0) << "the reset stays although the dialog was ended";
  EXPECT_EQ(game.nintei_result[1][1], 0);

  // The start menu's choice offers the course chosen last; a cancel does nothing.
  bench.dialogs.grid_edit = nullptr;
  view().OnStartMenuChoice(9);
  EXPECT_EQ(bench.dialogs.offered_courses, (std::vector<int>{0, 1}));
  EXPECT_EQ(bench.dialogs.grids.size(), 1u);
}

TEST_F(ViewNintei, EachCandidateWhereverItStandsStoresItsResult) {
  const struct {
    const char* text;
    int result;
    const char* evaluation;
    const char* commentary;
  } cases[] = {
      {kRight, Taikyoku::kNinteiCorrect, "正解！", "取り返すのが本筋です。"},
      {"▲２四歩", Taikyoku::kNinteiWrong, "不正解", "歩を損します。"},
      {"▲７八金", Taikyoku::kNinteiWrong, "不正解", "と金を作られます。"},
  };
  // Every candidate is tried at several millisecond counts, which seed the shuffle.
  for (int round = 0; round < 4; ++round) {
    for (const auto& c : cases) {
      game.nintei_result[0][kProblem] = 0;
      bench.dialogs.grid_answers = {kProblem, -1};
      bench.dialogs.grids.clear();
      pick_text(bench.dialogs, c.text, &picked_positions);
      view().ShowCertificationGrid(kCourseChoice);
      EXPECT_EQ(game.mode, kModeGame | kFlagAnswerReplay | kFlagNintei);
      EXPECT_EQ(bench.timer.CurrentId(), kTimerIdAnswerReplay);
      EXPECT_EQ(game.current_ply, 0);
      EXPECT_EQ(game.kifu->At(1)->text, c.text);
      EXPECT_EQ(game.name[0], "利用者");
      EXPECT_EQ(game.name[1], "Korvane２");
      bench.Pass(1000);
      EXPECT_EQ(game.current_ply, 1) << "one ply a second";
      bench.Pass(2000);
      // The replay reached the end: the result, the commentary, the grid again.
      EXPECT_EQ(bench.timer.CurrentId(), 0);
      EXPECT_EQ(game.nintei_result[0][kProblem], c.result) << c.text;
      ASSERT_FALSE(bench.dialogs.comments.empty());
      EXPECT_EQ(bench.dialogs.comments.back().choice, c.text);
      EXPECT_EQ(bench.dialogs.comments.back().evaluation, c.evaluation);
      EXPECT_EQ(bench.dialogs.comments.back().commentary, c.commentary);
      EXPECT_EQ(bench.dialogs.grids.size(), 2u);
      EXPECT_EQ(game.mode, kModeBrowse);
      EXPECT_EQ(game.kifu->Count(), 1);
      EXPECT_EQ(game.banmen, Banmen()) << "the board goes back to the even game";
      EXPECT_TRUE(game.name[0].empty());
      EXPECT_FALSE(bench.doc->IsModified());
      bench.Pass(37);  // another millisecond count for the next shuffle
    }
  }
  EXPECT_GT(picked_positions.size(), 1u) << "the candidates change places";
  const auto& question = bench.dialogs.questions.front();
  EXPECT_EQ(question.caption, "図は、△３六歩まで\n");
  EXPECT_EQ(question.x, 100);  // the view's corner on the screen (no design: no offset)
  EXPECT_EQ(question.y, 100);
  const std::set<std::string> shown(question.choices.begin(), question.choices.end());
  EXPECT_EQ(shown, (std::set<std::string>{kRight, "▲２四歩", "▲７八金"}));
}

TEST_F(ViewNintei, ACancelledQuestionGoesBackToTheGrid) {
  bench.dialogs.grid_answers = {kProblem, -1};
  bench.dialogs.question_answers = {-1};
  view().ShowCertificationGrid(kCourseChoice);
  EXPECT_EQ(bench.dialogs.questions.size(), 1u);
  EXPECT_EQ(bench.dialogs.grids.size(), 2u) << "the grid comes back after the cancel";
  EXPECT_EQ(game.mode, kModeBrowse) << "never left in a mode that takes no input";
  EXPECT_EQ(game.nintei_result[0][kProblem], 0);
  EXPECT_EQ(bench.timer.CurrentId(), 0);
}

TEST_F(ViewNintei, AProblemThatCannotBeReadKeepsTheOptions) {
  game.max_level = 6;
  game.replay_interval = 900;
  game.sound[Taikyoku::kSoundOn] = 0;
  game.nintei_result[1][3] = Taikyoku::kNinteiCorrect;
  std::filesystem::remove(install.Folder() + "nintei/jochuban/c.kif");
  const std::string garbled = install.Folder() + "nintei/jochuban/b.kif";
  std::ofstream(garbled) << "not a record\n";
  for (int problem : {kProblem, kProblem + 1}) {  // a damaged candidate; a problem with no files at all
    const size_t boxes = bench.BoxTexts().size();
    EXPECT_EQ(view().StartChoiceProblem(problem), 0);
    ASSERT_EQ(bench.BoxTexts().size(), boxes + 1);
    EXPECT_EQ(bench.BoxTexts().back(), kTextNinteiUnreadable);
    EXPECT_EQ(game.max_level, 6);
    EXPECT_EQ(game.replay_interval, 900);
    EXPECT_EQ(game.sound[Taikyoku::kSoundOn], 0);
    EXPECT_EQ(game.nintei_result[1][3], Taikyoku::kNinteiCorrect);
    EXPECT_EQ(game.mode, kModeBrowse);
    EXPECT_EQ(game.kifu->Count(), 1);
    EXPECT_EQ(game.banmen, Banmen());
  }
  EXPECT_TRUE(bench.dialogs.questions.empty());
  // An endgame problem without its record says the same and starts nothing.
  const size_t boxes = bench.BoxTexts().size();
  view().StartEndgameProblem(kEndgame + 1);
  ASSERT_EQ(bench.BoxTexts().size(), boxes + 1);
  EXPECT_EQ(bench.BoxTexts().back(), kTextNinteiUnreadable);
  EXPECT_EQ(game.mode, kModeBrowse);
}

TEST_F(ViewNintei, AnEndgameProblemIsPlayedAndItsResultRouted) {
  bench.dialogs.grid_answers = {-1};
  view().StartEndgameProblem(kEndgame);
  EXPECT_EQ(game.mode, kModeGame | kFlagEndgameProblem | kFlagNintei);
  EXPECT_EQ(game.problem_code, kEndgame * 8 + 1);
  EXPECT_EQ(game.level[1], 5);
  EXPECT_EQ(game.player_type[1], Taikyoku::kComputer);
  EXPECT_EQ(game.undo_allowed, 0);
  EXPECT_EQ(game.clock[0][kClockMain], 300);
  EXPECT_EQ(game.clock[1][kClockByoyomi], 30);
  EXPECT_EQ(game.clock[0][kClockState], 2);
  EXPECT_EQ(game.kifu->Count(), 1);
  bench.Settle();
  EXPECT_EQ(bench.timer.CurrentId(), kTimerIdClock) << "the user's clock runs";
  bench.Pass(2000);
  EXPECT_EQ(game.clock[0][kClockCounter], 298);
  EXPECT_EQ(bench.UserMove("G*5b"), 1);
  bench.Settle();  // the scripted computer has nothing to play: it resigns
  EXPECT_EQ(game.nintei_result[1][kEndgame], Taikyoku::kNinteiCorrect);
  ASSERT_EQ(bench.dialogs.grids.size(), 1u) << "the grid of the endgame course again";
  EXPECT_EQ(bench.dialogs.grids[0].picture, install.Folder() + "bitmaps/nintei1.bmp");
  EXPECT_EQ(game.mode, kFlagEndgameProblem);

  // Lost and drawn games count as wrong.
  for (int result : {2, 3}) {
    game.nintei_result[1][kEndgame] = 0;
    game.problem_code = EndgameProblemCode(kEndgame);
    bench.doc->SetModifiedFlag(true);
    view().RecordEndgameResult(result);
    EXPECT_EQ(game.nintei_result[1][kEndgame], Taikyoku::kNinteiWrong) << result;
    EXPECT_FALSE(bench.doc->IsModified());
  }
  // The user resigns: wrong.
  game.nintei_result[1][kEndgame] = 0;
  view().StartEndgameProblem(kEndgame);
  bench.Settle();
  view().OnResign();
  bench.Settle();
  EXPECT_EQ(game.nintei_result[1][kEndgame], Taikyoku::kNinteiWrong);
}

TEST_F(ViewNintei, ARunningReplayGivesWayToTheProblem) {
  for (int course : {kCourseChoice, kCourseEndgame}) {
    // Browsing a two-move record with the replay running.
    view().SetMode(kModeBrowse);
    game.kifu->Clear();
    game.banmen = Banmen();
    for (const char* usi : {"7g7f", "3c3d"}) PlayUsi(*game.kifu, game.banmen, usi);
    game.current_ply = 2;
    game.current_node = game.kifu->Tail();
    game.GoStart();
    ASSERT_EQ(view().ControlTimer(kTimerReplayForward), 0);
    bench.dialogs.grid_answers = {course == kCourseChoice ? kProblem : kEndgame};
    bench.dialogs.question_answers = {0};
    view().ShowCertificationGrid(course);
    if (course == kCourseChoice) {
      EXPECT_EQ(bench.timer.CurrentId(), kTimerIdAnswerReplay);
      view().ControlTimer(kTimerAnswerReplayStop);
    } else {
      bench.Settle();
      EXPECT_EQ(bench.timer.CurrentId(), kTimerIdClock) << "the problem's clock runs";
      view().ControlTimer(kTimerClockPause);
    }
  }
}

// With the moves read aloud, the answer replay waits for each reading on its
// own timer's next tick.
TEST(ViewNinteiVoice, TheAnswerReplayWaitsForEachReading) {
  WaveFixture waves;
  FakeAudioOutput device;
  ScriptedEngine engine;
  ViewBench bench(engine, waves.Home(), &device);
  write_problems(waves.Home(), bench.nintei);
  const int32_t switches[Taikyoku::kSoundSwitches] = {1, 0, 0, 1, 0, 0, 0};  // read in replay
  std::copy(std::begin(switches), std::end(switches), bench.game.sound);
  bench.dialogs.grid_answers = {kProblem, -1};
  pick_text(bench.dialogs, kRight);
  bench.view->ShowCertificationGrid(kCourseChoice);
  bench.Pass(1000);
  EXPECT_EQ(bench.game.current_ply, 1);
  EXPECT_TRUE(bench.wave->IsBusy());
  bench.Pass(3000);
  EXPECT_EQ(bench.game.current_ply, 1) << "the next ply waits for the reading";
  EXPECT_EQ(bench.timer.CurrentId(), kTimerIdAnswerReplay);
  ASSERT_TRUE(device.FinishBuffer());
  bench.Pass(1000);
  EXPECT_EQ(bench.game.current_ply, 2);
  ASSERT_TRUE(device.FinishBuffer());
  bench.Pass(1000);
  EXPECT_EQ(bench.game.nintei_result[0][kProblem], Taikyoku::kNinteiCorrect);
  EXPECT_EQ(bench.dialogs.grids.size(), 2u);
  EXPECT_EQ(bench.timer.CurrentId(), 0);
}
