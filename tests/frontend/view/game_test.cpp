// Game start, game end and level-up: the closing voices' random numbers,
// the end texts by code, side and player types, the level-up cases, the
// normal game from the start menu to its end against a scripted computer,
// the level the dialog offers, the refused position, the orientation
// question and the range checks of the options that index tables.
#include "common/cp932.h"
#include "frontend/data/design_config.h"
#include "frontend/ui/texts.h"
#include "frontend/view/msvc_rand.h"
#include "tests/frontend/view/view_fixture.h"
#include "tests/frontend/wave_fixture.h"

namespace {

class ViewGame : public ViewBenchTest {};

}  // namespace

TEST(MsvcRandTest, SeedOneGivesTheRuntimeSequence) {
  MsvcRand random;
  random.Seed(1);
  EXPECT_EQ(random.Next(), 41);
  EXPECT_EQ(random.Next(), 18467);
  EXPECT_EQ(random.Next(), 6334);
  EXPECT_EQ(random.Next(), 26500);
  MsvcRand fresh;  // unseeded, as seed 1
  EXPECT_EQ(fresh.Next(), 41);
}

TEST_F(ViewGame, EndTextsNameTheReasonAndTheWinner) {
  const struct {
    int code;
    int to_move;
    int types[2];
    int teaiwari;
    int flags;
    const char* text;
  } cases[] = {
      {kSashiteToryo, 1, {0, 1}, 0, 0, "投了です。あなたの勝ちです。"},
      {kSashiteToryo, 0, {0, 1}, 0, 0, "投了です。コンピュータの勝ちです。"},
      {kSashiteSennichite, 0, {0, 1}, 0, 0, "千日手です。引き分けです。"},
      {kSashiteMake, 1, {0, 1}, 0, 0, "あなたの勝ちです。"},
      {kSashiteJikangire, 0, {1, 0}, 0, 0, "時間切れです。あなたの勝ちです。"},
      {kSashiteHansokuKachi, 1, {0, 1}, 0, 0, "反則です。コンピュータの勝ちです。"},
      {kSashiteTsumi, 0, {0, 1}, 0, 0, "詰みです。コンピュータの勝ちです。"},
      {kSashiteKachi, 1, {0, 1}, 0, 0, "コンピュータの勝ちです。"},
      {kSashiteJishogi, 0, {0, 1}, 0, 0, "持将棋です。引き分けです。"},
      {kSashiteSenteRenzokuOute, 0, {0, 0}, 0, 0, "連続王手の千日手です。後手の勝ちです。"},
      {kSashiteGoteRenzokuOute, 0, {1, 1}, 0x100, 0, "連続王手の千日手です。下手の勝ちです。"},
      {kSashiteToryo, 0, {0, 2}, 0, 0, "投了です。通信相手の勝ちです。"},
      {16, 0, {0, 1}, 0, 0, "手数オーバーです。コンピュータの勝ちです。"},
      {15, 0, {0, 1}, 0, 0, "引き分けです。"},
      // Versus-mate play: the computer's resignation or lost king is a mate,
      // the user's lost king a move limit.
      {kSashiteToryo, 1, {0, 1}, 0, kFlagTaisenTsume, "詰みです。あなたの勝ちです。"},
      {kSashiteMake, 0, {0, 1}, 0, kFlagTaisenTsume, "手数オーバーです。コンピュータの勝ちです。"},
  };
  for (const auto& c : cases) {
    ScriptedEngine e;
    ViewBench b(e);
    b.game.banmen.teban = c.to_move;
    b.game.banmen.Teaiwari = c.teaiwari;
    b.game.player_type[0] = c.types[0];
    b.game.player_type[1] = c.types[1];
    b.view->SetMode(kModeGame | c.flags | kFlagEndgameProblem);
    EXPECT_EQ(b.view->AnnounceGameEnd(c.code), 1);
    EXPECT_EQ(b.BoxTexts(), std::vector<std::string>{c.text}) << c.code;
    EXPECT_EQ(b.game.mode, kFlagEndgameProblem) << "browsing, keeping only the endgame-problem flag";
  }
}

TEST_F(ViewGame, AWinAtTheHighestLevelUnlocksTheNextOne) {
  const struct {
    int highest, level;
    bool won;
    int unlocked;
  } cases[] = {
      {4, 4, true, 5}, {5, 5, true, 6}, {6, 6, true, 6}, {4, 3, true, 4}, {1, 1, true, 5}, {4, 4, false, 4},
  };
  for (const auto& c : cases) {
    ScriptedEngine e;
    ViewBench b(e);
    b.game.max_level = c.highest;
    b.dialogs.normal_game_level = c.level;
    b.view->NewNormalGame();
    b.poster.DeliverAll();
    ASSERT_EQ(b.game.mode & kModeMask, kModeGame);
    EXPECT_EQ((b.game.mode & kFlagLevelUp) != 0, c.level == c.highest);
    if (c.won) {
      b.UserMove("7g7f");
      b.Settle();  // the scripted computer has nothing to play: it resigns
    } else {
      b.view->OnResign();
    }
    EXPECT_EQ(b.game.max_level, c.unlocked) << c.highest << "/" << c.level;
    const std::vector<std::string> texts = b.BoxTexts();
    const bool message = c.unlocked != c.highest;
    ASSERT_EQ(texts.size(), message ? 2u : 1u);
    if (message) {
      EXPECT_EQ(texts[1], "レベルアップ！\n規定の条件を満たしましたので、\n次回からレベル" +
                              std::to_string(c.unlocked) + "を選択することができます");
    }
  }
}

TEST_F(ViewGame, TheDialogOffersTheHighestLevelFirstAndThenTheLastChosen) {
  bench.dialogs.normal_game_side = -1;
  view().NewNormalGame();
  EXPECT_EQ(game.mode, kModeBrowse) << "a cancelled dialog changes nothing";
  EXPECT_EQ(game.kifu->Count(), 1);
  bench.dialogs.normal_game_side = 0;
  bench.dialogs.normal_game_level = 2;
  view().NewNormalGame();
  bench.poster.DeliverAll();
  view().OnResign();
  bench.dialogs.normal_game_level.reset();
  view().NewNormalGame();
  ASSERT_EQ(bench.dialogs.offered_levels.size(), 3u);
  EXPECT_EQ(bench.dialogs.offered_levels[0], 4);
  EXPECT_EQ(bench.dialogs.offered_levels[1], 4);
  EXPECT_EQ(bench.dialogs.offered_levels[2], 2);
  EXPECT_EQ(bench.dialogs.offered_highest[2], 4);
  EXPECT_EQ(view().LastChosenLevel(), 2);
}

TEST_F(ViewGame, AGameStartThatCannotSaveTheOldRecordStops) {
  bench.UserMove("7g7f");  // not in a game: refused
  game.kifu->Append(UsiMove(game.banmen, "7g7f"), game.banmen, 0);
  bench.doc->SetModifiedFlag(true);
  bench.notices.answers = {0};  // 保存, then the save dialog is cancelled
  view().NewNormalGame();
  EXPECT_EQ(game.mode, kModeBrowse);
  EXPECT_EQ(game.kifu->Count(), 2) << "the old record stays";
  EXPECT_TRUE(engine.Requests().empty());
}

TEST_F(ViewGame, ANormalGameFromTheStartMenuToItsEnd) {
  // The start menu's first button, the user plays second at level 1.
  game.user_name = "名前がとても長いユーザーの名前名前名前名前名前名前名前名前名前名前名前名前名前";
  bench.dialogs.normal_game_side = 1;
  bench.dialogs.normal_game_level = 1;
  engine.Script({UsiBoardMove("7g7f"), UsiBoardMove("2g2f"), UsiBoardMove("2f2e")});
  bench.boxes.Answer({MessageBoxResult::kNo});  // keep the user's side at the top
  bench.poster.Post(view().Target(), kMsgStartMenuChoice, 0);
  bench.Settle();
  EXPECT_EQ(game.name[0], "Korvane２");
  EXPECT_EQ(cp932_length(game.name[1]), 62u) << "cut at 63 bytes between characters";
  EXPECT_EQ(game.player_type[0], Taikyoku::kComputer);
  EXPECT_EQ(game.level[0], 1);
  EXPECT_EQ(game.level[1], 0);
  EXPECT_EQ(game.clock[0][kClockMain], -1);
  EXPECT_EQ(game.undo_allowed, 1);
  EXPECT_EQ(game.mode, kModeGame) << "level 1 is not the highest: no level-up";
  EXPECT_EQ(bench.BoxTexts(), std::vector<std::string>{"人間側を手前に表示しますか"});
  EXPECT_FALSE(view().IsReversed());
  EXPECT_EQ(bench.host.panes[1], "対局");
  EXPECT_EQ(game.kifu->Count(), 2);
  EXPECT_EQ(bench.record_window.LineCount(), 2);
  EXPECT_EQ(engine.Requests()[0].byou, 100) << "level 1 thinks 1 s";
  for (const char* usi : {"3c3d", "8c8d", "8d8e"}) {
    ASSERT_EQ(bench.UserMove(usi), 1) << usi;
    bench.Settle();
  }
  // The script is out: the computer resigns.
  EXPECT_EQ(game.mode, kModeBrowse);
  EXPECT_EQ(game.kifu->Count(), 8);
  EXPECT_EQ(game.kifu->Tail()->move.kind, kSashiteToryo);
  EXPECT_EQ(bench.BoxTexts().back(), "投了です。あなたの勝ちです。");
  EXPECT_EQ(game.max_level, 4);
  EXPECT_TRUE(bench.doc->IsModified());
}

TEST_F(ViewGame, TheOrientationQuestionTurnsTheBoard) {
  bench.dialogs.normal_game_side = 1;
  bench.dialogs.normal_game_level = 2;
  bench.boxes.Answer({MessageBoxResult::kYes});
  view().NewNormalGame();
  EXPECT_TRUE(view().IsReversed());
  bench.poster.DeliverAll();
  view().OnResign();  // not the user's turn: still a marker of the side to move
  bench.dialogs.normal_game_side = 0;
  view().NewNormalGame();
  const std::vector<std::string> texts = bench.BoxTexts();
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[2], "人間側を手前に表示しますか") << "the user first on a reversed board is asked again";
}

TEST_F(ViewGame, AnInvalidPositionIsRefusedForBoardEdit) {
  game.banmen = SfenPosition("P3k4/9/9/9/9/9/9/9/4K4 b - 1");  // a pawn that can never move
  game.player_type[1] = Taikyoku::kComputer;
  view().StartGameFromPosition("k9n3", 0);
  EXPECT_EQ(bench.BoxTexts(), std::vector<std::string>{"局面が不正です"});
  EXPECT_EQ(bench.boxes.Boxes()[0].request.icon, MessageBoxIcon::kExclamation);
  EXPECT_EQ(game.mode, kModeEdit);
  EXPECT_EQ(bench.host.panes[1], "盤面編集");
}

TEST_F(ViewGame, OptionsThatIndexTablesFallBackToTheirDefaults) {
  DesignConfig designs;
  designs.design_count = 2;
  designs.piece_sets.resize(2);
  const struct {
    int design, pieces, highest;
    int design_after, pieces_after, highest_after;
  } cases[] = {
      {1, 1, 6, 1, 1, 6}, {2, 2, 7, 0, 0, 4}, {-1, -3, -1, 0, 0, 4}, {0, 0, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    ScriptedEngine e;
    ViewBench b(e);
    b.game.design = c.design;
    b.game.koma_set = c.pieces;
    b.game.max_level = c.highest;
    ViewServices services;
    services.doc = b.doc.get();
    services.designs = &designs;
    CKVS2View checked(services);
    EXPECT_EQ(b.game.design, c.design_after);
    EXPECT_EQ(b.game.koma_set, c.pieces_after);
    EXPECT_EQ(b.game.max_level, c.highest_after);
  }
}

TEST_F(ViewGame, StartMenuChoicesAndTheMenuBeforeTheFirstPaint) {
  view().OnStartMenu();
  EXPECT_EQ(bench.dialogs.start_menus, 0) << "nothing before the view is shown";
  view().OnStartMenuChoice(11);
  EXPECT_EQ(bench.host.closes, 1);
  view().OnStartMenuChoice(10);
  EXPECT_EQ(bench.dialogs.settings_sheets, 1);
  view().OnStartMenuChoice(5);
  EXPECT_EQ(game.mode, kModeBrowse);
}

// The closing voices with the clock at 1 ms, the seed whose numbers / 1019
// are 0, 18, 6, 26: the user's win draws 0 (even), 18 (phrase 14), 6 (phrase 1).
TEST_F(ViewGame, ClosingVoicesFollowTheSeededNumbers) {
  const struct {
    int code;
    int to_move;
    std::vector<int> phrases;
  } cases[] = {
      {kSashiteToryo, 1, {14, 1}},       // the computer resigns: the user won
      {kSashiteToryo, 0, {2}},           // the user resigns, a short game: 0 is even, nothing more
      {kSashiteTsumi, 0, {10, 2}},       // the user is mated
      {kSashiteJikangire, 0, {9, 2}},    // the user's time is up
      {kSashiteSennichite, 0, {1, 5}},   // a draw
  };
  for (const auto& c : cases) {
    WaveFixture waves;
    FakeAudioOutput device;
    ScriptedEngine e;
    ViewBench b(e, waves.Home(), &device);
    const int32_t switches[Taikyoku::kSoundSwitches] = {1, 0, 0, 0, 0, 0, 1};  // greetings only
    std::copy(std::begin(switches), std::end(switches), b.game.sound);
    b.SetUpGame(0);
    b.game.banmen.teban = c.to_move;
    b.clock.Set(1);
    b.view->AnnounceGameEnd(c.code);
    b.poster.DeliverAll();
    while (device.FinishBuffer()) b.poster.DeliverAll();
    std::vector<std::vector<uint8_t>> expected;
    for (int k : c.phrases) expected.push_back(fixture_bytes({*phrase_wave(k)}));
    EXPECT_EQ(device.Played(), expected) << c.code << "/" << c.to_move;
  }
}
