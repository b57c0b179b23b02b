// The board view over the install folder's own designs and piece sets:
// every design, piece set and size loads without a message, its layout
// stays inside the board picture, and a piece is drawn in its square from
// its owner's row of the sheet, in both orientations.
#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/frontend/view/board_view_fixture.h"

namespace {

// Needs KORVANE2_HOME to name an install folder. real_ is the config the tests walk themselves;
// OpenReal passes it on to the fixture and loads a new one in its place.
class ViewRealDesignTest : public BoardViewFixture {
 protected:
  void SetUp() override {
    const char* home = std::getenv("KORVANE2_HOME");
    // A fatal assertion leaves SetUp at once, so no string is built from a null pointer below.
    ASSERT_NE(home, nullptr);
    home_ = std::string(home) + "/";
    install_folder_ = home_;
    ASSERT_EQ(LoadDesignConfig(home_, real_), 1);
  }
  CKVS2View& OpenReal(int design, int pieces, int width, int height) {
    game_.design = design;
    game_.koma_set = pieces;
    // The move gives the record list away, so real_ is loaded again for the next round, which
    // walks it from the start.
    designs_ = std::move(real_);
    LoadDesignConfig(home_, real_);
    Open(width, height);
    return *view_;
  }
  // The back buffer holds the sheet's cell wherever the sheet is not the key.
  ::testing::AssertionResult DrawnFromSheet(const ViewRect& square, int kind, int row) {
    if (!view_->PieceSheet()) return ::testing::AssertionFailure() << "no piece sheet";
    const int c = view_->CellSize();
    const CDibImage& sheet = *view_->PieceSheet();
    // The cell is centred in its square: a square 47 wide with a cell of 40 starts the piece 3
    // pixels in.
    const int left = square.left + (square.Width() - c) / 2;
    const int top = square.top + (square.Height() - c) / 2;
    int inked = 0;
    for (int y = 0; y < c; ++y) {
      for (int x = 0; x < c; ++x) {
        // Kinds run across the sheet and owners down it: with c = 40, kind 1 in row 1 starts at x
        // 40, y 40.
        const int source = sheet.Row(row * c + y)[kind * c + x];
        if (source == 0) continue;
        ++inked;
        if (IndexAt(left + x, top + y) != source) {
          return ::testing::AssertionFailure() << "differs at " << x << ", " << y;
        }
      }
    }
    // Key pixels are skipped above, so a blank cell would match anything. A cell of 24 needs at
    // least 192 inked pixels of its 576.
    if (inked < c * c / 3) return ::testing::AssertionFailure() << "too little of the piece";
    return ::testing::AssertionSuccess();
  }
  std::string home_;
  DesignConfig real_;
};

TEST_F(ViewRealDesignTest, EveryDesignSizeAndPieceSetDrawsItsPieces) {
  ASSERT_GE(real_.design_count, 2);
  ASSERT_GE(real_.piece_sets.size(), 2u);
  const int designs = real_.design_count;
  const int sets = static_cast<int>(real_.piece_sets.size());
  for (int design = 0; design < designs; ++design) {
    for (int pieces = 0; pieces < sets; ++pieces) {
      for (int n = 0; n < kDesignSizeCount; ++n) {
        SCOPED_TRACE(testing::Message()
                     << "design " << design << " pieces " << pieces << " size " << n);
        const DesignRecord* record = real_.designs.get();
        for (int i = 0; i < design; ++i) record = record->next.get();
        // k refers into the list that OpenReal is about to move out of real_, so the record is
        // looked up afresh in each round.
        const auto& k = record->sizes[n].k;
        // The window is exactly this size's minimum, k[3] by k[4], so the view must settle on size
        // n and not a smaller one.
        CKVS2View& view = OpenReal(design, pieces, k[3], k[4]);
        ASSERT_TRUE(view.IsDrawable());
        ASSERT_EQ(view.SizeIndex(), n);
        // The whole layout lies inside the window.
        for (const ViewRect& r : {view.SquareRect(9, 1), view.SquareRect(1, 9), view.HandRect(0, 0),
                                  view.HandRect(1, 0), view.ClockRect(0), view.ClockRect(1),
                                  view.NameRect(0), view.NameRect(1)}) {
          EXPECT_GE(r.left, 0);
          EXPECT_GE(r.top, 0);
          EXPECT_LE(r.right, k[3]);
          EXPECT_LE(r.bottom, k[4]);
        }
        EXPECT_TRUE(DrawnFromSheet(view.SquareRect(7, 7), kFu, 0));
        EXPECT_TRUE(DrawnFromSheet(view.SquareRect(5, 1), kGyoku, 1));
        view.OnReverseBoard();
        // Reversing swaps the rows: side 0's pawn now comes from row 1 and side 1's bishop on 2b
        // from row 0.
        EXPECT_TRUE(DrawnFromSheet(view.SquareRect(7, 7), kFu, 1));
        EXPECT_TRUE(DrawnFromSheet(view.SquareRect(2, 2), kKaku, 0));
      }
    }
  }
  EXPECT_TRUE(message_boxes_.Boxes().empty());
}

TEST_F(ViewRealDesignTest, MarksAndTheLastMoveFillShowOnTheRealBoard) {
  CKVS2View& view = OpenReal(0, 0, 1024, 768);
  const ViewRect target = view.SquareRect(7, 6);
  const int before = IndexAt(CentreX(target), CentreY(target));
  // Entry 11 must be absent beforehand, or finding it after the press would prove nothing about
  // the mark.
  EXPECT_NE(before, 11);
  Press(7, 7);
  EXPECT_EQ(IndexAt(CentreX(target), CentreY(target)), 11);
  Release(7, 6);
  EXPECT_EQ(game_.banmen.At(7, 6), kFu);
  // The fill is probed near the corner because the moved pawn now covers the centre.
  EXPECT_EQ(IndexAt(target.left + 1, target.top + 1), 11);
  EXPECT_TRUE(DrawnFromSheet(target, kFu, 0));
}

}  // namespace
