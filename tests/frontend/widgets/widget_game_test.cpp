// A whole game against the real computer player at level 0 on the board
// widget over the install folder's design: started from the start menu's
// first button, every user move made with mouse events on the widget at the
// squares and hand slots the layout gives (the promotion question answered
// through the question box), to the end of the game. The record then
// replays legally from the even game and saves as KIF that reads back.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QTest>
#include <chrono>
#include <filesystem>
#include <thread>

#include "computer/comp_call.h"
#include "computer/comp_call_engine.h"
#include "frontend/ui/messages.h"
#include "frontend/view/view_mode.h"
#include "frontend/widgets/board_widget.h"
#include "frontend/widgets/standalone_view_host.h"
#include "tests/frontend/legal_move_pick.h"
#include "tests/frontend/view/board_view_fixture.h"
#include "model/records/record_files.h"

namespace {

constexpr int kMaxUserMoves = 200;

QPoint centre_of(const ViewRect& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

TEST(WidgetGame, AGameAtLevel0PlayedWithTheMouseOnTheWidgetRunsToItsEnd) {
  board_test_app();
  const std::string home = KORVANE2_HOME_DIR "/";
  DesignConfig designs;
  ASSERT_EQ(LoadDesignConfig(home, designs), 1);
  Taikyoku game;
  game.sound[Taikyoku::kSoundOn] = 0;
  game.ponder = 0;
  FakeMessagePoster poster;
  FakeClock clock{100000}, computer_clock{0};
  FakeWindowTimer timer(clock);
  FakeMessageBoxes boxes;
  FakeNoticeBoxes notices;
  FakeFileDialogs files;
  FakeGameDialogs dialogs;
  dialogs.normal_game_side = 0;
  dialogs.normal_game_level = 0;
  FakeRecordWindow record_window;
  int last_format = 0, start_menu = 0;
  CompCall call(computer_engine(), poster, computer_clock);
  ASSERT_TRUE(call.Start());
  CKVS2Doc doc(game, DocServices{&notices, &files, &last_format, home + "user/"});
  StandaloneViewHost host;
  ViewServices services;
  services.doc = &doc;
  services.host = &host;
  services.notices = &notices;
  services.dialogs = &dialogs;
  services.record_window = &record_window;
  services.timer = &timer;
  services.clock = &clock;
  services.poster = &poster;
  services.computer = &call;
  services.designs = &designs;
  services.start_menu_at_start_up = &start_menu;
  services.install_folder = home;
  auto view = std::make_unique<CKVS2View>(services);
  doc.AttachView(view.get());
  auto widget = std::make_unique<BoardWidget>(*view, nullptr);
  host.SetWidget(widget.get());
  widget->resize(1024, 768);
  widget->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(widget.get()));
  ASSERT_TRUE(view->IsDrawable());

  // Messages delivered, waiting for the computer while it thinks.
  auto settle = [&] {
    for (int round = 0; round < 100000; ++round) {
      poster.DeliverAll();
      if (!(game.mode & kFlagThinking) || (game.mode & kModeMask) != kModeGame) return;
      const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
      while (poster.Pending().empty() && std::chrono::steady_clock::now() < until) {
        std::this_thread::yield();
      }
    }
  };
  poster.Post(view->Target(), kMsgStartMenuChoice, 0);
  settle();
  ASSERT_EQ(game.mode & kModeMask, kModeGame);

  uint32_t state = 7;
  int user_moves = 0;
  while ((game.mode & kModeMask) == kModeGame && user_moves < kMaxUserMoves) {
    ASSERT_EQ(game.player_type[game.banmen.teban], Taikyoku::kHuman);
    for (int t = 0; t < 1000; t += 100) {
      clock.Advance(100);
      timer.FireDue();
      poster.DeliverAll();
    }
    const Sashite move = PickLegalMove(game.banmen, state);
    const int nodes = game.kifu->Count();
    const QPoint from = centre_of(view->PlaceRect(move.from_file, move.from_rank));
    const QPoint to = centre_of(view->SquareRect(move.to_file, move.to_rank));
    Sashite plain = move;
    plain.promote = 0;
    const int promotion = game.banmen.CheckMove(plain, 0);
    if (promotion == Banmen::kPromoteOptional) notices.answers.push_back(move.promote ? 0 : 1);
    QTest::mousePress(widget.get(), Qt::LeftButton, {}, from);
    QTest::mouseMove(widget.get(), (from + to) / 2);
    QTest::mouseMove(widget.get(), to);
    QTest::mouseRelease(widget.get(), Qt::LeftButton, {}, to);
    ASSERT_GT(game.kifu->Count(), nodes) << "the drop made no move";
    EXPECT_TRUE(game.kifu->At(nodes)->move == move) << nodes;
    ++user_moves;
    settle();
  }
  if ((game.mode & kModeMask) == kModeGame) view->OnResign();
  ASSERT_EQ(game.mode & kModeMask, kModeBrowse);
  ASSERT_FALSE(game.kifu->Tail()->move.IsMove()) << "the game ended with a marker";

  // The record replays legally from the even game, computer moves included.
  Banmen replay;
  for (const KifuNode* node = game.kifu->Head()->next; node; node = node->next) {
    if (!node->move.IsMove()) continue;
    ASSERT_TRUE(replay.DoMove(node->move, 1)) << node->ply;
  }
  EXPECT_TRUE(replay == game.banmen);

  // Saved as KIF and read back the same.
  const std::string path = (std::filesystem::temp_directory_path() /
                            ("korvane2-widget-game-" + std::to_string(getpid()) + ".kif"))
                               .string();
  ASSERT_EQ(doc.OnSaveDocument(path), 1);
  Taikyoku back;
  int format = -1;
  ASSERT_TRUE(LoadFile(back, path, format));
  EXPECT_EQ(back.kifu->Count(), game.kifu->Count());
  EXPECT_TRUE(back.banmen == game.banmen);
  std::filesystem::remove(path);

  call.Exit();
  widget.reset();
  view.reset();
}

}  // namespace
