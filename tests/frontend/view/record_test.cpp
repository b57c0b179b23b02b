// Record navigation on the board view: the step codes, the seven commands
// with the replay on the fake clock, the record window's selection in each
// mode, and showing or hiding the record window.
#include "tests/frontend/view/view_fixture.h"
#include "tests/model/kifu_fixture.h"

namespace {

class ViewRecord : public ViewBenchTest {
 protected:
  // A four-move record with the current ply at `ply`, browsing.
  void SetUp() override {
    for (const char* usi : {"7g7f", "3c3d", "2g2f", "8c8d"}) PlayUsi(*game.kifu, game.banmen, usi);
    game.current_ply = 4;
    game.current_node = game.kifu->Tail();
    GoTo(2);
    game.kifu->FillList(bench.record_window);
  }
  void GoTo(int ply) {
    while (game.current_ply > ply) game.GoBack();
    while (game.current_ply < ply) game.GoForward();
  }
};

}  // namespace

TEST_F(ViewRecord, StepCodesMoveThePlyOrSayNothingChanged) {
  const struct {
    int from, code, result, to;
  } cases[] = {
      {2, 1, 0, 3},  {2, 3, 0, 4},  {2, -1, 0, 1}, {2, -3, 0, 0},
      {4, 1, -1, 4}, {4, 3, -1, 4}, {0, -1, -1, 0}, {0, -3, -1, 0},
      {2, 0, -1, 2}, {2, 2, -1, 2}, {2, -2, -1, 2}, {2, 4, -1, 2},
  };
  for (const auto& c : cases) {
    GoTo(c.from);
    bench.record_window.selected = -1;
    EXPECT_EQ(view().StepRecord(c.code), c.result) << c.from << " " << c.code;
    EXPECT_EQ(game.current_ply, c.to) << c.from << " " << c.code;
    EXPECT_EQ(bench.record_window.selected, c.result == 0 ? c.to : -1);
    EXPECT_EQ(game.banmen, FreshReplay(Banmen(), *game.kifu, c.to));
  }
  EXPECT_EQ(game.kifu->Count(), 5) << "browsing never changes the record";
}

TEST_F(ViewRecord, CommandsStepAndReplayOnlyOutsideAGame) {
  const struct {
    int command, to;
  } steps[] = {{kCmdRecordFirst, 0}, {kCmdRecordNext, 1}, {kCmdRecordLast, 4}, {kCmdRecordPrev, 3}};
  for (const auto& s : steps) {
    EXPECT_TRUE(view().OnCommand(s.command));
    EXPECT_EQ(game.current_ply, s.to) << s.command;
  }
  // During a game (and while a mate search thinks) nothing moves and no replay starts.
  for (int mode : {kModeGame, kModeTsume | kFlagThinking, kModeGame | kFlagAnswerReplay | kFlagNintei}) {
    game.mode = mode;
    for (int command : {kCmdRecordFirst, kCmdRecordPrev, kCmdRecordNext, kCmdRecordLast, kCmdReplayBackward,
                        kCmdReplayForward}) {
      view().OnCommand(command);
      EXPECT_EQ(game.current_ply, 3) << mode << " " << command;
      EXPECT_EQ(bench.timer.CurrentId(), 0);
    }
  }
  game.mode = kModeBrowse;
  // 巻き戻し steps back at the replay interval and stops at the start.
  game.replay_interval = 200;
  view().OnCommand(kCmdReplayBackward);
  bench.Pass(50);
  EXPECT_EQ(game.current_ply, 2);
  bench.Pass(150);
  EXPECT_EQ(game.current_ply, 2);
  bench.Pass(50);
  EXPECT_EQ(game.current_ply, 1);
  bench.Pass(1000);
  EXPECT_EQ(game.current_ply, 0);
  EXPECT_EQ(bench.timer.CurrentId(), 0) << "the replay stops by itself at the start";
  // 早送り, then 停止.
  view().OnCommand(kCmdReplayForward);
  bench.Pass(250);
  EXPECT_EQ(game.current_ply, 2);
  view().OnCommand(kCmdReplayStop);
  EXPECT_EQ(bench.timer.CurrentId(), 0);
  bench.Pass(1000);
  EXPECT_EQ(game.current_ply, 2);
  // The record of a single node has nothing to replay.
  game.kifu->Clear();
  game.current_ply = 0;
  game.current_node = game.kifu->Head();
  game.banmen = Banmen();
  view().OnCommand(kCmdReplayForward);
  EXPECT_EQ(bench.timer.CurrentId(), 0);
}

TEST_F(ViewRecord, TheRecordWindowsChoiceMovesOnlyWhileBrowsing) {
  const struct {
    int mode;
    bool moves;
  } modes[] = {
      {kModeBrowse, true},
      {kModeEdit, true},
      {kModeTsume, true},
      {kModeBrowse | kFlagSuspended, true},
      {kModeTsume | kFlagThinking, false},
      {kModeGame, false},
      {kModeGame | kFlagAnswerReplay | kFlagNintei, false},
  };
  for (const auto& m : modes) {
    game.mode = m.mode;
    GoTo(2);
    bench.record_window.Click(4);
    EXPECT_EQ(game.current_ply, m.moves ? 4 : 2) << m.mode;
    EXPECT_EQ(bench.record_window.selected, game.current_ply) << "the list shows the board's ply";
    bench.record_window.Click(0);
    EXPECT_EQ(game.current_ply, m.moves ? 0 : 2) << m.mode;
    EXPECT_EQ(game.banmen, FreshReplay(Banmen(), *game.kifu, game.current_ply));
  }
  // A status is handed back unchanged and moves nothing.
  game.mode = kModeBrowse;
  EXPECT_EQ(RecordListCallback(bench.view.get(), 5, 4), 5);
  EXPECT_EQ(game.current_ply, 2);
  // A line beyond the record stops at its end.
  bench.record_window.Click(9);
  EXPECT_EQ(game.current_ply, 4);
  EXPECT_EQ(bench.record_window.selected, 4);
}

TEST_F(ViewRecord, TheRecordWindowCommandShowsAndHides) {
  EXPECT_TRUE(view().OnCommand(kCmdRecordWindow));
  EXPECT_TRUE(bench.record_window.visible);
  EXPECT_TRUE(view().OnCommand(kCmdRecordWindow));
  EXPECT_FALSE(bench.record_window.visible);
}
