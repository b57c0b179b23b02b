// Repetition: the fourth time the same position (board, hands and side to
// move) comes up the game is drawn, unless one side gave check with every
// move in between, which loses. Each case also runs on the board turned
// round, where the perpetual-check results change places.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "model/kifu.h"
#include "tests/model/kifu_fixture.h"

namespace {

struct RepetitionCase {
  const char* name;
  const char* sfen;
  const char* cycle;  // USI moves, repeated `times`
  int times;
  int result;         // CheckSennichite after the last move; 0 after every earlier one
};

const RepetitionCase kCases[] = {
    {"kings shuffle, three times", "4k4/9/9/9/9/9/9/9/4K4 b - 1", "5i5h 5a5b 5h5i 5b5a", 2, 0},
    {"kings shuffle, four times", "4k4/9/9/9/9/9/9/9/4K4 b - 1", "5i5h 5a5b 5h5i 5b5a", 3,
     kSashiteSennichite},
    {"first player checks every move", "8k/9/9/9/9/9/9/9/K6R1 b - 1", "2i1i 1a2a 1i2i 2a1a", 3,
     kSashiteSenteRenzokuOute},
    {"first player checks every other move", "8k/9/9/9/9/9/9/9/K5R2 b - 1", "3i1i 1a2b 1i3i 2b1a", 3,
     kSashiteSennichite},
    {"second player checks every move", "k6r1/9/9/9/9/9/9/9/8K w - 1", "2a1a 1i2i 1a2a 2i1i", 3,
     kSashiteGoteRenzokuOute},
    // The board comes back every five moves with the other side to move:
    // only every tenth move is it the same position.
    {"same board, other side to move", "4k4/9/9/9/9/9/9/9/4K4 b - 1",
     "5i4h 5a5b 4h4i 5b5a 4i5i 5a4b 5i5h 4b4a 5h5i 4a5a", 3, kSashiteSennichite},
};

std::vector<std::string> Repeated(const char* cycle, int times) {
  std::vector<std::string> moves;
  for (int t = 0; t < times; ++t) {
    std::istringstream in(cycle);
    for (std::string m; in >> m;) moves.push_back(m);
  }
  return moves;
}

int TurnedRoundResult(int result) {
  if (result == kSashiteSenteRenzokuOute) return kSashiteGoteRenzokuOute;
  if (result == kSashiteGoteRenzokuOute) return kSashiteSenteRenzokuOute;
  return result;
}

void RunCase(const RepetitionCase& c, bool turned) {
  Banmen position = SfenPosition(c.sfen);
  if (turned) position = MirroredPosition(position);
  Kifu kifu;
  const std::vector<std::string> moves = Repeated(c.cycle, c.times);
  for (size_t i = 0; i < moves.size(); ++i) {
    PlayUsi(kifu, position, turned ? MirroredUsi(moves[i]) : moves[i]);
    const int expected = i + 1 == moves.size() ? (turned ? TurnedRoundResult(c.result) : c.result) : 0;
    ASSERT_EQ(kifu.CheckSennichite(position), expected)
        << c.name << (turned ? " (turned round)" : "") << " after move " << i + 1;
  }
}

TEST(KifuSennichite, Cases) {
  for (const RepetitionCase& c : kCases) {
    RunCase(c, false);
    RunCase(c, true);
  }
}

// A marker in the record changes nothing on the board and is passed over.
TEST(KifuSennichite, MarkersInTheRecordArePassedOver) {
  Banmen position = SfenPosition("4k4/9/9/9/9/9/9/9/4K4 b - 1");
  Kifu kifu;
  const std::vector<std::string> moves = Repeated("5i5h 5a5b 5h5i 5b5a", 3);
  for (size_t i = 0; i < moves.size(); ++i) {
    if (i == 5) AppendMarker(kifu, position, kSashiteChudan);
    PlayUsi(kifu, position, moves[i]);
  }
  EXPECT_EQ(kifu.CheckSennichite(position), kSashiteSennichite);
}

}  // namespace
