// The arithmetic of printed records: rows and pages, where each move stands,
// the diagram numbers the moves carry, and hand counts in kanji.
#include "frontend/print/record_print_layout.h"

#include <gtest/gtest.h>

namespace {

struct PagesCase {
  int u, width, height, moves;
  int rows, per_page, pages;
};

TEST(RecordPrintLayout, RowsMovesAndPages) {
  const PagesCase cases[] = {
      {10, 1000, 480, 0, 20, 80, 1},   // no moves: one page with the first diagram
      {10, 1000, 480, 80, 20, 80, 1},  // a full page
      {10, 1000, 480, 81, 20, 80, 2},  // one move more: a second page
      {10, 1000, 500, 89, 22, 88, 2},
      {10, 1000, 290, 5, 1, 4, 2},     // room for one row
      {10, 1000, 200, 9, 1, 4, 3},     // no room for a row: still one row a page
      {0, 1000, 200, 3, 172, 688, 1},  // no line height: one pixel a line
  };
  for (const PagesCase& c : cases) {
    const PrintLayout layout = MakePrintLayout(c.u, c.width, c.height, c.moves);
    EXPECT_EQ(layout.rows, c.rows) << c.height << " " << c.moves;
    EXPECT_EQ(layout.per_page, c.per_page) << c.height << " " << c.moves;
    EXPECT_EQ(layout.pages, c.pages) << c.height << " " << c.moves;
    for (int page = 1; page <= c.pages; ++page) EXPECT_TRUE(PageIsPrinted(layout, page));
    EXPECT_FALSE(PageIsPrinted(layout, c.pages + 1));
  }
}

TEST(RecordPrintLayout, SlotsFillTheLeftHalfThenTheRight) {
  const PrintLayout layout = MakePrintLayout(10, 1000, 480, 200);  // 80 a page, 40 a half
  struct SlotCase {
    int slot;
    SlotBox box;
  };
  const SlotCase cases[] = {
      {0, {5, 270, 250, 280}},     {1, {250, 270, 495, 280}},  {2, {5, 280, 250, 290}},
      {39, {250, 460, 495, 470}},  {40, {505, 270, 750, 280}}, {41, {750, 270, 995, 280}},
      {79, {750, 460, 995, 470}},
  };
  for (const SlotCase& c : cases) {
    const SlotBox box = PlaceSlot(layout, c.slot);
    EXPECT_EQ(box.left, c.box.left) << c.slot;
    EXPECT_EQ(box.top, c.box.top) << c.slot;
    EXPECT_EQ(box.right, c.box.right) << c.slot;
    EXPECT_EQ(box.bottom, c.box.bottom) << c.slot;
  }
}

TEST(RecordPrintLayout, TheLastMoveOfAPageOrRecordNamesTheNextDiagram) {
  const PrintLayout layout = MakePrintLayout(10, 1000, 480, 81);
  EXPECT_EQ(MoveSlotText(layout, 1, 0, "▲７六歩"), "1手：▲７六歩");
  EXPECT_EQ(MoveSlotText(layout, 1, 79, "△３四歩"), "80手：△３四歩 【図2】");
  EXPECT_EQ(MoveSlotText(layout, 2, 0, "▲２六歩"), "81手：▲２六歩 【図4】");
}

TEST(RecordPrintLayout, HandCountsInKanji) {
  const std::pair<int, const char*> counts[] = {
      {0, ""}, {1, ""}, {2, "二"}, {9, "九"}, {10, "十"}, {11, "十一"}, {18, "十八"}};
  for (const auto& [count, text] : counts) EXPECT_EQ(KanjiCount(count), text) << count;

  Banmen position;
  position.Hand(0, kHisha) = 1;
  position.Hand(0, kFu) = 18;
  position.Hand(1, kKin) = 2;
  position.Hand(1, kFu) = 1;
  EXPECT_EQ(HandText(position, 0), "▲先手飛歩十八");
  EXPECT_EQ(HandText(position, 1), "△後手金二歩");
  EXPECT_EQ(SplitCharacters("▲先手a歩").size(), 5u);
}

}  // namespace
