// A whole normal game against the real computer player at level 0, through
// the view's operations: the start menu's first button, the normal-game
// dialog, the user's moves as the input gives them (busy flag, then
// ApplyMove), the computer's answers from its thread, to the end of the
// game. The record then replays legally from the start and saves as KIF
// that reads back the same.
#include <unistd.h>

#include <filesystem>

#include "tests/frontend/legal_move_pick.h"
#include "tests/frontend/view/view_fixture.h"
#include "model/records/record_files.h"

namespace {

constexpr int kMaxUserMoves = 200;

// The user's moves: legal moves picked by a fixed sequence of numbers, a
// capture when there is one (so the game is short and ends by itself).
class UserPlayer {
 public:
  Sashite Pick(const Banmen& position) { return PickLegalMove(position, state_); }

 private:
  uint32_t state_ = 7;
};

}  // namespace

TEST(ViewComputerGame, AWholeGameAtLevel0PlaysToItsEndAndItsRecordSavesAndReadsBack) {
  ViewBench bench(computer_engine(), KORVANE2_HOME_DIR "/");
  Taikyoku& game = bench.game;
  game.sound[Taikyoku::kSoundOn] = 0;
  bench.dialogs.normal_game_side = 0;
  bench.dialogs.normal_game_level = 0;
  bench.poster.Post(bench.view->Target(), kMsgStartMenuChoice, 0);
  bench.Settle();
  ASSERT_EQ(game.mode & kModeMask, kModeGame);
  ASSERT_EQ(game.level[1], 0);

  UserPlayer user;
  int user_moves = 0;
  while ((game.mode & kModeMask) == kModeGame && user_moves < kMaxUserMoves) {
    ASSERT_EQ(game.player_type[game.banmen.teban], Taikyoku::kHuman);
    ASSERT_FALSE(game.mode & kFlagThinking);
    bench.Pass(1000);
    const Sashite move = user.Pick(game.banmen);
    ASSERT_TRUE(bench.view->TakeBusy());
    ASSERT_EQ(bench.view->ApplyMove(move, 0, 0), 1);
    bench.view->ReleaseBusy();
    ++user_moves;
    bench.Settle();
  }
  if ((game.mode & kModeMask) == kModeGame) bench.view->OnResign();
  ASSERT_EQ(game.mode & kModeMask, kModeBrowse);
  const KifuNode* last = game.kifu->Tail();
  ASSERT_FALSE(last->move.IsMove()) << "the game ended with a marker";
  ASSERT_FALSE(bench.BoxTexts().empty());
  EXPECT_NE(bench.BoxTexts().back().find("の勝ちです。"), std::string::npos) << bench.BoxTexts().back();

  // The record replays legally from the even game, computer moves included.
  Banmen replay;
  int moves = 0;
  for (const KifuNode* node = game.kifu->Head()->next; node; node = node->next) {
    if (!node->move.IsMove()) continue;
    ASSERT_NE(replay.CheckMove(node->move, 1), Banmen::kIllegal) << node->ply;
    ASSERT_TRUE(replay.DoMove(node->move, 1)) << node->ply;
    ++moves;
  }
  EXPECT_TRUE(replay == game.banmen);
  EXPECT_GE(moves, 2);

  // Saved as KIF through the document and read back.
  const std::string path = (std::filesystem::temp_directory_path() /
                            ("korvane2-game-" + std::to_string(getpid()) + ".kif"))
                               .string();
  ASSERT_EQ(bench.doc->OnSaveDocument(path), 1);
  Taikyoku back;
  int format = -1;
  ASSERT_TRUE(LoadFile(back, path, format));
  EXPECT_EQ(format, Taikyoku::kFormatKif);
  // Every node comes back, the ending marker (詰み) included.
  std::vector<const KifuNode*> expected, read;
  for (const KifuNode* node = game.kifu->Head()->next; node; node = node->next) expected.push_back(node);
  for (const KifuNode* node = back.kifu->Head()->next; node; node = node->next) read.push_back(node);
  ASSERT_EQ(read.size(), expected.size());
  for (size_t i = 0; i < read.size(); ++i) {
    const KifuNode* a = expected[i];
    const KifuNode* b = read[i];
    EXPECT_EQ(a->move.kind, b->move.kind) << a->ply;
    if (a->move.IsMove()) {
      EXPECT_TRUE(a->move == b->move) << a->ply;
      EXPECT_EQ(a->seconds, b->seconds) << a->ply;
    }
    EXPECT_EQ(a->text, b->text) << a->ply;
  }
  EXPECT_TRUE(back.banmen == game.banmen);
  EXPECT_EQ(back.name[1], "Korvane２");
  if (::testing::Test::HasFailure()) std::fprintf(stderr, "kept %s\n", path.c_str()); else std::filesystem::remove(path);
}
