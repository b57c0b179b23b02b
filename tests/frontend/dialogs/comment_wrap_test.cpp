// The commentary's word wrap: lines of about 46 CP932 bytes, cut between
// characters, openers moved to the next line, closers pulled up.
#include <gtest/gtest.h>

#include "frontend/dialogs/comment_dlg.h"

namespace {

std::string wrap(const std::string& text) { return CCommentDlg::WrapText(text, 46); }

std::string times(const std::string& piece, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += piece;
  return out;
}

TEST(CommentWrapTest, BreaksAtTheWidth) {
  const std::string a45(45, 'a');
  struct Case {
    std::string source, wrapped;
  } cases[] = {
      {"", ""},
      {"abc", "abc\r\n"},
      {a45, a45 + "\r\n"},
      {a45 + "b", a45 + "\r\nb\r\n"},
      // 22 two-byte characters hold 44 bytes; the 23rd starts at byte 45 and stays whole.
      {times("あ", 23) + "い", times("あ", 23) + "\r\nい\r\n"},
      // A two-byte character after 44 one-byte ones makes a line of 46 bytes.
      {std::string(44, 'a') + "漢字", std::string(44, 'a') + "漢\r\n字\r\n"},
      // Line feeds in the source are ordinary characters.
      {"ab\ncd", "ab\ncd\r\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(wrap(c.source), c.wrapped) << c.source;
}

TEST(CommentWrapTest, KeepsClosersAndOpenersWithTheirWords) {
  const std::string line = times("あ", 23);  // a full line
  struct Case {
    std::string source, wrapped;
  } cases[] = {
      // "。" that would begin a line is pulled up, and several in a row.
      {line + "。次", line + "。\r\n次\r\n"},
      {line + "。、）っ次", line + "。、）っ\r\n次\r\n"},
      {line + ").次", line + ").\r\n次\r\n"},
      // An opener or a move mark at the end of a line starts the next one.
      {times("あ", 22) + "（７六歩）", times("あ", 22) + "\r\n（７六歩）\r\n"},
      {times("あ", 22) + "▲７六歩", times("あ", 22) + "\r\n▲７六歩\r\n"},
      {std::string(44, 'a') + "(b)", std::string(44, 'a') + "\r\n(b)\r\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(wrap(c.source), c.wrapped) << c.source;
}

TEST(CommentWrapTest, ALineOfOneOpenerStillMovesOn) {
  // A width so small that a line holds only the opener: it stays, and the
  // wrap ends.
  EXPECT_EQ(CCommentDlg::WrapText("（（", 2), "（\r\n（\r\n");
}

}  // namespace
