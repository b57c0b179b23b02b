// The board view's drawing, checked by the rules it shows on the back
// buffer: the size chosen for a window and its centring, the design and
// piece-set fall-backs, pieces in their squares with their owner's row, the
// hand slots, the last-move fill, the tints, the clock glyphs, and missing
// pictures.
#include <gtest/gtest.h>

#include "tests/frontend/view/board_view_fixture.h"

namespace {

using board_design::GlyphColor;
using board_design::PieceColor;

class ViewRenderTest : public BoardViewFixture {};

TEST_F(ViewRenderTest, ChoosesTheLargestSizeThatFitsAndCentresIt) {
  struct Case {
    int width, height, index;
  };
  const auto k = [](int n, int i) { return board_design::Size(n).k[i]; };
  const Case cases[] = {
      {k(0, 3) - 50, k(0, 4) - 20, 0},   // smaller than size 0: size 0, cut at left and top
      {k(0, 3), k(0, 4), 0},             // exactly size 0's minimum
      {k(3, 3), k(3, 4), 3},             // exactly size 3's minimum
      {k(3, 3) - 1, k(5, 4), 2},         // one pixel too narrow for size 3
      {k(5, 3) + 100, k(4, 4) + 1, 4},   // wide enough for 5, not tall enough
      {k(5, 3) + 301, k(5, 4) + 40, 5},  // larger than every size
  };
  CKVS2View& view = Open(cases[0].width, cases[0].height);
  for (const Case& c : cases) {
    Resize(c.width, c.height);
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
    ASSERT_EQ(view.SizeIndex(), c.index);
    const auto size = board_design::Size(c.index).k;
    const int dx = (c.width - size[1]) / 2, dy = (c.height - size[2]) / 2;
    const auto& current = view.Layout()->k;
    EXPECT_EQ(current[3], dx);
    EXPECT_EQ(current[4], dy);
    EXPECT_EQ(current[7], size[7] + dx);
    EXPECT_EQ(current[8], size[8] + dy);
    EXPECT_EQ(current[24], size[24] + dy);
    EXPECT_EQ(current[27], size[27] + dx);
    EXPECT_EQ(view.CellSize(), 24 + 8 * c.index);
    EXPECT_EQ(view.BackBuffer()->Width(), c.width);
    // The board picture lies at the offsets: the grid corner is where the
    // moved layout says.
    const int gx = current[7] - 1, gy = current[8] - 1;
    if (gx >= 0 && gy >= 0) {
      EXPECT_EQ(At(gx, gy), board_design::kGrid);
    }
  }
  EXPECT_LT(board_design::Size(0).k[3] - 50 - board_design::Size(0).k[1], 0);
}

TEST_F(ViewRenderTest, CrossingASizeThresholdReloadsThePieceSheet) {
  const auto k3 = board_design::Size(2).k;
  CKVS2View& view = Open(k3[3] + 10, k3[4] + 10);
  const CDibImage* sheet = view.PieceSheet();
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->Width(), 16 * 40);
  Resize(k3[3] + 20, k3[4] + 5);  // the same size: only the back buffer again
  EXPECT_EQ(view.PieceSheet(), sheet);
  EXPECT_EQ(view.BackBuffer()->Width(), k3[3] + 20);
  Resize(k3[3] - 1, k3[4]);
  ASSERT_NE(view.PieceSheet(), nullptr);
  EXPECT_EQ(view.PieceSheet()->Width(), 16 * 32);
  EXPECT_EQ(view.SizeIndex(), 1);
}

TEST_F(ViewRenderTest, OutOfRangeDesignAndPieceSetFallBackToTheFirst) {
  for (int wrong : {1, 7, -1}) {
    game_.design = wrong;
    game_.koma_set = wrong;
    CKVS2View& view = Open(800, 600);
    EXPECT_EQ(game_.design, 0) << wrong;
    EXPECT_EQ(game_.koma_set, 0) << wrong;
    EXPECT_TRUE(view.IsDrawable()) << wrong;
  }
  EXPECT_TRUE(message_boxes_.Boxes().empty());
}

TEST_F(ViewRenderTest, PiecesStandInTheirSquaresWithTheirOwnersRow) {
  CKVS2View& view = Open(900, 700);
  // Side 0's pawn on 7g points up, side 1's pawn on 3c down; 5i is side 0's king.
  EXPECT_EQ(CentreOf(view.SquareRect(7, 7)), PieceColor(1, 0));
  EXPECT_EQ(CentreOf(view.SquareRect(3, 3)), PieceColor(1, 1));
  EXPECT_EQ(CentreOf(view.SquareRect(5, 9)), PieceColor(8, 0));
  EXPECT_EQ(CentreOf(view.SquareRect(5, 5)), board_design::kWood);
  // Black outlines became entry 15, the key colour left the square's wood.
  const ViewRect sq = view.SquareRect(7, 7);
  const int c = view.CellSize();
  const int left = sq.left + (sq.Width() - c) / 2, top = sq.top + (sq.Height() - c) / 2;
  EXPECT_EQ(IndexAt(left + 1, top + 5), 15);
  EXPECT_EQ(At(left, top + 5), board_design::kWood);
  // Square 9i is the bottom-left one, 1a the top-right one.
  EXPECT_LT(view.SquareRect(9, 9).left, view.SquareRect(1, 9).left);
  EXPECT_GT(view.SquareRect(9, 9).top, view.SquareRect(9, 1).top);

  view.OnReverseBoard();
  EXPECT_EQ(CentreOf(view.SquareRect(7, 7)), PieceColor(1, 1));
  EXPECT_EQ(CentreOf(view.SquareRect(3, 3)), PieceColor(1, 0));
  EXPECT_GT(view.SquareRect(9, 9).left, view.SquareRect(1, 9).left);
  EXPECT_LT(view.SquareRect(9, 9).top, view.SquareRect(9, 1).top);
  // Reversed, side 1's hand is box 0 (at the right) and side 0's box 1.
  EXPECT_EQ(view.HandRect(1, 0).left, view.Layout()->k[9]);
  EXPECT_EQ(view.HandRect(0, 0).left, view.Layout()->k[11]);
}

TEST_F(ViewRenderTest, HandSlotsFollowTheBoxRules) {
  CKVS2View& view = Open(700, 400);
  ASSERT_EQ(view.CellSize(), 24);
  const auto& k = view.Layout()->k;
  struct Slot {
    int side, kind, left, top, width;
  };
  // g = 24: pawn 3.5 g wide at x + g / 4; others 1.75 g at x + g / 4 or x + 2 g;
  // box 0 (side 0) has pawns at the bottom row, box 1 at the top row.
  const Slot expected[] = {
      {0, 1, k[9] + 6, k[10] + 12 + 72, 84},   {0, 2, k[9] + 48, k[10] + 12 + 48, 42},
      {0, 3, k[9] + 6, k[10] + 12 + 48, 42},   {0, 6, k[9] + 48, k[10] + 12, 42},
      {0, 7, k[9] + 6, k[10] + 12, 42},        {1, 1, k[11] + 6, k[12] + 12, 84},
      {1, 2, k[11] + 6, k[12] + 12 + 24, 42},  {1, 3, k[11] + 48, k[12] + 12 + 24, 42},
      {1, 7, k[11] + 48, k[12] + 12 + 72, 42},
  };
  for (const Slot& s : expected) {
    const ViewRect r = view.HandRect(s.side, s.kind);
    SCOPED_TRACE(testing::Message() << "side " << s.side << " kind " << s.kind);
    EXPECT_EQ(r.left, s.left);
    EXPECT_EQ(r.top, s.top);
    EXPECT_EQ(r.Width(), s.width);
    EXPECT_EQ(r.Height(), 24);
  }
  EXPECT_EQ(view.HandRect(0, 0).Width(), 96);
  EXPECT_EQ(view.HandRect(0, 0).Height(), 120);
}

TEST_F(ViewRenderTest, HandPiecesSpreadOverTheirSlot) {
  game_.banmen.Hand(0, kGin) = 3;
  game_.banmen.Hand(0, kFu) = 2;
  game_.banmen.Hand(1, kKin) = 2;
  game_.banmen.Hand(1, kHisha) = 1;
  CKVS2View& view = Open(700, 400);
  const int c = view.CellSize();
  auto piece_at = [&](int x, int y, int kind, int row) {
    return At(x + c / 2, y + c / 2) == PieceColor(kind, row);
  };
  const ViewRect silver = view.HandRect(0, kGin);  // left edge, middle, right edge
  EXPECT_TRUE(piece_at(silver.left, silver.top, kGin, 0));
  EXPECT_TRUE(piece_at(silver.left + (silver.Width() - c) / 2, silver.top, kGin, 0));
  EXPECT_TRUE(piece_at(silver.right - c, silver.top, kGin, 0));
  const ViewRect pawn = view.HandRect(0, kFu);  // side by side about the centre
  const int centre = pawn.left + pawn.Width() / 2;
  EXPECT_TRUE(piece_at(centre - c, pawn.top, kFu, 0));
  EXPECT_TRUE(piece_at(centre, pawn.top, kFu, 0));
  EXPECT_EQ(At(pawn.left + 2, pawn.top + c / 2), board_design::kHandBox);
  const ViewRect gold = view.HandRect(1, kKin);  // the slot's two edges, row 1
  EXPECT_TRUE(piece_at(gold.left, gold.top, kKin, 1));
  EXPECT_TRUE(piece_at(gold.right - c, gold.top, kKin, 1));
  const ViewRect rook = view.HandRect(1, kHisha);  // one piece: centred
  EXPECT_TRUE(piece_at(rook.left + (rook.Width() - c) / 2, rook.top, kHisha, 1));
  EXPECT_EQ(CentreOf(view.HandRect(1, kFu)), board_design::kHandBox);
}

TEST_F(ViewRenderTest, TintsComeFromTheBoardPicture) {
  CKVS2View& view = Open(900, 700);
  const ColorTable& t = view.Colors();
  EXPECT_EQ(t[10], board_design::kGrid);
  EXPECT_EQ(t[12], board_design::kWood);
  EXPECT_EQ(t[13], board_design::kWood);
  const RgbQuad wood = board_design::kWood;
  EXPECT_EQ(t[11], board_design::rgb(wood.red * 2 / 3, wood.green * 2 / 3, wood.blue * 2 / 3));
  EXPECT_EQ(t[15], board_design::rgb(0, 0, 0));
  EXPECT_EQ(t[249], board_design::rgb(255, 0, 0));
  EXPECT_EQ(view.BackBuffer()->Colors(), t);
}

TEST_F(ViewRenderTest, LastMoveFillLeavesTheGridAndKeepsThePiece) {
  CKVS2View& view = Open(900, 700);
  const ViewRect sq = view.SquareRect(7, 7);
  view.DrawSquare(7, 7, true);
  EXPECT_EQ(IndexAt(sq.left, sq.top), 11);
  EXPECT_EQ(IndexAt(sq.right - 2, sq.bottom - 2), 11);
  EXPECT_EQ(At(sq.right - 1, sq.top + 3), board_design::kGrid);
  EXPECT_EQ(CentreOf(sq), PieceColor(1, 0));
  view.DrawSquare(7, 7, false, true);
  EXPECT_EQ(At(sq.left, sq.top), board_design::kWood);
  ASSERT_FALSE(host_.repainted.empty());
  const ViewRect copied = host_.repainted.back();
  EXPECT_EQ(copied.Width(), view.CellSize());
  EXPECT_EQ(CentreX(copied), CentreX(sq));
}

TEST_F(ViewRenderTest, ClockTimesPutTheirGlyphsWhereTheFormatSays) {
  CKVS2View& view = Open(900, 700);
  const auto& k = view.Layout()->k;
  const int right = 400;
  // Each glyph by its left edge, in half digit widths before the right edge.
  struct Case {
    int seconds;
    int row;
    std::vector<std::pair<int, int>> glyphs;  // (half widths, glyph)
  };
  const Case cases[] = {
      {3599, 1, {{9, 5}, {7, 9}, {5, 11}, {4, 5}, {2, 9}}},                      // 59:59
      {3600, 2, {{12, 1}, {10, 11}, {9, 0}, {7, 0}, {5, 11}, {4, 0}, {2, 0}}},   // 1:00:00
      {36000, 2, {{14, 1}, {12, 0}, {10, 11}, {9, 0}, {7, 0}, {4, 0}, {2, 0}}},  // 10:00:00
  };
  int y = 40;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    const int w = c.row == 1 ? k[33] : k[32];
    view.DrawClockTime(right, y, c.seconds);
    for (const auto& [halves, glyph] : c.glyphs) {
      const int left = right - halves / 2 * w - (halves % 2) * (w / 2);
      EXPECT_EQ(At(left + 1, y + 1), GlyphColor(c.row, glyph)) << "glyph " << glyph;
    }
    if (c.seconds < 36000) {
      EXPECT_NE(At(right - 7 * w + 1, y + 1), GlyphColor(c.row, 0));
    }
    y += k[36] + 4;
  }
}

TEST_F(ViewRenderTest, ClockStatesDrawTheirLabelsAndMarkers) {
  game_.clock[0][4] = 2;  // main time running down: 300 s left, 30 s byoyomi
  game_.clock[0][5] = 300;
  game_.clock[0][1] = 30;
  CKVS2View& view = Open(900, 700);
  const auto& k = view.Layout()->k;
  const ViewRect area = view.ClockRect(0);
  const int y0 = area.top + (area.Height() - 3 * k[36]) / 2;
  for (int n = 0; n < 3; ++n)
    EXPECT_EQ(At(area.left + 1, y0 + n * k[36] + 1), GlyphColor(0, 2 + n));
  EXPECT_EQ(At(area.left + k[34] + 1, y0 + 1), GlyphColor(1, 13));  // state marker on line 0
  EXPECT_EQ(At(area.right - 3 * k[33] + 1, y0 + k[36] + 1), GlyphColor(1, 10));  // the slash
  EXPECT_EQ(At(area.right - k[33] + 1, y0 + k[36] + 1), GlyphColor(1, 0));       // byoyomi 30
  EXPECT_EQ(At(area.right - 2 * k[33] + 1, y0 + k[36] + 1), GlyphColor(1, 3));
  // Side 1 in state 0: two lines, labels 0 and 1.
  const ViewRect b = view.ClockRect(1);
  const int b0 = b.top + (b.Height() - 2 * k[36]) / 2;
  EXPECT_EQ(At(b.left + 1, b0 + 1), GlyphColor(0, 0));
  EXPECT_EQ(At(b.left + 1, b0 + k[36] + 1), GlyphColor(0, 1));
}

TEST_F(ViewRenderTest, ReversedFileLabelsStartAtTheLeftOfTheBottomStrip) {
  CKVS2View& view = Open(900, 700);
  const auto& k = view.Layout()->k;
  const int c = view.CellSize();
  const int v = c == 24 ? 0 : 2, t = c / 2 - 2 * v;
  auto ink_in = [&](int x, int y) {
    int ink = 0;
    for (int yy = y; yy < y + t; ++yy)
      for (int xx = x; xx < x + t; ++xx) ink += IndexAt(xx, yy) == 12;
    return ink;
  };
  const int label_x = k[7] + k[5] / 2 - c / 4 + v;  // column 0
  EXPECT_GT(ink_in(label_x, k[8] - c / 2 + v), 3);  // "９" above the left column
  EXPECT_EQ(ink_in(label_x, k[8] + 9 * k[6] + v), 0);
  view.OnReverseBoard();
  EXPECT_GT(ink_in(label_x, k[8] + 9 * k[6] + v), 3);  // "１" below the left column
  EXPECT_EQ(ink_in(label_x, k[8] - c / 2 + v), 0);
}

TEST_F(ViewRenderTest, HiddenPiecesAreDrawnBlankInTheirOwnersRow) {
  game_.mode = 2 | 0x4000;
  game_.show_movable = 0;
  game_.banmen.Hand(1, kKin) = 1;
  CKVS2View& view = Open(900, 700);
  EXPECT_EQ(CentreOf(view.SquareRect(7, 7)), PieceColor(13, 0));
  EXPECT_EQ(CentreOf(view.SquareRect(3, 3)), PieceColor(13, 1));
  EXPECT_EQ(CentreOf(view.HandRect(1, kKin)), PieceColor(13, 1));
  // The movable squares are marked even with the option off.
  const ViewRect target = view.SquareRect(7, 6);
  view.OnLButtonDown(CentreX(view.SquareRect(7, 7)), CentreY(view.SquareRect(7, 7)), 0);
  EXPECT_EQ(IndexAt(CentreX(target), CentreY(target)), 11);
}

TEST_F(ViewRenderTest, MissingPicturesLeaveAWorkingWindowAndOneMessage) {
  std::filesystem::remove(folder_ / "bitmaps" / "koma24.bmp");
  std::filesystem::remove(folder_ / "bitmaps" / "koma32.bmp");
  const auto k = board_design::Size(0).k;
  CKVS2View& view = Open(k[3], k[4]);
  EXPECT_FALSE(view.IsDrawable());
  ASSERT_NE(view.BackBuffer(), nullptr);
  // The board picture is shown in its own colours, without pieces.
  EXPECT_EQ(At(view.Layout()->k[7] - 1, view.Layout()->k[8] - 1), board_design::kGrid);
  EXPECT_EQ(CentreOf(view.SquareRect(7, 7)), board_design::kWood);
  Resize(k[3] + 10, k[4] + 10);
  Resize(board_design::Size(1).k[3], board_design::Size(1).k[4]);
  view.DrawBoardAndHands();
  view.DrawSquare(5, 5, true, true);
  view.DrawClocks(2);
  view.DrawDragImage(10, 10);
  view.OnLButtonDown(100, 100, 0);
  view.OnKeyDown(13);
  EXPECT_EQ(view.DragState(), 0);
  const auto boxes = message_boxes_.Boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].request.text.find("bitmaps フォルダ"), std::string::npos);
  // A size whose pictures are there draws again.
  Resize(board_design::Size(2).k[3], board_design::Size(2).k[4]);
  EXPECT_TRUE(view.IsDrawable());
  EXPECT_EQ(CentreOf(view.SquareRect(7, 7)), PieceColor(1, 0));
}

TEST_F(ViewRenderTest, SideToMoveAndRecordWindowPlace) {
  struct Case {
    int teban, teaiwari;
    const char* text;
  };
  const Case cases[] = {
      {0, 0, "先手番"},     {1, 0, "後手番"},     {0, 0x400, "先手番"},
      {0, 0x100, "下手番"}, {1, 0x303, "上手番"},
  };
  CKVS2View& view = Open(900, 700);
  for (const Case& c : cases) {
    game_.banmen.teban = c.teban;
    game_.banmen.Teaiwari = c.teaiwari;
    view.ShowSideToMove();
    EXPECT_EQ(host_.panes[2], c.text);
  }
  const auto& k = view.Layout()->k;
  EXPECT_TRUE(record_window_.visible);
  EXPECT_EQ(record_window_.placed.left, 100 + k[27]);
  EXPECT_EQ(record_window_.placed.top, 100 + k[28]);
  EXPECT_EQ(record_window_.placed.Width(), k[29]);
  EXPECT_EQ(record_window_.lines.size(), 1u);
}

}  // namespace
