// The game object: navigation through a long record against a fresh replay,
// failed navigation leaving everything as it was, reset, copy for printing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <numeric>
#include <random>
#include <string>

#include "model/taikyoku.h"
#include "tests/model/kifu_fixture.h"

namespace {

// A game object holding a random game of `plies` moves ended by 投了, at its end.
void LongGame(Taikyoku& game, int plies, uint32_t seed = 1) {
  // The record is built outside the game. RandomGame moves position along with the nodes it adds,
  // so the board belongs to the last node when ReplaceRecord takes over both and puts the game at
  // the end.
  auto kifu = std::make_unique<Kifu>();
  Banmen position;
  RandomGame(seed, plies, *kifu, position);
  AppendMarker(*kifu, position, kSashiteToryo);
  game.ReplaceRecord(std::move(kifu), position);
}

void ExpectAt(const Taikyoku& game, int ply) {
  EXPECT_EQ(game.current_ply, ply);
  EXPECT_EQ(game.current_node, game.kifu->At(ply));
  const Banmen fresh = FreshReplay(Banmen(), *game.kifu, ply);
  // The bytes are compared, not the values with ==, so a member that a step back failed to restore
  // shows even if operator== passes over it.
  EXPECT_EQ(std::memcmp(&game.banmen, &fresh, sizeof(Banmen)), 0) << "ply " << ply;
}

TEST(Taikyoku, GoToAnyPlyEqualsAFreshReplay) {
  Taikyoku game;
  LongGame(game, 160);
  const int count = game.kifu->Count();
  // The head node, 160 moves and the marker make 162, so the plies run from 0 to 161.
  ASSERT_EQ(count, 162);
  ExpectAt(game, count - 1);

  // Every ply is a target once, in shuffled order, so the jumps go both ways and over many
  // distances. The fixed seed makes a failure repeatable.
  std::vector<int> targets(count);
  std::iota(targets.begin(), targets.end(), 0);
  std::shuffle(targets.begin(), targets.end(), std::mt19937(99));
  for (int n : targets) {
    // GoTo returns 0 for the ply the game is already at. As no ply comes twice, this can only
    // happen for the first target, when it is the end.
    if (n == game.current_ply) continue;
    ASSERT_EQ(game.GoTo(n), 1) << n;
    ExpectAt(game, n);
  }
}

TEST(Taikyoku, StepsAndEnds) {
  Taikyoku game;
  LongGame(game, 60, 2);
  const int last = game.kifu->Count() - 1;
  EXPECT_EQ(game.GoStart(), 1);
  ExpectAt(game, 0);
  EXPECT_EQ(game.GoBack(), 0);
  for (int ply = 1; ply <= last; ++ply) {
    ASSERT_EQ(game.GoForward(), 1);
    ExpectAt(game, ply);
  }
  EXPECT_EQ(game.GoForward(), 0);
  // The 投了 at the end changes nothing on the board.
  EXPECT_EQ(game.GoBack(), 1);
  const Banmen before_marker = game.banmen;
  EXPECT_EQ(game.GoEnd(), 1);
  EXPECT_EQ(game.banmen, before_marker);
  ExpectAt(game, last);
}

TEST(Taikyoku, GoToRefusesTheCurrentPlyAndOutside) {
  Taikyoku game;
  LongGame(game, 20, 3);
  ASSERT_EQ(game.GoTo(10), 1);
  // The record has 20 + 2 = 22 nodes, so Count() is the first ply past the end.
  for (int n : {10, -1, game.kifu->Count()}) {
    EXPECT_EQ(game.GoTo(n), 0) << n;
    ExpectAt(game, 10);
  }
}

// A record of which one node no longer fits its position: every walk across
// it is refused and leaves position, ply and node as they were.
TEST(Taikyoku, FailedNavigationChangesNothing) {
  struct Case {
    int from;
    const char* call;
    int (*go)(Taikyoku&);
  };
  // Going from ply 9 to 10 plays the damaged node and going from 10 to 9 takes it back, so every
  // case crosses it. Most reach it only after good steps: GoTo(12) from 4 plays plies 5 to 9
  // before it fails, and those must be undone as well.
  const Case cases[] = {
      {21, "GoStart", [](Taikyoku& g) { return g.GoStart(); }},
      {21, "GoTo(9)", [](Taikyoku& g) { return g.GoTo(9); }},
      {15, "GoTo(3)", [](Taikyoku& g) { return g.GoTo(3); }},
      {10, "GoBack", [](Taikyoku& g) { return g.GoBack(); }},
      {9, "GoForward", [](Taikyoku& g) { return g.GoForward(); }},
      {0, "GoEnd", [](Taikyoku& g) { return g.GoEnd(); }},
      {4, "GoTo(12)", [](Taikyoku& g) { return g.GoTo(12); }},
  };
  for (const Case& c : cases) {
    Taikyoku game;
    LongGame(game, 20, 4);
    // LongGame leaves the game at ply 21, where GoTo(21) would return 0, hence the first test. The
    // walk to the starting ply must come before the damage, since it may cross ply 10 itself.
    ASSERT_TRUE(game.current_ply == c.from || game.GoTo(c.from));
    game.kifu->At(10)->move.piece = Koma(game.kifu->At(10)->move.piece ^ kKomaGote);  // no longer the piece that moved
    const Banmen banmen = game.banmen;
    const KifuNode* node = game.current_node;
    EXPECT_EQ(c.go(game), 0) << c.call << " from " << c.from;
    EXPECT_EQ(game.banmen, banmen) << c.call << " from " << c.from;
    EXPECT_EQ(game.current_ply, c.from) << c.call;
    EXPECT_EQ(game.current_node, node) << c.call;
  }
}

// The front end records a move that takes the king; navigation replays it.
TEST(Taikyoku, NavigationReplaysAKingCapture) {
  const Banmen start = SfenPosition("4k4/4R4/9/9/9/9/9/9/4K4 b - 1");
  auto kifu = std::make_unique<Kifu>();
  Banmen position = start;
  PlayUsi(*kifu, position, "5b5a");
  const Banmen end = position;
  Taikyoku game;
  game.ReplaceRecord(std::move(kifu), position);
  // Stepping back has to put the king on 5a again, and stepping forward must not refuse a move
  // that takes a king.
  EXPECT_EQ(game.GoStart(), 1);
  EXPECT_EQ(game.banmen, start);
  EXPECT_EQ(game.GoEnd(), 1);
  EXPECT_EQ(game.banmen, end);
}

TEST(Taikyoku, ResetKeepsEarnedLevelsOptionsAndResults) {
  Taikyoku game;
  EXPECT_EQ(game.max_level, Taikyoku::kFirstUnlockedLevel);
  LongGame(game, 10);
  game.max_level = Taikyoku::kTopLevel;
  game.SetPath("/home/user/game.kif");
  game.mode = 0x402;
  game.level[1] = 3;
  game.player_type[1] = Taikyoku::kComputer;
  game.name[0] = "先手の人";
  game.replay_interval = 250;
  game.clock[0][0] = 600;
  game.nintei_result[1][80] = Taikyoku::kNinteiCorrect;

  // Every member set above differs from its value in a new game. Path, mode, level, player type,
  // name, record and board must go back to that value; the top level reached, the replay interval,
  // the clock and the nintei results must stay.
  game.Reset();
  EXPECT_EQ(game.max_level, Taikyoku::kTopLevel);
  EXPECT_TRUE(game.path.empty());
  EXPECT_EQ(game.mode, 0);
  EXPECT_EQ(game.level[1], 0);
  EXPECT_EQ(game.player_type[1], Taikyoku::kHuman);
  EXPECT_TRUE(game.name[0].empty());
  EXPECT_EQ(game.kifu->Count(), 1);
  EXPECT_EQ(game.current_ply, 0);
  EXPECT_EQ(game.current_node, game.kifu->Head());
  EXPECT_EQ(game.banmen, Banmen());
  EXPECT_EQ(game.replay_interval, 250);
  EXPECT_EQ(game.clock[0][0], 600);
  EXPECT_EQ(game.nintei_result[1][80], Taikyoku::kNinteiCorrect);
}

TEST(Taikyoku, CopyForPrinting) {
  Taikyoku game;
  LongGame(game, 30);
  // A ply in the middle shows that the copy takes over the place in the record, not just its start
  // or end.
  ASSERT_EQ(game.GoTo(12), 1);
  game.player_type[0] = Taikyoku::kComputer;
  game.level[0] = 5;
  game.name[1] = "後手";
  game.nintei_result[0][3] = Taikyoku::kNinteiWrong;
  game.game_senkei = 2;
  game.book_size = 1;

  Taikyoku copy;
  copy.CopyFrom(game);
  EXPECT_EQ(copy.player_type[0], Taikyoku::kComputer);
  EXPECT_EQ(copy.player_type[1], Taikyoku::kHuman);
  EXPECT_EQ(copy.level[0], 5);
  EXPECT_EQ(copy.name[1], "後手");
  EXPECT_EQ(copy.book_size, 1);
  // The nintei results and game_senkei are not copied and stay as in a new object.
  EXPECT_EQ(copy.nintei_result[0][3], Taikyoku::kNinteiUntried);
  EXPECT_EQ(copy.game_senkei, 0);
  EXPECT_EQ(copy.kifu->Count(), game.kifu->Count());
  EXPECT_NE(copy.kifu.get(), game.kifu.get());
  // This also demands that current_node points into the copied record; a pointer taken over from
  // the source would still lead into the other game's nodes.
  ExpectAt(copy, 12);

  // The copy walks its own record.
  EXPECT_EQ(copy.GoEnd(), 1);
  ExpectAt(game, 12);
}

TEST(Taikyoku, DefaultMateSearchMemory) {
  const struct {
    uint64_t bytes;
    int32_t megabytes;
  } cases[] = {{0, 8}, {0x27FFFFF, 8}, {0x2800000, 8}, {64ull << 20, 32}, {16ull << 30, 16384 - 32}};
  // The result is the memory in megabytes less 32, but at least 8. 0x2800000 is 40 MB, so 40 - 32
  // = 8 is where the two meet; one byte less stays at 8, and 64 MB gives 32.
  for (const auto& c : cases) EXPECT_EQ(DefaultTsumeMemory(c.bytes), c.megabytes) << c.bytes;
}

}  // namespace
