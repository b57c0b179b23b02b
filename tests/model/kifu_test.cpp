// The game record: numbering and notation of appended nodes, indexing from
// either end, take-back, dropping results, deep copy, the record window's
// lines, and the walks that take moves back and play them again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/kifu.h"
#include "model/kifu_list.h"
#include "tests/model/kifu_fixture.h"

namespace {

// Holds the record window's lines in memory, so that what FillList sends can be compared as one
// vector. AddLine returns the new number of lines, one more than the index of the line just added;
// GetLine leaves its output untouched when the index is out of range.
class VectorSink : public KifuListSink {
 public:
  std::vector<std::string> lines;
  int AddLine(std::string_view text) override {
    lines.emplace_back(text);
    return int(lines.size());
  }
  void DeleteLast() override {
    if (!lines.empty()) lines.pop_back();
  }
  void Clear() override { lines.clear(); }
  void GetLine(int index, std::string& out) const override {
    if (index >= 0 && index < int(lines.size())) out = lines[index];
  }
  void SelectLine(int) override {}
};

// Links run both ways and plies count up from the head.
void ExpectWellLinked(const Kifu& kifu) {
  int ply = 0;
  const KifuNode* prev = nullptr;
  // The step moves prev up before node, so after the loop prev is the last node reached and ply
  // the number of nodes, the head included. That is why they are compared with Tail() and Count().
  for (const KifuNode* node = kifu.Head(); node; prev = node, node = node->next, ++ply) {
    EXPECT_EQ(node->prev, prev);
    EXPECT_EQ(node->ply, ply);
  }
  EXPECT_EQ(prev, kifu.Tail());
  EXPECT_EQ(ply, kifu.Count());
}

// The head counts as a node: an empty record has Count() 1, its last valid index is Count() - 1,
// and PopLast gives null rather than the head.
TEST(Kifu, EmptyRecordIsTheHeadAlone) {
  Kifu kifu;
  EXPECT_EQ(kifu.Count(), 1);
  EXPECT_EQ(kifu.At(0), kifu.Head());
  EXPECT_EQ(kifu.Tail(), kifu.Head());
  EXPECT_EQ(kifu.At(1), nullptr);
  EXPECT_EQ(kifu.At(-1), nullptr);
  EXPECT_EQ(kifu.PopLast(), nullptr);
  EXPECT_EQ(kifu.Head()->move.kind, kSashiteKifuHead);
  EXPECT_EQ(kifu.Head()->move.piece, 8);
  EXPECT_EQ(kifu.CheckSennichite(Banmen()), 0);
}

TEST(Kifu, AppendedNodesAreNumberedAndWritten) {
  Kifu kifu;
  Banmen position;
  for (const char* usi : {"7g7f", "3c3d", "8h2b+", "3a2b"}) PlayUsi(kifu, position, usi, 5);
  AppendMarker(kifu, position, kSashiteToryo);
  ExpectWellLinked(kifu);
  ASSERT_EQ(kifu.Count(), 6);
  EXPECT_EQ(kifu.At(4)->seconds, 5);

  VectorSink sink;
  // FillList has to clear the sink first; if it only added its lines, this one would stay in front
  // of the six expected.
  sink.AddLine("stale line");
  kifu.FillList(sink);
  const std::vector<std::string> expected = {"=== 棋譜 ===",     "1手：▲７六歩", "2手：△３四歩",
                                             "3手：▲２二角成", "4手：△同　銀", "5手：▲投了"};
  EXPECT_EQ(sink.lines, expected);
}

// 3a2b takes on the square 8h2b+ has just moved to, which would normally be written 同. The marker
// in between makes the text name the square in full.
TEST(Kifu, NoSameSquareWordAfterAMarker) {
  Kifu kifu;
  Banmen position;
  for (const char* usi : {"7g7f", "3c3d", "8h2b+"}) PlayUsi(kifu, position, usi);
  AppendMarker(kifu, position, kSashiteChudan);
  PlayUsi(kifu, position, "3a2b");
  EXPECT_EQ(kifu.At(4)->text, "△中断");
  EXPECT_EQ(kifu.Tail()->text, "△２二銀");
}

TEST(Kifu, AtFindsEveryNodeFromEitherEnd) {
  Kifu kifu;
  Banmen position;
  RandomGame(7, 101, kifu, position);
  ASSERT_EQ(kifu.Count(), 102);
  for (int n = 0; n < kifu.Count(); ++n) {
    ASSERT_NE(kifu.At(n), nullptr) << n;
    EXPECT_EQ(kifu.At(n)->ply, n);
  }
  EXPECT_EQ(kifu.At(kifu.Count()), nullptr);
}

TEST(Kifu, TakeBackRestoresTheEarlierGame) {
  Kifu kifu;
  Banmen position;
  RandomGame(11, 40, kifu, position);
  // Record and position have to step back together. Each popped node passes to the caller with its
  // back link cut, and its move is then undone on the board. Ten of 41 nodes go, leaving the head
  // and 30 moves.
  for (int i = 0; i < 10; ++i) {
    const int seconds = kifu.Tail()->seconds;
    std::unique_ptr<KifuNode> last = kifu.PopLast();
    ASSERT_TRUE(last);
    EXPECT_EQ(last->seconds, seconds);
    EXPECT_EQ(last->prev, nullptr);
    ASSERT_TRUE(position.UndoMove(last->move));
  }
  EXPECT_EQ(kifu.Count(), 31);
  EXPECT_EQ(position, FreshReplay(Banmen(), kifu, 30));
  ExpectWellLinked(kifu);

  // The game goes on from there.
  RandomGame(12, 5, kifu, position);
  EXPECT_EQ(kifu.Count(), 36);
  ExpectWellLinked(kifu);
  EXPECT_EQ(position, FreshReplay(Banmen(), kifu, 35));
}

TEST(Kifu, DropResultsRemovesOnlyTrailingMarkers) {
  Kifu kifu;
  Banmen position;
  AppendMarker(kifu, position, kSashiteChudan);
  PlayUsi(kifu, position, "7g7f");
  AppendMarker(kifu, position, kSashiteChudan);
  AppendMarker(kifu, position, kSashiteToryo);
  // Dropping works from the tail and stops at the first real move, so the marker before 7g7f
  // stays: head, marker and move make 3. Where there is no move at all it stops at the head.
  kifu.DropResults();
  EXPECT_EQ(kifu.Count(), 3);
  EXPECT_TRUE(kifu.Tail()->move.IsMove());

  Kifu markers_only;
  AppendMarker(markers_only, position, kSashiteToryo);
  markers_only.DropResults();
  EXPECT_EQ(markers_only.Count(), 1);
}

TEST(Kifu, CopyIsDeep) {
  Kifu kifu;
  Banmen position;
  RandomGame(3, 30, kifu, position);
  // Fields set by hand at one node, so that a copy made by only appending the moves again would
  // show a difference.
  kifu.At(7)->senkei = 4;
  kifu.At(7)->yosoku = 0x12345678;
  Kifu copy;
  RandomGame(4, 5, copy, position);  // replaced by the copy
  copy.CopyFrom(kifu);
  ExpectWellLinked(copy);
  ASSERT_EQ(copy.Count(), kifu.Count());
  for (int n = 1; n < kifu.Count(); ++n) {
    const KifuNode* a = kifu.At(n);
    const KifuNode* b = copy.At(n);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->move, b->move);
    EXPECT_EQ(a->text, b->text);
    EXPECT_EQ(a->seconds, b->seconds);
    EXPECT_EQ(a->senkei, b->senkei);
    EXPECT_EQ(a->yosoku, b->yosoku);
  }
  copy.Clear();
  EXPECT_EQ(copy.Count(), 1);
  EXPECT_EQ(kifu.Count(), 31);
  ExpectWellLinked(kifu);
}

TEST(Kifu, UndoAndRedoWalks) {
  Kifu kifu;
  Banmen position;
  RandomGame(5, 50, kifu, position);
  AppendMarker(kifu, position, kSashiteChudan);
  const Banmen end = position;

  EXPECT_EQ(UndoMoves(position, kifu.Tail(), kifu.Count() - 1), 1);
  EXPECT_EQ(position, Banmen());
  EXPECT_EQ(RedoMoves(position, kifu.Head(), kifu.Count() - 1), 1);
  EXPECT_EQ(position, end);
  // Running out of nodes is no failure: the walk returns 1 even though fewer than the three asked
  // for exist.
  EXPECT_EQ(RedoMoves(position, kifu.Tail(), 3), 1) << "nothing left to play";

  // A move that does not fit stops the walk with 0.
  Banmen start;
  // Flipping the owner bit gives the piece of move 20 to the other player, so neither walk can
  // pass it. Forward, 19 moves are played before the stop. Backward, with 50 moves and the marker
  // the tail is node 51, and 40 steps would have to go down to node 12, past node 20.
  kifu.At(20)->move.piece = Koma(kifu.At(20)->move.piece ^ kKomaGote);
  EXPECT_EQ(RedoMoves(start, kifu.Head(), 30), 0);
  EXPECT_EQ(start, FreshReplay(Banmen(), kifu, 19)) << "the walk stops before the bad move";
  EXPECT_EQ(UndoMoves(position, kifu.Tail(), 40), 0);
}

}  // namespace
