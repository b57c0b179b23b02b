// The record window: the five list operations with their count and index
// checks, a line the list cannot take (reported once, the game goes on), and
// the user's choice of a line reaching the view while the program's own
// selections do not.
#include <gtest/gtest.h>

#include <QListWidget>
#include <QTest>

#include "frontend/dialogs/kifu_list_dlg.h"
#include "frontend/dialogs/record_list_sink.h"
#include "platform/fake_message_boxes.h"
#include "tests/frontend/dialogs/dialog_fixture.h"

namespace {

class FakeListControl final : public ListControl {
 public:
  std::vector<std::string> lines;
  int selected = -1;
  int refuse_from = 1 << 30;  // Append fails once this many lines are held

  bool Append(std::string_view text) override {
    if (static_cast<int>(lines.size()) >= refuse_from) return false;
    lines.emplace_back(text);
    return true;
  }
  void RemoveAt(int index) override { lines.erase(lines.begin() + index); }
  void RemoveAll() override { lines.clear(); }
  std::optional<std::string> TextAt(int index) const override { return lines.at(index); }
  void SelectAt(int index) override { selected = index; }
};

TEST(RecordListSinkTest, KeepsTheCountAndChecksIndexes) {
  FakeListControl control;
  RecordListSink sink(control, nullptr);
  EXPECT_EQ(sink.AddLine("開始局面"), 1);
  EXPECT_EQ(sink.AddLine("▲７六歩"), 2);
  EXPECT_EQ(sink.AddLine("△３四歩"), 3);
  sink.DeleteLast();
  EXPECT_EQ(sink.Count(), 2);
  EXPECT_EQ(control.lines.size(), 2u);

  std::string out = "untouched";
  sink.GetLine(-1, out);
  EXPECT_EQ(out, "untouched");
  sink.GetLine(2, out);
  EXPECT_EQ(out, "untouched");
  sink.GetLine(1, out);
  EXPECT_EQ(out, "▲７六歩");

  sink.SelectLine(1);
  EXPECT_EQ(control.selected, 1);
  sink.SelectLine(sink.Count());  // the count itself removes the selection
  EXPECT_EQ(control.selected, -1);

  sink.Clear();
  EXPECT_EQ(sink.Count(), 0);
  sink.DeleteLast();  // nothing to delete
  EXPECT_EQ(sink.Count(), 0);
  EXPECT_TRUE(control.lines.empty());
}

TEST(RecordListSinkTest, ALineThatCannotBeAddedIsReportedOnceAndTheGameGoesOn) {
  FakeListControl control;
  control.refuse_from = 1;  // the list holds one line at most
  int reports = 0;
  RecordListSink sink(control, [&] { ++reports; });
  EXPECT_EQ(sink.AddLine("1"), 1);
  EXPECT_EQ(sink.AddLine("2"), 1);  // refused: the count stays with the list
  EXPECT_EQ(sink.AddLine("3"), 1);
  EXPECT_EQ(reports, 1);
  sink.Clear();
  EXPECT_EQ(sink.AddLine("a"), 1);
  EXPECT_EQ(sink.AddLine("b"), 1);
  EXPECT_EQ(reports, 1);
}

TEST(RecordWindowTest, TheUsersChoiceReachesTheViewTheProgramsDoesNot) {
  widgets_app();
  FakeMessageBoxes boxes;
  CKifuListDlg window(nullptr);
  std::vector<int> chosen;
  window.SetSelectionCallback([&](int line) { chosen.push_back(line); });
  for (const char* line : {"開始局面", "▲７六歩", "△３四歩"}) window.AddLine(line);
  EXPECT_EQ(window.LineCount(), 3);
  EXPECT_EQ(window.List()->count(), 3);
  window.Show();
  window.Place(10, 10, 200, 300);
  QListWidget* list = window.List();
  auto click = [list](int row) {
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(row)).center());
  };

  // The first line, right after the lines came in, is a choice too.
  click(0);
  EXPECT_EQ(chosen, std::vector<int>{0});
  QTest::keyClick(list, Qt::Key_Down);
  EXPECT_EQ(chosen, (std::vector<int>{0, 1}));

  // The program's own selections and deletions are not.
  window.SelectLine(2);
  window.DeleteLast();
  window.SelectLine(-1);
  EXPECT_EQ(chosen.size(), 2u);
  EXPECT_TRUE(list->selectedItems().empty());

  // Without a callback a click does nothing.
  window.SetSelectionCallback(nullptr);
  click(1);
  EXPECT_EQ(chosen.size(), 2u);

  std::string out;
  window.GetLine(1, out);
  EXPECT_EQ(out, "▲７六歩");
  EXPECT_TRUE(boxes.Boxes().empty());
}

}  // namespace
