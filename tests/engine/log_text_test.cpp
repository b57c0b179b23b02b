// The log texts of moves and positions.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/engine_log.h"
#include "engine/log_text.h"
#include "engine/kyokumen_sfen.h"

namespace {

// Captures what write logs by pointing the global sink at a local string. The previous sink must
// be put back before returning, because text dies with this call.
std::string logged(const std::function<void()>& write) {
  std::string text;
  std::string* previous = set_engine_log_sink(&text);
  write();
  set_engine_log_sink(previous);
  return text;
}

TEST(LogText, NothingIsWrittenWithoutASink) {
  std::string* previous = set_engine_log_sink(nullptr);
  EXPECT_EQ(engine_log("%d", 1), 0);
  set_engine_log_sink(previous);
}

TEST(LogText, MovesInJapaneseNotation) {
  kyokumen k;
  kyokumen_init(&k);
  te push, capture;
  ASSERT_TRUE(usi_to_te(&k, "7g7f", &push));
  // The text is side mark, destination, piece, then origin in brackets: 7g7f goes to file 7, rank
  // 6 and comes from 77.
  EXPECT_EQ(logged([&] { te_text(&push); }), "▲７六歩(７七)");
  EXPECT_EQ(logged([&] { te_text_nl(&push); }), "▲７六歩(７七)\n");
  ASSERT_TRUE(sfen_to_kyokumen("4k4/9/9/9/9/9/9/1B7/4K4 w p 1", &k));
  te drop;
  ASSERT_TRUE(usi_to_te(&k, "P*5e", &drop));
  // A drop has no origin square, so 打 takes the place of the brackets.
  EXPECT_EQ(logged([&] { te_text(&drop); }), "△５五歩打");
  ASSERT_TRUE(sfen_to_kyokumen("4k4/9/7p1/9/9/9/9/1B7/4K4 b - 1", &k));
  ASSERT_TRUE(usi_to_te(&k, "8h2c+", &capture));
  // The promotion sign stands between piece and origin, and the captured pawn is not mentioned.
  EXPECT_EQ(logged([&] { te_text(&capture); }), "▲２三角成(８八)");
  te pass{};
  pass.from_x = TE_PASS_X;
  // A pass moves no piece, yet my_koma must still carry the side bit, since the side mark is taken
  // from it.
  pass.my_koma = GOTE_MASK;
  EXPECT_EQ(logged([&] { te_text(&pass); }), "△パス");
}

TEST(LogText, NumbersAndPieceNames) {
  // Zero gives a placeholder, ten the single sign 〇, and 12 is spelled digit by digit as 一二.
  const std::pair<int, const char*> dan[] = {{0, "--"}, {1, "一"}, {9, "九"}, {10, "〇"}, {12, "一二"}, {18, "一八"}};
  for (auto [n, text] : dan) EXPECT_EQ(logged([n] { dan_text(n); }), text) << n;
  EXPECT_EQ(logged([] { suji_text(0); }), "--");
  EXPECT_EQ(logged([] { suji_text(9); }), "９");
  // Promoted pieces have one-character names of their own: 0x21 is 飛 and 0x31 is 龍.
  const std::pair<int, const char*> names[] = {{0, "・"},    {0x21, "飛"}, {0x48, "玉"}, {0x31, "龍"}, {0x52, "馬"},
                                                     {0x34, "全"}, {0x55, "圭"}, {0x36, "杏"}, {0x57, "と"}};
  for (auto [code, text] : names) EXPECT_EQ(logged([code] { koma_text(koma_code(code)); }), text) << int(code);
}

TEST(LogText, BoardDiagramAndTagFormat) {
  kyokumen k;
  ASSERT_TRUE(sfen_to_kyokumen("4k4/9/9/9/9/9/9/9/4K4 w 2Pr 1", &k));
  std::string empty_rank = "| ・ ・ ・ ・ ・ ・ ・ ・ ・| ";
  // Gote's hand stands above the board and sente's below. A count follows only when more than one
  // piece is held, so the rook is 飛 and the two pawns are 歩二.
  std::string diagram = "\n[後手番]\n後手の持駒：飛　\n  ９ ８ ７ ６ ５ ４ ３ ２ １\n+---------------------------+\n";
  diagram += "| ・ ・ ・ ・v玉 ・ ・ ・ ・| 一\n";
  const char* ranks[] = {"二", "三", "四", "五", "六", "七", "八"};
  for (const char* r : ranks) diagram += empty_rank + r + "\n";
  diagram += "| ・ ・ ・ ・ 玉 ・ ・ ・ ・| 九\n+---------------------------+\n先手の持駒：歩二　\n\n";
  EXPECT_EQ(logged([&] { ban_text(&k); }), diagram);

  std::string tags = "<teban>gote</teban>\n<mochi-gote> hi 1 ka 0 ki 0 gi 0 ke 0 ky 0 fu 0</mochi-gote>\n<ban>\n";
  // Every cell is four columns wide; lower case is gote and upper case is sente.
  std::string empty4 = " --  --  --  -- ";
  tags += empty4 + " ou " + empty4 + "\n";
  for (int i = 0; i < 7; ++i) tags += empty4 + " -- " + empty4 + "\n";
  tags += empty4 + " OU " + empty4 + "\n</ban>\n<mochi-sente> HI 0 KA 0 KI 0 GI 0 KE 0 KY 0 FU 2</mochi-sente>\n";
  EXPECT_EQ(logged([&] { kyokumen_tag_text(&k); }), tags);
}

TEST(LogText, PromotedTagsAreMarked) {
  kyokumen k;
  ASSERT_TRUE(sfen_to_kyokumen("+s+n+l+pk+r+b2/9/9/9/9/9/9/9/+S+N+L+PK+R+B2 b - 1", &k));
  std::string rows = logged([&] { ban_tag_rows(&k); });
  // Only silver, knight and lance take the star when promoted; pawn, rook and bishop change their
  // name to to, ry and um instead.
  EXPECT_EQ(rows.substr(0, rows.find('\n')), " gi* ke* ky* to  ou  ry  um  --  -- ");
}

}  // namespace
