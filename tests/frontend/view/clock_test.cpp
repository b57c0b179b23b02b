// The view's one timer and the game clocks, run on the fake clock: the timer
// codes and the one-timer rule in every path (replay, resume, the voice
// wait), the endgame set-up counting down into byoyomi and to the time-out,
// the computer's clock that holds one second before its end, pause and
// resume, the question box's time limit, and a time-out that meets a move
// being applied.
#include "tests/frontend/view/view_fixture.h"
#include "tests/frontend/wave_fixture.h"

namespace {

void endgame_clocks(Taikyoku& game) {
  for (auto& c : game.clock) {
    const int setup[7] = {300, 30, 0, 0, 2, 300, 0};
    std::copy(std::begin(setup), std::end(setup), c);
  }
}

class ViewClock : public ViewBenchTest {};

}  // namespace

TEST_F(ViewClock, TimerCodesKeepOneTimerAtATime) {
  const struct {
    int code, result, running;
  } steps[] = {
      {kTimerClockPause, -1, 0},
      {kTimerClockStart, 0, kTimerIdClock},
      {kTimerClockStart, -1, kTimerIdClock},
      {kTimerReplayForward, -1, kTimerIdClock},  // no replay during a game
      {kTimerReplayStop, -1, kTimerIdClock},
      {kTimerClockPause, 0, 0},
      {kTimerReplayBackward, 0, kTimerIdReplay},
      {kTimerClockResume, -1, kTimerIdReplay},   // no clock while a replay runs
      {kTimerVoiceWaitStart, -1, kTimerIdReplay},
      {kTimerReplayStop, 0, 0},
      {kTimerAnswerReplayStart, 0, kTimerIdAnswerReplay},
      {kTimerAnswerReplayStop, 0, 0},
      {kTimerKind3Start, 0, kTimerIdKind3},
      {kTimerKind5Stop, -1, kTimerIdKind3},
      {kTimerKind3Stop, 0, 0},
      {kTimerKind5Start, 0, kTimerIdKind5},
      {kTimerKind5Stop, 0, 0},
      {99, -1, 0},
  };
  for (const auto& s : steps) {
    EXPECT_EQ(view().ControlTimer(s.code), s.result) << s.code;
    EXPECT_EQ(bench.timer.CurrentId(), s.running) << s.code;
  }
}

TEST_F(ViewClock, ANormalGameCountsUpWithoutLimit) {
  bench.SetUpGame(0);
  view().OnNextTurn();
  bench.Pass(3600 * 1000);
  EXPECT_EQ(game.clock[0][kClockThisMove], 3600);
  EXPECT_EQ(game.clock[0][kClockCounter], 3600);
  EXPECT_EQ(game.clock[0][kClockState], 0);
  EXPECT_EQ(game.mode, kModeGame);
}

TEST_F(ViewClock, LateTicksLoseNoSeconds) {
  bench.SetUpGame(0);
  view().OnNextTurn();
  bench.clock.Advance(2700);
  bench.timer.FireDue();  // one late tick counts one second and keeps the reference
  EXPECT_EQ(game.clock[0][kClockThisMove], 1);
  bench.Pass(300);
  EXPECT_EQ(game.clock[0][kClockThisMove], 3);
}

TEST_F(ViewClock, TheEndgameSetUpRunsIntoByoyomiThenOutOfTime) {
  engine.Script({UsiBoardMove("3c3d")});
  bench.SetUpGame(0);
  endgame_clocks(game);
  view().OnNextTurn();
  bench.Pass(299 * 1000);
  EXPECT_EQ(game.clock[0][kClockState], 2);
  EXPECT_EQ(game.clock[0][kClockCounter], 1);
  bench.Pass(1000);
  EXPECT_EQ(game.clock[0][kClockState], 3) << "main time used up: byoyomi";
  EXPECT_EQ(game.clock[0][kClockCounter], 0);
  bench.Pass(20 * 1000);
  EXPECT_EQ(game.clock[0][kClockCounter], 20);
  // A move in byoyomi: the next turn starts the 30 seconds again.
  EXPECT_EQ(bench.UserMove("7g7f"), 1);
  bench.Settle();
  EXPECT_EQ(game.kifu->Count(), 3);
  EXPECT_EQ(game.clock[0][kClockCounter], 0);
  EXPECT_EQ(game.clock[0][kClockState], 3);
  bench.Pass(29 * 1000);
  EXPECT_EQ(game.mode, kModeGame);
  bench.Pass(1000);
  EXPECT_EQ(game.mode & kModeMask, kModeBrowse);
  EXPECT_EQ(game.kifu->Tail()->move.kind, kSashiteJikangire);
  EXPECT_EQ(game.kifu->Tail()->seconds, 30);
  EXPECT_EQ(bench.BoxTexts().back(), "時間切れです。コンピュータの勝ちです。");
  EXPECT_EQ(bench.timer.CurrentId(), 0);
}

TEST_F(ViewClock, TheComputersByoyomiHoldsAt29Seconds) {
  bench.SetUpGame(1);
  endgame_clocks(game);
  game.clock[0][kClockState] = 3;
  game.clock[0][kClockCounter] = 0;
  view().OnNextTurn();
  bench.Pass(120 * 1000, false);  // the computer's answer is kept waiting
  EXPECT_EQ(game.clock[0][kClockThisMove], 29);
  EXPECT_EQ(game.clock[0][kClockCounter], 29);
  EXPECT_EQ(game.mode & kModeMask, kModeGame);
  bench.Settle();
  EXPECT_EQ(game.kifu->Tail()->move.kind, kSashiteToryo) << "the scripted engine resigns when its script is empty";
}

TEST_F(ViewClock, PausedTimeIsNotCounted) {
  bench.SetUpGame(0);
  view().OnNextTurn();
  bench.Pass(5000);
  view().OnSuspend();
  bench.clock.Advance(100 * 1000);
  bench.timer.FireDue();
  view().OnResume();
  bench.Pass(3000);
  EXPECT_EQ(game.clock[0][kClockThisMove], 8);
  // Half a second before the pause carries on after it.
  bench.Pass(500);
  view().OnSuspend();
  bench.clock.Advance(60 * 1000);
  view().OnResume();
  bench.Pass(500);
  EXPECT_EQ(game.clock[0][kClockThisMove], 9);
}

TEST_F(ViewClock, ResumeDuringAReplayEndsTheReplayAndRunsTheClock) {
  engine.Script({UsiBoardMove("3c3d")});
  bench.SetUpGame(0);
  view().OnNextTurn();
  bench.UserMove("7g7f");
  bench.Settle();
  view().OnSuspend();
  game.GoStart();
  ASSERT_EQ(view().ControlTimer(kTimerReplayForward), 0);
  bench.Pass(60);  // one step
  EXPECT_EQ(game.current_ply, 1);
  view().OnResume();
  EXPECT_EQ(bench.timer.CurrentId(), kTimerIdClock);
  EXPECT_EQ(game.current_ply, 2);
  bench.Pass(2000);
  EXPECT_EQ(game.clock[0][kClockThisMove], 2);
}

TEST_F(ViewClock, TheReplayStepsAtTheIntervalAndStopsAtTheEnd) {
  engine.Script({UsiBoardMove("3c3d"), UsiBoardMove("8c8d")});
  bench.SetUpGame(0);
  view().OnNextTurn();
  bench.UserMove("7g7f");
  bench.Settle();
  bench.UserMove("2g2f");
  bench.Settle();
  view().OnSuspend();
  game.GoStart();
  game.replay_interval = 500;
  ASSERT_EQ(view().ControlTimer(kTimerReplayForward), 0);
  bench.Pass(50);
  EXPECT_EQ(game.current_ply, 1);
  bench.Pass(450);
  EXPECT_EQ(game.current_ply, 1);
  bench.Pass(50);
  EXPECT_EQ(game.current_ply, 2);
  bench.Pass(2000);
  EXPECT_EQ(game.current_ply, 4);
  EXPECT_EQ(bench.timer.CurrentId(), 0) << "the replay ends at the last move";
  EXPECT_EQ(bench.record_window.selected, 4);
}

TEST_F(ViewClock, TheQuestionBoxTimeLimitClosesIt) {
  bench.SetUpGame(0);
  view().OnNextTurn();
  bench.notices.while_open = [&] { bench.Pass(4000); };
  EXPECT_EQ(view().AskQuestion("t", "q", "a\nb", 3000, -1, -1), -1);
  EXPECT_EQ(bench.notices.closed, 1);
  bench.notices.while_open = [&] { bench.Pass(1000); };
  bench.notices.answers = {0};
  EXPECT_EQ(view().AskQuestion("t", "q", "a\nb", 3000, -1, -1), 0);
  EXPECT_EQ(bench.notices.closed, 1);
  // A second box while one is open is refused.
  bench.notices.while_open = [&] { EXPECT_EQ(view().ShowMessage("t", "q", "OK"), -1); };
  view().ShowMessage("t", "q", "OK");
}

// The time-out and the user's drop at once: the drop holds the busy flag
// (the promotion question is open) when the last second runs out.
TEST_F(ViewClock, ATimeOutWhileAMoveIsAppliedNeverPlaysTwoMovesForOneTurn) {
  for (bool dropped : {true, false}) {
    ScriptedEngine e;
    ViewBench b(e);
    e.Script({UsiBoardMove("3c3d")});
    b.SetUpGame(0);
    endgame_clocks(b.game);
    b.game.clock[0][kClockState] = 3;
    b.game.clock[0][kClockCounter] = 0;
    b.view->OnNextTurn();
    b.Pass(29 * 1000);
    ASSERT_TRUE(b.view->TakeBusy());  // the user's drop begins
    b.Pass(1000);                     // the byoyomi ends meanwhile
    EXPECT_EQ(b.game.mode, kModeGame) << "the time-out waits for the move";
    EXPECT_EQ(b.game.clock[0][kClockCounter], 29);
    EXPECT_EQ(b.timer.CurrentId(), kTimerIdClock) << "and is tried again at the next tick";
    if (dropped) {
      EXPECT_EQ(b.view->ApplyMove(UsiMove(b.game.banmen, "7g7f"), 0, 0), 1);
      b.view->ReleaseBusy();
      b.Settle();
      b.Pass(5000);
      EXPECT_EQ(b.game.kifu->Count(), 3) << "the user's move and the computer's answer";
      EXPECT_EQ(b.game.mode, kModeGame);
      EXPECT_EQ(b.game.clock[0][kClockCounter], 5);
    } else {
      b.view->ReleaseBusy();  // the drop was cancelled
      b.Pass(1000);
      EXPECT_EQ(b.game.kifu->Count(), 2);
      EXPECT_EQ(b.game.kifu->Tail()->move.kind, kSashiteJikangire);
      // A drop that comes after the time-out plays nothing.
      EXPECT_EQ(b.UserMove("7g7f"), 0);
      EXPECT_EQ(b.game.kifu->Count(), 2);
    }
  }
}

// The computer's answer arrives while a time-out holds the busy flag: it is
// dropped and the computer is not asked again.
TEST_F(ViewClock, AComputerAnswerThatMeetsABusyViewIsDropped) {
  engine.Script({UsiBoardMove("3c3d")});
  bench.SetUpGame(1);
  view().OnNextTurn();
  bench.WaitForPost();
  ASSERT_TRUE(view().TakeBusy());
  bench.poster.DeliverAll();
  view().ReleaseBusy();
  EXPECT_EQ(game.kifu->Count(), 1);
  EXPECT_EQ(engine.Requests().size(), 1u);
}

// Reading the moves aloud in a replay: the replay waits for each reading on
// its own timer's next tick and never starts another timer.
TEST_F(ViewClock, AReplayThatReadsAloudWaitsOnItsOwnTimer) {
  WaveFixture waves;
  FakeAudioOutput device;
  ScriptedEngine e;
  ViewBench b(e, waves.Home(), &device);
  std::fill(std::begin(b.game.sound), std::end(b.game.sound), 0);  // a silent game
  e.Script({UsiBoardMove("3c3d")});
  b.SetUpGame(0);
  b.view->OnNextTurn();
  b.UserMove("7g7f");
  b.Settle();
  b.view->OnSuspend();
  const int32_t switches[Taikyoku::kSoundSwitches] = {1, 0, 0, 1, 0, 0, 0};  // read in replay
  std::copy(std::begin(switches), std::end(switches), b.game.sound);
  b.game.GoStart();
  ASSERT_EQ(b.view->ControlTimer(kTimerReplayForward), 0);
  b.Pass(50);
  EXPECT_EQ(b.game.current_ply, 1);
  EXPECT_TRUE(b.wave->IsBusy());
  b.Pass(2000);
  EXPECT_EQ(b.game.current_ply, 1) << "the next step waits for the reading";
  EXPECT_EQ(b.timer.CurrentId(), kTimerIdReplay);
  ASSERT_TRUE(device.FinishBuffer());
  b.Pass(100);
  EXPECT_EQ(b.game.current_ply, 2);
  ASSERT_TRUE(device.FinishBuffer());
  b.Pass(1000);
  EXPECT_EQ(b.timer.CurrentId(), 0);
  EXPECT_EQ(device.Played().size(), 2u);
}
