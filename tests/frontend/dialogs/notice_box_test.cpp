// The notice box: its layout arithmetic, and the box on screen answering
// its buttons, Esc and a close from outside.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>

#include "frontend/dialogs/notice_dlg.h"
#include "frontend/dialogs/notice_layout.h"
#include "tests/frontend/dialogs/dialog_fixture.h"

namespace {

// Builds layout input with made-up measures, 10 pixels per byte and 20 per line, so the expected
// numbers depend on no font. Widths count bytes, not characters, so keep to ASCII text where a
// width is checked.
NoticeLayoutInput input_for(const std::string& text, const std::string& buttons) {
  NoticeLayoutInput input;
  for (const std::string& line : SplitNoticeLines(text, false)) {
    input.line_sizes.push_back({static_cast<int>(line.size()) * 10, 20});
  }
  input.button = {80, 24};
  input.button_count = static_cast<int>(SplitNoticeLines(buttons, true).size());
  input.frame = {4, 30};
  input.main_window = {100, 50, 800, 600};
  return input;
}

// A run of breaks counts as one and a break at the end adds no empty line. With the leading flag
// set, breaks at the start are dropped too, so a text of breaks alone gives no lines.
TEST(NoticeLayoutTest, SplitsAtRunsOfLineBreaks) {
  struct Case {
    const char* text;
    bool leading;
    std::vector<std::string> lines;
  } cases[] = {
      {"abc\r\n\r\ndef\n", false, {"abc", "def"}},
      {"one\n\ntwo\nthree\n\n", false, {"one", "two", "three"}},
      {"\n成(&Y)\n不成(&N)", true, {"成(&Y)", "不成(&N)"}},
      {"", false, {}},
      {"\r\n", true, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(SplitNoticeLines(c.text, c.leading), c.lines) << c.text;
}

TEST(NoticeLayoutTest, SizesToTheTextAndTheButtons) {
  // Three lines with an empty middle one: sized for two lines.
  NoticeLayoutInput input = input_for("abcdefghij\n\nabc", "成(&Y)\n不成(&N)");
  ASSERT_EQ(input.line_sizes.size(), 2u);
  ASSERT_EQ(input.button_count, 2);
  NoticeLayout layout = ComputeNoticeLayout(input);
  EXPECT_EQ(layout.text.width, 100);
  EXPECT_EQ(layout.text.height, 40);
  // Buttons need 2 x 96 + 16 = 208, wider than the text's 132.
  EXPECT_EQ(layout.client.width, 208);
  // Two text lines of 20, a button of 24, and 24 for three gaps of 8: above the text, between text
  // and buttons, and below. The frame then adds 4 to the width and 30 to the height.
  EXPECT_EQ(layout.client.height, 40 + 24 + 24);
  EXPECT_EQ(layout.window.width, 212);
  EXPECT_EQ(layout.window.height, 118);
  ASSERT_EQ(layout.buttons.size(), 2u);
  // Buttons step by 96, the width of 80 plus a gap of 16. The second starts at 208 - 16 - 80 = 112
  // and the first at 112 - 96 = 16.
  EXPECT_EQ(layout.buttons[0].x, 16);
  EXPECT_EQ(layout.buttons[1].x, 112);
  EXPECT_EQ(layout.buttons[0].y, 56);
  EXPECT_EQ(layout.buttons[1].x + layout.buttons[1].width, layout.client.width - 16);
  EXPECT_EQ(layout.message.x, 16);
  EXPECT_EQ(layout.message.y, 8);

  // A long line: the text decides the width and the buttons keep to the right.
  input = input_for(std::string(40, 'x'), "OK");
  layout = ComputeNoticeLayout(input);
  // 40 bytes make 400 pixels, plus a margin of 16 on each side. One button needs only 96 + 16 =
  // 112, so the text wins.
  EXPECT_EQ(layout.client.width, 432);
  EXPECT_EQ(layout.buttons[0].x, 432 - 96);
}

TEST(NoticeLayoutTest, PlacesByTheSpecsOrCentresOnTheMainWindow) {
  NoticeLayoutInput input = input_for("abc", "OK");
  // The size doesn't depend on the position specs, so it is measured once here. The window is 116
  // x 98, which puts the first case at 400 - 58 = 342 and 300 - 49 = 251.
  const NoticeLayout plain = ComputeNoticeLayout(input);
  const int w = plain.window.width;
  const int h = plain.window.height;
  struct Case {
    int x_spec, y_spec, x, y;
  } cases[] = {
      {0x10000 + 400, 0x10000 + 300, 400 - w / 2, 300 - h / 2},  // centred on (400, 300)
      {400, 300, 400, 300},                                      // top-left corner there
      {0x20000 + 400, 0x20000 + 300, 400 - w, 300 - h},          // bottom-right corner there
      {-1, 300, 100 + (800 - w) / 2, 50 + (600 - h) / 2},        // either negative: centred
      {400, -1, 100 + (800 - w) / 2, 50 + (600 - h) / 2},
  };
  for (const Case& c : cases) {
    input.x_spec = c.x_spec;
    input.y_spec = c.y_spec;
    const NoticeLayout layout = ComputeNoticeLayout(input);
    EXPECT_EQ(layout.window.x, c.x) << std::hex << c.x_spec;
    EXPECT_EQ(layout.window.y, c.y) << std::hex << c.y_spec;
  }
}

NoticeRequest request(const std::string& buttons) {
  NoticeRequest r;
  r.caption = "お知らせ";
  r.text = "成りますか？";
  r.buttons = buttons;
  return r;
}

TEST(NoticeBoxTest, TwoCaptionsGiveTwoButtonsAndEscAnswersOne) {
  widgets_app();
  CNoticeDlg box(request("成(&Y)\n不成(&N)"), nullptr);
  ASSERT_EQ(box.Buttons().size(), 2u);
  EXPECT_EQ(box.Buttons()[0]->text(), QString("成(&Y)"));
  EXPECT_EQ(box.Buttons()[1]->text(), QString("不成(&N)"));
  // Escape gives 1, the index of the second caption, just as a click on that button would.
  when_shown([&] { QTest::keyClick(&box, Qt::Key_Escape); });
  EXPECT_EQ(box.exec(), 1);
}

TEST(NoticeBoxTest, EachButtonAnswersItsIndex) {
  widgets_app();
  for (int i = 0; i < 3; ++i) {
    CNoticeDlg box(request("はい\nいいえ\n中止"), nullptr);
    ASSERT_EQ(box.Buttons().size(), 3u);
    // Capturing i by reference is fine here, as exec() returns only after the click, before the
    // loop moves on.
    when_shown([&] { box.Buttons()[i]->click(); });
    EXPECT_EQ(box.exec(), i);
  }
}

TEST(NoticeBoxTest, ClosingFromOutsideAnswersMinusOne) {
  widgets_app();
  QtNoticeBoxes boxes(nullptr);
  EXPECT_FALSE(boxes.IsOpen());
  bool was_open = false;
  when_shown([&] {
    // Read inside the modal loop, since Ask returns only once the box has closed. The -1 keeps a
    // close from outside apart from the button indexes, which start at 0.
    was_open = boxes.IsOpen();
    boxes.CloseOpen();
  });
  EXPECT_EQ(boxes.Ask(request("OK")), -1);
  EXPECT_TRUE(was_open);
  EXPECT_FALSE(boxes.IsOpen());
  boxes.CloseOpen();  // none open: nothing
}

}  // namespace
