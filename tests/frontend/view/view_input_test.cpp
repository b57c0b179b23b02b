// Move input on the board view: the mouse's drag and click states, the
// promotion question, the movable-square marks, the right button, the board
// editor's placing, and the keyboard cursor with its key table.
#include <gtest/gtest.h>

#include "tests/frontend/view/board_view_fixture.h"

namespace {

using board_design::PieceColor;

class ViewInputTest : public BoardViewFixture {
 protected:
  CKVS2View& OpenGame() { return Open(900, 700); }
  CKVS2View& OpenEdit() {
    game_.mode = 1;
    return Open(900, 700);
  }
  int Moves() const { return game_.kifu->Count() - 1; }
  // A position from rows of files 9..1, rank 1 first: "." empty, upper case
  // side 0, lower case side 1, "+" before a promoted piece.
  void SetBoard(std::initializer_list<std::pair<const char*, int>> pieces) {
    for (int f = 1; f <= 9; ++f)
      for (int r = 1; r <= 9; ++r) game_.banmen.At(f, r) = kNoKoma;
    for (const auto& [square, code] : pieces)
      game_.banmen.At(square[0] - '0', square[1] - '0') = Koma(code);
  }
};

TEST_F(ViewInputTest, DragAndDropMakesTheMove) {
  CKVS2View& view = OpenGame();
  DragMove(7, 7, 7, 6);
  EXPECT_EQ(Moves(), 1);
  EXPECT_EQ(game_.banmen.At(7, 6), kFu);
  EXPECT_EQ(game_.banmen.At(7, 7), 0);
  EXPECT_EQ(view.DragState(), 0);
  EXPECT_FALSE(view.DragImageShown());
  EXPECT_EQ(CentreOf(view.SquareRect(7, 6)), PieceColor(kFu, 0));
  EXPECT_EQ(IndexAt(view.SquareRect(7, 6).left, view.SquareRect(7, 6).top), 11);  // last move
}

TEST_F(ViewInputTest, PressesThatPickNothing) {
  CKVS2View& view = OpenGame();
  Press(3, 3);  // the opponent's pawn during side 0's turn
  EXPECT_EQ(view.DragState(), 0);
  Press(kSenteHandFile, kFu);  // an empty hand slot
  EXPECT_EQ(view.DragState(), 0);
  Press(5, 5);  // an empty square
  EXPECT_EQ(view.DragState(), 0);
  game_.mode = 2 | 0x10;  // the computer is thinking
  Press(7, 7);
  EXPECT_EQ(view.DragState(), 0);
  game_.mode = 0;  // record browsing
  Press(7, 7);
  EXPECT_EQ(view.DragState(), 0);
  EXPECT_EQ(game_.banmen, Banmen());
}

TEST_F(ViewInputTest, ClickAndClickDropsOnTheSecondClick) {
  CKVS2View& view = OpenGame();
  Press(2, 7);
  Release(2, 7);
  EXPECT_EQ(view.DragState(), 2);
  EXPECT_EQ(game_.banmen.At(2, 7), 0);  // carried
  EXPECT_EQ(view.CarriedPiece(), kFu);
  view.OnMouseMove(300, 300, 0);
  EXPECT_TRUE(view.DragImageShown());
  Press(2, 6);
  EXPECT_EQ(view.DragState(), 3);
  Release(2, 6);
  EXPECT_EQ(Moves(), 1);
  EXPECT_EQ(game_.banmen.At(2, 6), kFu);
}

TEST_F(ViewInputTest, DroppingBackOrOutsideChangesNothing) {
  CKVS2View& view = OpenGame();
  // Back on its own square after a drag through another: no move, no foul.
  Press(7, 7);
  view.OnMouseMove(CentreX(view.SquareRect(5, 5)), CentreY(view.SquareRect(5, 5)), 0);
  Press(7, 7);
  EXPECT_EQ(view.DragState(), 1);
  Release(7, 7);
  EXPECT_EQ(view.DragState(), 2);
  Press(7, 7);
  Release(7, 7);
  EXPECT_EQ(view.DragState(), 0);
  // An illegal target, and a release outside the board and hands.
  DragMove(7, 7, 7, 4);
  view.OnLButtonDown(CentreX(view.SquareRect(1, 7)), CentreY(view.SquareRect(1, 7)), 0);
  view.OnLButtonUp(2, 2, 0);
  // The right button cancels a carry; so does Escape.
  Press(8, 8);
  view.OnRButtonDown(10, 10, 0);
  Press(8, 8);
  Release(8, 8);
  EXPECT_EQ(view.DragState(), 2);
  EXPECT_TRUE(view.OnKeyDown(27));
  EXPECT_EQ(view.DragState(), 0);
  EXPECT_EQ(Moves(), 0);
  EXPECT_EQ(game_.banmen, Banmen());
  EXPECT_TRUE(notices_.asked.empty());
  EXPECT_EQ(CentreOf(view.SquareRect(7, 7)), PieceColor(kFu, 0));
}

TEST_F(ViewInputTest, PromotionQuestionOutcomes) {
  struct Case {
    std::deque<int> answers;
    int moves;
    int on_target;  // the piece on 3c afterwards
  };
  const Case cases[] = {
      {{0}, 1, kGin + 8},  // 成
      {{1}, 1, kGin},      // 不成
      {{-1}, 0, 0},        // closed by other means: the silver stays where it was
      {{2}, 0, 0},
  };
  for (const Case& c : cases) {
    game_.kifu->Clear();
    game_.current_ply = 0;
    game_.current_node = game_.kifu->Head();
    SetBoard({{"59", kGyoku}, {"51", kGyoku | 0x10}, {"44", kGin}});
    game_.banmen.teban = 0;
    notices_.answers = c.answers;
    notices_.asked.clear();
    CKVS2View& view = OpenGame();
    DragMove(4, 4, 3, 3);
    SCOPED_TRACE(c.answers.front());
    ASSERT_EQ(notices_.asked.size(), 1u);
    EXPECT_EQ(notices_.asked[0].caption, "成/不成");
    EXPECT_EQ(notices_.asked[0].text, "成りますか");
    EXPECT_EQ(notices_.asked[0].buttons, "成(&Y)\n不成(&N)");
    const ViewRect column = view.SquareRect(3, 1);
    EXPECT_EQ(notices_.asked[0].x_spec, 0x10000 | (100 + CentreX(column)));
    EXPECT_EQ(notices_.asked[0].y_spec,
              0x10000 | (100 + view.Layout()->k[8] + view.Layout()->k[6] * 9 / 2));
    EXPECT_EQ(Moves(), c.moves);
    EXPECT_EQ(game_.banmen.At(3, 3), c.on_target);
    EXPECT_EQ(game_.banmen.At(4, 4), c.moves ? 0 : kGin);
    EXPECT_EQ(view.DragState(), 0);
  }
}

TEST_F(ViewInputTest, APawnReachingTheLastRankPromotesWithoutAQuestion) {
  SetBoard({{"59", kGyoku}, {"51", kGyoku | 0x10}, {"12", kFu}});
  OpenGame();
  DragMove(1, 2, 1, 1);
  EXPECT_TRUE(notices_.asked.empty());
  EXPECT_EQ(game_.banmen.At(1, 1), kTokin);
}

TEST_F(ViewInputTest, MarksShowTheMovableSquaresUntilTheDrop) {
  CKVS2View& view = OpenGame();
  auto marked = [&](int f, int r) {
    return IndexAt(CentreX(view.SquareRect(f, r)), CentreY(view.SquareRect(f, r))) == 11;
  };
  Press(2, 8);  // the rook: 1h and 3h-7h; 8h holds the own bishop, 2g the own pawn
  EXPECT_TRUE(marked(1, 8));
  for (int f = 3; f <= 7; ++f) EXPECT_TRUE(marked(f, 8)) << f;
  EXPECT_FALSE(marked(2, 7));
  EXPECT_FALSE(marked(2, 6));
  EXPECT_FALSE(marked(8, 8));
  Release(5, 8);
  EXPECT_FALSE(marked(1, 8));
  EXPECT_EQ(game_.banmen.At(5, 8), kHisha);
  // The knight's jumps: to a capture, not onto an own piece; the option off shows none.
  SetBoard({{"59", kGyoku}, {"51", kGyoku | 0x10}, {"55", kKei}, {"63", kFu | 0x10}, {"43", kFu}});
  game_.banmen.teban = 0;
  view.DrawBoardAndHands();
  Press(5, 5);
  EXPECT_TRUE(marked(6, 3));
  EXPECT_FALSE(marked(4, 3));
  EXPECT_FALSE(marked(5, 4));
  view.OnRButtonDown(0, 0, 0);
  game_.show_movable = 0;
  Press(5, 5);
  EXPECT_FALSE(marked(6, 3));
}

TEST_F(ViewInputTest, RightButtonCyclesAPieceInBoardEdit) {
  CKVS2View& view = OpenEdit();
  const int expected[] = {kTokin, kFu | 0x10, kTokin | 0x10, kFu};
  for (int code : expected) {
    view.OnRButtonDown(CentreX(view.SquareRect(7, 7)), CentreY(view.SquareRect(7, 7)), 0);
    EXPECT_EQ(game_.banmen.At(7, 7), code);
  }
  EXPECT_EQ(CentreOf(view.SquareRect(7, 7)), PieceColor(kFu, 0));
  view.OnRButtonDown(CentreX(view.SquareRect(4, 9)), CentreY(view.SquareRect(4, 9)), 0);
  EXPECT_EQ(game_.banmen.At(4, 9), kKin | 0x10);  // a gold changes side
  EXPECT_EQ(CentreOf(view.SquareRect(4, 9)), PieceColor(kKin, 1));
  game_.mode = 2;
  view.OnRButtonDown(CentreX(view.SquareRect(5, 9)), CentreY(view.SquareRect(5, 9)), 0);
  EXPECT_EQ(game_.banmen.At(5, 9), kGyoku);  // not in a game
}

TEST_F(ViewInputTest, BoardEditPlacesPiecesFreely) {
  game_.banmen.Hand(0, kHisha) = 1;
  game_.banmen.At(3, 3) = koma_of(kKei, 1);
  game_.banmen.At(4, 4) = koma_of(kKei, 1);
  CKVS2View& view = OpenEdit();
  // A rook from the hand onto an opponent's knight: the knight goes to that hand.
  DragMove(kSenteHandFile, kHisha, 3, 3);
  EXPECT_EQ(game_.banmen.At(3, 3), kHisha);
  EXPECT_EQ(game_.banmen.Hand(0, kHisha), 0);
  EXPECT_EQ(game_.banmen.Hand(0, kKei), 1);
  EXPECT_EQ(CentreOf(view.HandRect(0, kKei)), PieceColor(kKei, 0));
  // A rook from a square onto a knight: the knight goes to the rook's square.
  DragMove(3, 3, 4, 4);
  EXPECT_EQ(game_.banmen.At(4, 4), kHisha);
  EXPECT_EQ(game_.banmen.At(3, 3), kKei | 0x10);
  EXPECT_EQ(CentreOf(view.SquareRect(3, 3)), PieceColor(kKei, 1));
  // A king onto a hand is refused and goes back; a promoted piece goes in unpromoted.
  DragMove(5, 9, kSenteHandFile, kFu);
  EXPECT_EQ(game_.banmen.At(5, 9), kGyoku);
  EXPECT_EQ(CentreOf(view.SquareRect(5, 9)), PieceColor(kGyoku, 0));
  game_.banmen.At(5, 5) = koma_of(kRyu, 1);
  DragMove(5, 5, kGoteHandFile, kFu);
  EXPECT_EQ(game_.banmen.At(5, 5), 0);
  EXPECT_EQ(game_.banmen.Hand(1, kHisha), 1);
  // A hand piece may not land on a king.
  DragMove(kSenteHandFile, kKei, 5, 1);
  EXPECT_EQ(game_.banmen.At(5, 1), kGyoku | 0x10);
  EXPECT_EQ(game_.banmen.Hand(0, kKei), 1);
  EXPECT_EQ(Moves(), 0);
}

TEST_F(ViewInputTest, KeyboardCursorWalksTheBoardAndTheHands) {
  CKVS2View& view = OpenGame();
  constexpr int S = kSenteHandFile, G = kGoteHandFile;
  struct Step {
    int vk, x, y;  // a key and the place the cursor is on after it
  };
  const Step steps[] = {
      {'K', 1, 1},  // the first key only shows it
      {40, 1, 2},      {98, 1, 3},      {50, 1, 4},
      {'K', 1, 5},     {40, 1, 6},      {40, 1, 7},
      {40, 1, 8},      {40, 1, 9},      {39, S, kFu},  // right of 1i: side 0's pawns
      {38, S, kKei},   {102, S, kKyo},  {104, S, kGin},
      {56, S, kKaku},  {56, S, kKaku},                    // the box's top row
      {37, S, kHisha}, {'U', 1, 6},     {33, S, kHisha},  // up-right onto rank 5: counts as 6
      {36, 1, 5},      {38, 1, 4},      {38, 1, 3},
      {38, 1, 2},      {'O', 1, 2},  // right of 1b: stays on file 1
      {100, 2, 2},     {52, 3, 2},      {37, 4, 2},
      {37, 5, 2},      {37, 6, 2},      {37, 7, 2},
      {37, 8, 2},      {37, 9, 2},      {37, G, kKei},
      {37, G, kKyo},   {38, G, kFu},    {35, G, kKyo},  // down-left
      {39, G, kKei},   {'L', 9, 3},     {40, 9, 4},
      {40, 9, 5},      {37, G, kHisha},  // rank 5 counts as 4
      {34, 9, 5},      {51, 8, 6},      {'J', 9, 7},
      {97, G + 0, 0},  // down-left of 9g: stays on 9h
      {105, 8, 7},     {57, 7, 6},      {103, 8, 5},
      {55, 9, 4},
  };
  for (const Step& step : steps) {
    if (step.x == G + 0 && step.y == 0) {
      EXPECT_TRUE(view.OnKeyDown(step.vk));
      EXPECT_EQ(view.KeyCursor().x, 9);
      EXPECT_EQ(view.KeyCursor().y, 8);
      continue;
    }
    EXPECT_TRUE(view.OnKeyDown(step.vk)) << step.vk;
    SCOPED_TRACE(testing::Message() << "key " << step.vk);
    EXPECT_EQ(view.KeyCursor().x, step.x);
    EXPECT_EQ(view.KeyCursor().y, step.y);
    EXPECT_TRUE(view.KeyFrameShown());
  }
  EXPECT_FALSE(view.OnKeyDown('A'));
  EXPECT_FALSE(view.OnKeyDown(112));  // F1
  // A mouse press hides it; the next key only shows it again.
  view.OnLButtonDown(1, 1, 0);
  EXPECT_FALSE(view.KeyCursorShown());
  view.OnKeyDown(38);
  EXPECT_EQ(view.KeyCursor().y, 4);
  EXPECT_TRUE(view.KeyFrameShown());
}

TEST_F(ViewInputTest, KeyboardStepsFollowTheScreenWhenReversed) {
  CKVS2View& view = OpenGame();
  view.OnReverseBoard();
  const int steps[][3] = {
      {38, 1, 1},  // shown on 1a
      {37, 1, 1},  // left of 1a (bottom left on screen): no hand there
      {39, 2, 1}, {38, 2, 2}, {40, 2, 1}, {37, 1, 1},
  };
  for (const auto& s : steps) {
    view.OnKeyDown(s[0]);
    EXPECT_EQ(view.KeyCursor().x, s[1]) << s[0];
    EXPECT_EQ(view.KeyCursor().y, s[2]) << s[0];
  }
  for (int i = 0; i < 8; ++i) view.OnKeyDown(38);  // up to 1i, the top left
  view.OnKeyDown(37);
  EXPECT_EQ(view.KeyCursor().x, kSenteHandFile);  // side 0's box is the top-left one now
  EXPECT_EQ(view.KeyCursor().y, kFu);
  const ViewRect box = view.HandRect(0, 0);
  EXPECT_LT(box.left, view.SquareRect(1, 9).left);
  EXPECT_LT(box.top, view.SquareRect(1, 5).top);
}

TEST_F(ViewInputTest, KeyboardPicksAndDrops) {
  CKVS2View& view = OpenGame();
  view.OnKeyDown(13);   // shows the cursor on 1a
  view.OnKeyDown(' ');  // nothing of side 0 there: the frame comes back
  EXPECT_EQ(view.DragState(), 0);
  EXPECT_TRUE(view.KeyFrameShown());
  for (int i = 0; i < 6; ++i) view.OnKeyDown(37);
  for (int i = 0; i < 6; ++i) view.OnKeyDown(40);
  ASSERT_EQ(view.KeyCursor().x, 7);
  ASSERT_EQ(view.KeyCursor().y, 7);
  view.OnKeyDown('I');
  EXPECT_EQ(view.DragState(), 2);
  EXPECT_FALSE(view.KeyFrameShown());
  EXPECT_TRUE(view.DragImageShown());
  view.OnKeyDown(101);  // keypad 5 drops at the cursor: it is still 7g, no move
  EXPECT_EQ(view.DragState(), 0);
  EXPECT_EQ(game_.banmen.At(7, 7), kFu);
  view.OnKeyDown(12);  // shows the cursor again
  view.OnKeyDown(53);  // pick
  view.OnKeyDown(38);
  view.OnKeyDown(13);
  EXPECT_EQ(Moves(), 1);
  EXPECT_EQ(game_.banmen.At(7, 6), kFu);
  EXPECT_FALSE(view.KeyCursorShown());
  // The second player's turn: the keys are the board's only for a human to move.
  game_.player_type[1] = Taikyoku::kComputer;
  EXPECT_FALSE(view.OnKeyDown(13));
}

TEST_F(ViewInputTest, DeactivationWithTheCursorShownPutsTheCarryBack) {
  CKVS2View& view = OpenGame();
  for (int vk : {13, 37, 37, 37, 37, 37, 37, 40, 40, 40, 40, 40, 40, 13}) view.OnKeyDown(vk);
  ASSERT_EQ(view.DragState(), 2);
  EXPECT_EQ(game_.banmen.At(7, 7), 0);
  view.OnActivateView(false);
  EXPECT_EQ(view.DragState(), 0);
  EXPECT_FALSE(view.KeyCursorShown());
  EXPECT_EQ(game_.banmen.At(7, 7), kFu);
}

TEST_F(ViewInputTest, ABusyViewDropsTheMoveAndACancelFromOutsidePutsBackOnce) {
  CKVS2View& view = OpenGame();
  ASSERT_TRUE(view.TakeBusy());  // a computer answer or a time-out is being applied
  DragMove(7, 7, 7, 6);
  view.ReleaseBusy();
  EXPECT_EQ(Moves(), 0);
  EXPECT_EQ(game_.banmen, Banmen());
  EXPECT_EQ(view.DragState(), 0);
  // The time-out cancels a keyboard carry: the cursor goes, the piece comes back once.
  for (int vk : {13, 37, 37, 37, 37, 37, 37, 40, 40, 40, 40, 40, 40, 13}) view.OnKeyDown(vk);
  ASSERT_EQ(view.DragState(), 2);
  view.CancelDrag();
  view.CancelDrag();
  EXPECT_FALSE(view.KeyCursorShown());
  EXPECT_EQ(view.DragState(), 0);
  EXPECT_EQ(game_.banmen, Banmen());
  EXPECT_EQ(CentreOf(view.SquareRect(7, 7)), PieceColor(kFu, 0));
}

}  // namespace
