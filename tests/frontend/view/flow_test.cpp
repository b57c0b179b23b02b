// The board view's game flow: the turn cycle (who moves, what the computer
// is asked, pondering), the outcomes of move application (mate, pawn-drop
// mate, king capture, repetition, perpetual check, the check announcement),
// the computer's answers (a refused move, a withdrawn answer, a hint), undo
// arithmetic, suspend and resume.
#include "tests/frontend/view/view_fixture.h"

#include "frontend/ui/texts.h"
#include "tests/frontend/wave_fixture.h"

namespace {

// The fixture supplies one engine and one bench for the single-case tests. Tests that walk a table
// build their own ScriptedEngine and ViewBench inside the loop, so the script, requests, boxes and
// clocks of one case can't leak into the next.
class ViewFlow : public ViewBenchTest {};

}  // namespace

// The same script is loaded whichever side the user has. With the user on side 0 nothing may
// consume it, which is why the request list must stay empty there. With the user on side 1 the
// thinking state is checked before Settle delivers the answer and again after it.
TEST_F(ViewFlow, TurnCycleAsksTheComputerOnItsTurnAndPondersOnTheUsersOnlyWhenAllowed) {
  const struct {
    int human;          // the user's side; the even game starts with side 0
    bool ponder;        // the option
    uint32_t predicted; // the prediction that comes with the computer's move
    int ponders;        // ponders asked of the engine
  } cases[] = {
      {0, false, 0, 0},
      {1, false, 0x3334, 0},
      {1, true, 0x3334, 1},
      {1, true, 0, 0},  // no prediction: nothing to ponder on
  };
  for (const auto& c : cases) {
    ScriptedEngine e;
    ViewBench b(e);
    b.game.ponder = c.ponder;
    e.predicted = c.predicted;
    e.Script({UsiBoardMove("7g7f")});
    b.SetUpGame(c.human);
    b.view->OnNextTurn();
    if (c.human == 0) {
      EXPECT_FALSE(b.game.mode & kFlagThinking);
      EXPECT_EQ(b.host.panes[3], "");
      EXPECT_TRUE(e.Requests().empty());
    } else {
      EXPECT_TRUE(b.game.mode & kFlagThinking);
      EXPECT_EQ(b.host.panes[3], "思考中...");
      b.Settle();
      ASSERT_EQ(e.Requests().size(), 1u);
      const CompRequest r = e.Requests()[0];
      EXPECT_EQ(r.level, 0);
      EXPECT_EQ(r.byou, 20) << "level 0 thinks 0.2 s a move without a time limit";
      EXPECT_EQ(r.mochi, 0);
      EXPECT_EQ(b.game.kifu->Count(), 2);
      EXPECT_EQ(b.game.kifu->Tail()->senkei, 3);
      EXPECT_FALSE(b.game.mode & kFlagThinking);
      EXPECT_EQ(b.host.panes[3], "");
      // The ponder may be counted only after Settle has returned, so the count is polled. The
      // deadline of 10 s turns a ponder that never comes into a failed check instead of a hung
      // test.
      const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
      while (e.Ponders() < c.ponders && std::chrono::steady_clock::now() < until) std::this_thread::yield();
      EXPECT_EQ(e.Ponders(), c.ponders) << c.ponder << " " << c.predicted;
    }
    EXPECT_EQ(b.timer.CurrentId(), kTimerIdClock) << "the clock of the side to move runs";
  }
}

// The request's times are in hundredths of a second. With a running main time, a counter of 250 s
// gives mochi 25000, and 30 s of byoyomi gives byou 30 * 100 - 80 = 2920. Without a time limit the
// level alone sets byou, and level 9 is lowered to 6; under a clock, level 9 is passed on as it
// is.
TEST_F(ViewFlow, TheComputersTimeArgumentsFollowItsClockAndLevel) {
  const struct {
    int level, state, counter, byoyomi, extra_set;
    int mochi, byou, extra, level_passed;
  } cases[] = {
      {3, 0, 0, 0, 0, 0, 1000, 0, 3},
      {9, 0, 0, 0, 0, 0, 6000, 0, 6},  // beyond the table: level 6
      {2, 2, 250, 30, 0, 25000, 2920, 0, 2},
      {9, 3, 7, 30, 2, 0, 2920, 2, 9},  // byoyomi: the counter restarts at the turn
  };
  for (const auto& c : cases) {
    ScriptedEngine e;
    ViewBench b(e);
    b.SetUpGame(1);
    b.game.level[0] = c.level;
    // The user has side 1, so clock 0 is the computer's. Its fields are set after SetUpGame and
    // before OnNextTurn, which builds the request from them. In the last case a counter of 7 still
    // gives 2920, because the full 30 s are restored at the turn.
    int* clock = b.game.clock[0];
    clock[kClockState] = c.state;
    clock[kClockCounter] = c.counter;
    clock[kClockByoyomi] = c.byoyomi;
    clock[kClockExtraSet] = c.extra_set;
    b.view->OnNextTurn();
    // Waits until the engine has answered but leaves the answer undelivered, so just one request
    // exists when it is examined.
    b.WaitForPost();
    ASSERT_EQ(e.Requests().size(), 1u);
    const CompRequest r = e.Requests()[0];
    EXPECT_EQ(r.mochi, c.mochi) << c.level << "/" << c.state;
    EXPECT_EQ(r.byou, c.byou) << c.level << "/" << c.state;
    EXPECT_EQ(r.extra, c.extra) << c.level << "/" << c.state;
    EXPECT_EQ(r.level, c.level_passed) << c.level << "/" << c.state;
  }
}

// Positions of the outcomes (the user is the first player unless said).
TEST_F(ViewFlow, MoveOutcomesEndTheGameWithTheirCodeAndText) {
  // A null sfen stands for the even game. Foul and loss codes are seen from the side to move at
  // the end: after the user's P*1b the computer is to move, so its win by foul is
  // kSashiteHansokuKachi, and after 5e5a it has lost, kSashiteMake. In the repetition case a cycle
  // takes four plies, so the twelve plies listed bring the starting position back at plies 4, 8
  // and 12, its fourth appearance.
  const struct {
    const char* what;
    const char* sfen;
    int human;
    std::vector<const char*> user;      // the user's moves, in turn
    std::vector<Sashite> computer;      // the computer's answers
    int end_code;
    const char* text;
  } cases[] = {
      {"the computer mates", "k8/9/9/9/9/9/8p/9/8K w g 1", 0, {}, {Sashite(kGoteHandFile, kKin, 1, 8)},
       kSashiteTsumi, "詰みです。コンピュータの勝ちです。"},
      {"the user's pawn drop mates", "8k/6G2/9/7N1/9/9/9/9/4K4 b P 1", 0, {"P*1b"}, {}, kSashiteHansokuKachi,
       "反則です。コンピュータの勝ちです。"},
      {"the user takes the king", "4k4/9/9/9/4R4/9/9/9/K8 b - 1", 0, {"5e5a"}, {}, kSashiteMake,
       "あなたの勝ちです。"},
      {"repetition", nullptr, 0,
       {"5i4h", "4h5i", "5i4h", "4h5i", "5i4h", "4h5i"},
       {UsiBoardMove("5a4b"), UsiBoardMove("4b5a"), UsiBoardMove("5a4b"), UsiBoardMove("4b5a"), UsiBoardMove("5a4b"), UsiBoardMove("4b5a")},
       kSashiteSennichite, "千日手です。引き分けです。"},
      {"perpetual check by the computer", "k8/7r1/9/9/9/9/9/9/8K w - 1", 0,
       {"1i2h", "2h1i", "1i2h", "2h1i", "1i2h", "2h1i"},
       {UsiBoardMove("2b1b"), UsiBoardMove("1b2b"), UsiBoardMove("2b1b"), UsiBoardMove("1b2b"), UsiBoardMove("2b1b"), UsiBoardMove("1b2b"),
        UsiBoardMove("2b1b")},
       kSashiteGoteRenzokuOute, "連続王手の千日手です。あなたの勝ちです。"},
  };
  for (const auto& c : cases) {
    ScriptedEngine e;
    ViewBench b(e);
    // Without this the perpetual check would add an announcement box for the checks on the user's
    // king.
    b.game.announce_oute = 0;
    for (const Sashite& m : c.computer) e.Script({m});
    b.SetUpGame(c.human, c.sfen);
    // Where the computer is to move first, this turn plays its opening answer. The mate by the
    // gold drop is already over here, which is why that case lists no user moves.
    b.view->OnNextTurn();
    b.Settle();
    for (const char* usi : c.user) {
      // A list may hold more moves than the game needs; once the game has left kModeGame a further
      // user move would be refused and fail the check below.
      if ((b.game.mode & kModeMask) != kModeGame) break;
      EXPECT_EQ(b.UserMove(usi), 1) << c.what << " " << usi;
      b.Settle();
    }
    EXPECT_EQ(b.game.mode & kModeMask, kModeBrowse) << c.what;
    ASSERT_GE(b.game.kifu->Count(), 2) << c.what;
    // The result is kept as a marker node at the end of the record, with the end code in the place
    // of a move kind.
    EXPECT_EQ(b.game.kifu->Tail()->move.kind, c.end_code) << c.what;
    ASSERT_FALSE(b.BoxTexts().empty()) << c.what;
    EXPECT_EQ(b.BoxTexts().back(), c.text) << c.what;
    EXPECT_EQ(b.timer.CurrentId(), 0) << "no clock after the game " << c.what;
  }
}

// The rook going from 2b to 5b checks the king on 5i along the open file. Comparing the whole list
// of boxes also proves that the announcement comes once and nothing else is shown.
TEST_F(ViewFlow, TheCheckIsAnnouncedOnlyOnTheUsersKingAndOnlyWhenTheOptionIsOn) {
  for (int announce : {1, 0}) {
    ScriptedEngine e;
    ViewBench b(e);
    b.game.announce_oute = announce;
    e.Script({UsiBoardMove("2b5b")});
    b.SetUpGame(0, "k8/7r1/9/9/9/9/9/9/4K4 w - 1");
    b.view->OnNextTurn();
    b.Settle();
    EXPECT_EQ(b.game.kifu->Count(), 2);
    EXPECT_EQ(b.BoxTexts(), announce ? std::vector<std::string>{"王手です"} : std::vector<std::string>{});
  }
  // The user's check on the computer's king: no announcement.
  ScriptedEngine e;
  ViewBench b(e);
  b.SetUpGame(0, "4k4/9/9/9/9/9/9/9/R7K b - 1");
  b.view->OnNextTurn();
  EXPECT_EQ(b.UserMove("9i9a"), 1);
  EXPECT_TRUE(b.BoxTexts().empty());
  // Nothing has been settled yet, so the request is still pending and the flag can be seen.
  EXPECT_TRUE(b.game.mode & kFlagThinking) << "the computer is asked for its answer";
}

TEST_F(ViewFlow, AMoveTheRulesRefuseChangesNothing) {
  bench.SetUpGame(0);
  view().OnNextTurn();
  // A pawn going from 7g to 7e, two squares at once.
  Sashite illegal(7, 7, 7, 5, Koma(kFu));
  // The busy flag is held around ApplyMove, as for a move from the input, and is released after a
  // refusal too; otherwise the next move could not take it.
  ASSERT_TRUE(view().TakeBusy());
  EXPECT_EQ(view().ApplyMove(illegal, 0, 0), 0);
  view().ReleaseBusy();
  EXPECT_EQ(game.kifu->Count(), 1);
  EXPECT_EQ(bench.timer.CurrentId(), kTimerIdClock) << "the clock goes on";
}

TEST_F(ViewFlow, AComputerMoveTheRulesRefuseEndsTheGameAsItsFoul) {
  engine.Script({UsiBoardMove("5a5e")});  // a king that jumps four squares
  bench.SetUpGame(0);
  EXPECT_EQ(bench.UserMove("7g7f"), 1);
  // The refusal is logged when the answer is delivered, so the capture has to begin before Settle.
  testing::internal::CaptureStderr();
  bench.Settle();
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("refused"), std::string::npos);
  EXPECT_EQ(game.mode & kModeMask, kModeBrowse);
  // The start node, 7g7f and the end marker: the refused king move itself is not recorded.
  EXPECT_EQ(game.kifu->Count(), 3);
  // The computer is still the side to move, so its foul is written as a loss.
  EXPECT_EQ(game.kifu->Tail()->move.kind, kSashiteHansokuMake);
  ASSERT_FALSE(bench.BoxTexts().empty());
  EXPECT_EQ(bench.BoxTexts().back(), "反則です。あなたの勝ちです。");
}

// An answer message arrives on the user's turn, when no think is under way. It must neither add a
// move nor stop the user's clock.
TEST_F(ViewFlow, AWithdrawnOrLateAnswerIsIgnored) {
  bench.SetUpGame(0);
  view().OnNextTurn();
  bench.poster.Post(view().Target(), kMsgComputerAnswer);
  bench.poster.DeliverAll();
  EXPECT_EQ(game.kifu->Count(), 1);
  EXPECT_EQ(bench.timer.CurrentId(), kTimerIdClock);
}

// The engine's result code decides the text, not the move alone: the first and third cases carry
// the same 7g7f, yet kWin shows no move.
TEST_F(ViewFlow, AHintIsShownAndNeverEntersTheRecordAndTheClockRunsOn) {
  const struct {
    Sashite answer;
    ChubanResult rc;
    const char* text;
  } cases[] = {
      {UsiBoardMove("7g7f"), ChubanResult::kMove, "コンピュータの推薦手：▲７六歩"},
      {Sashite(), ChubanResult::kNoMove, "コンピュータの推薦手：あきらめましょう"},
      {UsiBoardMove("7g7f"), ChubanResult::kWin, "コンピュータの推薦手：勝っていますよ"},
  };
  for (const auto& c : cases) {
    ScriptedEngine e;
    ViewBench b(e);
    e.Script({c.answer}, c.rc);
    b.SetUpGame(0);
    b.view->OnNextTurn();
    b.view->OnHint();
    EXPECT_EQ(b.game.mode & (kFlagHintPending | kFlagThinking), kFlagHintPending | kFlagThinking);
    b.Settle();
    // The exact comparison proves that delivery clears both the hint and the thinking flag.
    EXPECT_EQ(b.game.mode, kModeGame);
    EXPECT_EQ(b.BoxTexts(), std::vector<std::string>{c.text});
    // Only the start node is there, so the suggested move was not played.
    EXPECT_EQ(b.game.kifu->Count(), 1);
    EXPECT_EQ(b.timer.CurrentId(), kTimerIdClock);
    ASSERT_EQ(e.Requests().size(), 1u);
    EXPECT_EQ(e.Requests()[0].byou, 1500) << "hint level 1 thinks 15 s";
    EXPECT_EQ(e.Requests()[0].level, 5);
  }
}

// After two moves by each side the record has 1 + 4 = 5 nodes, and the user's counter stands at 4
// + 6 + 2 = 12 s. The undo removes the last move of each side, leaving the start node, 7g7f and
// 3c3d.
TEST_F(ViewFlow, UndoTakesBackTwoPliesAtTheUsersTurnAndLowersBothClocks) {
  engine.Script({UsiBoardMove("3c3d"), UsiBoardMove("8c8d"), UsiBoardMove("2c2d")});
  bench.SetUpGame(0);
  // The flag is set by hand so that its removal by the undo can be seen.
  view().SetMode(kModeGame | kFlagLevelUp);
  view().OnNextTurn();
  bench.Pass(4000);
  bench.UserMove("7g7f");  // 4 s
  bench.Settle();
  bench.Pass(6000);
  bench.UserMove("2g2f");  // 6 s
  bench.Settle();
  bench.Pass(2000);        // 2 s into this move
  ASSERT_EQ(game.kifu->Count(), 5);
  int* own = game.clock[0];
  int* other = game.clock[1];
  EXPECT_EQ(own[kClockCounter], 12);
  EXPECT_EQ(own[kClockThisMove], 2);
  // Together with the 3 s below this would make 1 - 3 = -2, so the limit at 0 is reached.
  other[kClockCounter] = 1;
  game.kifu->Tail()->seconds = 3;  // the computer's last move took 3 s by its clock
  view().OnMatta();
  EXPECT_EQ(game.kifu->Count(), 3);
  EXPECT_EQ(game.banmen.teban, 0);
  // The 2 s of the unfinished move and the 6 s of the 2g2f taken back come off, leaving the 4 s
  // spent on 7g7f.
  EXPECT_EQ(own[kClockCounter], 12 - 2 - 6);
  EXPECT_EQ(own[kClockThisMove], 0);
  EXPECT_EQ(other[kClockCounter], 0) << "never below 0";
  EXPECT_FALSE(game.mode & kFlagLevelUp) << "a game with an undo unlocks nothing";
  EXPECT_EQ(bench.record_window.LineCount(), 3);
  EXPECT_EQ(bench.record_window.selected, 2);
  bench.Settle();
  EXPECT_EQ(bench.timer.CurrentId(), kTimerIdClock);
  // The same move is played again, and the computer answers it with the third scripted move, 2c2d.
  EXPECT_EQ(bench.UserMove("2g2f"), 1);
  bench.Settle();
  EXPECT_EQ(game.kifu->Count(), 5) << "the game goes on from the position taken back";
}

// The answer is already posted when the undo is asked for. The undo must leave it alone, and the
// delivery then adds 3c3d as the third node.
TEST_F(ViewFlow, UndoWhileTheComputersThinkHasEndedTakesNothingBack) {
  engine.Script({UsiBoardMove("3c3d"), UsiBoardMove("8c8d")});
  bench.SetUpGame(0);
  view().OnNextTurn();
  bench.UserMove("7g7f");
  bench.WaitForPost();  // the computer has answered, the answer not yet delivered
  view().OnMatta();
  bench.Settle();
  EXPECT_EQ(game.kifu->Count(), 3) << "the computer still answers";
  EXPECT_EQ(game.banmen.teban, 0);
}

TEST_F(ViewFlow, SuspendLeavesTheGameForBrowsingAndResumeComesBack) {
  bench.SetUpGame(0);
  view().OnNextTurn();
  view().OnSuspend();
  // Browsing has the mode value 0, so the suspended flag is all that remains in the mode word.
  EXPECT_EQ(game.mode, kFlagSuspended);
  EXPECT_EQ(bench.host.panes[1], "棋譜閲覧");
  EXPECT_EQ(bench.timer.CurrentId(), 0);
  view().OnResume();
  EXPECT_EQ(game.mode, kModeGame);
  EXPECT_EQ(bench.host.panes[1], "対局");
  EXPECT_EQ(bench.timer.CurrentId(), kTimerIdClock);
  // Not while the computer thinks.
  game.mode |= kFlagThinking;
  view().OnSuspend();
  EXPECT_EQ(game.mode & kFlagSuspended, 0);
}

TEST_F(ViewFlow, ResignEndsTheGameAsTheUsersLoss) {
  bench.SetUpGame(0);
  view().OnNextTurn();
  view().OnResign();
  EXPECT_EQ(game.kifu->Tail()->move.kind, kSashiteToryo);
  EXPECT_EQ(bench.BoxTexts().back(), "投了です。コンピュータの勝ちです。");
}

// The text depends on the low mode bits and on flags above them. 0x60002 carries both flags and
// reads like 0x20002, so that flag goes before 0x40000.
TEST_F(ViewFlow, ModeTextsFollowTheModeWord) {
  const struct {
    int word;
    const char* text;
  } cases[] = {{0, "棋譜閲覧"}, {1, "盤面編集"}, {2, "対局"}, {0x20002, "対戦詰"},
               {0x40002, "棋力認定"}, {0x60002, "対戦詰"}, {3, "詰将棋"}};
  for (const auto& c : cases) {
    view().SetMode(c.word);
    EXPECT_EQ(bench.host.panes[1], c.text) << c.word;
    EXPECT_EQ(game.mode, c.word);
  }
  bench.host.panes[1] = "kept";
  // A mode without a text is still stored, while the pane keeps what it showed.
  view().SetMode(5);
  EXPECT_EQ(bench.host.panes[1], "kept");
  EXPECT_EQ(game.mode, 5);
}

// The voice wait takes the place of the clock on the timer. The reading has to end, the player has
// to receive that message, and only then can the poll 100 ms later release the turn.
TEST_F(ViewFlow, TheNextTurnWaitsForTheMoveVoiceOnTheOneTimer) {
  WaveFixture waves;
  FakeAudioOutput device;
  ScriptedEngine e;
  ViewBench b(e, waves.Home(), &device);
  ASSERT_EQ(b.wave->Status(), kWaveReady);
  const int32_t switches[Taikyoku::kSoundSwitches] = {1, 1, 1, 0, 0, 0, 0};  // read moves and wait
  std::copy(std::begin(switches), std::end(switches), b.game.sound);
  e.Script({UsiBoardMove("3c3d")});
  b.SetUpGame(0);
  b.view->OnNextTurn();
  EXPECT_EQ(b.UserMove("7g7f"), 1);
  EXPECT_TRUE(b.game.mode & kFlagWaitVoice);
  EXPECT_EQ(b.timer.CurrentId(), kTimerIdVoiceWait);
  b.Pass(1000);
  EXPECT_TRUE(e.Requests().empty()) << "the computer waits while the move is read";
  ASSERT_TRUE(device.FinishBuffer());
  b.poster.DeliverAll();  // the player hears the reading has ended
  b.clock.Advance(100);
  b.timer.FireDue();      // the poll sees it and asks for the next turn
  EXPECT_FALSE(b.game.mode & kFlagWaitVoice);
  // The next turn has only been asked for here; Settle carries it out and brings the computer's
  // answer.
  EXPECT_EQ(b.timer.CurrentId(), 0);
  b.Settle();
  EXPECT_EQ(e.Requests().size(), 1u);
  EXPECT_EQ(b.game.kifu->Count(), 3);
}

// All the sound switches are on, but there is no reading to wait for, so the computer is asked
// within the user's move itself, before any Settle.
TEST_F(ViewFlow, WithoutAWavePlayerTheNextTurnStartsAtOnce) {
  const int32_t switches[Taikyoku::kSoundSwitches] = {1, 1, 1, 1, 1, 1, 1};
  std::copy(std::begin(switches), std::end(switches), game.sound);
  engine.Script({UsiBoardMove("3c3d")});
  bench.SetUpGame(0);
  view().OnNextTurn();
  EXPECT_EQ(bench.UserMove("7g7f"), 1);
  EXPECT_FALSE(game.mode & kFlagWaitVoice);
  EXPECT_TRUE(game.mode & kFlagThinking);
}
