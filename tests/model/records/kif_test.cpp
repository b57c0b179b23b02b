/*
 * Checks WriteKif and ReadKif against golden files, against each other and against handmade texts.
 * Games, positions and markers pass through Written and ReadBytes and must come back equal, except
 * for what KIF cannot hold. The reader tests build their text with KifFile or Cp and then look at
 * the result code, the nodes, the position and the names. A result of 1 means the file was read; 0
 * means it was refused, and the game must then be as it was.
 */
#include <gtest/gtest.h>

#include <string>

#include "model/records/kif_words.h"
#include "model/records/record_files.h"
#include "tests/model/records/record_fixture.h"

namespace {

using namespace record_test;

TEST(KifWriterTest, MatchesTheGoldenFiles) {
  Taikyoku game;
  BuildGoldenGame(game, true);
  ExpectGolden(Written(WriteKif, game), "golden.kif");
  ExpectGolden(Written(WriteKif, game, 1), "golden_position.kif");
}

TEST(KifWriterTest, WritesHandCountsAsKanjiNumerals) {
  struct Case {
    int count;
    const char* numeral;
  };
  // Above ten the numeral is 十 followed by the unit, so 11 is 十一; ten itself takes no unit.
  for (const Case& c : {Case{1, "一"}, Case{9, "九"}, Case{10, "十"}, Case{11, "十一"}, Case{18, "十八"}}) {
    EXPECT_EQ(KifCountNumeral(c.count), c.numeral) << c.count;
  }
}

// Write, read and write again: the same bytes, and the same game apart from
// what KIF does not carry (player types and levels).
TEST(KifRoundTripTest, ReadsBackWhatItWrites) {
  Taikyoku game;
  BuildGoldenGame(game, false);
  const std::string bytes = Written(WriteKif, game);
  Taikyoku read;
  ASSERT_EQ(ReadBytes(ReadKif, read, bytes), 1);
  EXPECT_EQ(Written(WriteKif, read), bytes);
  EXPECT_EQ(Snapshot(read), Snapshot(game));

  // Fixed seeds make a failing game repeatable, and the seed is printed with the failure. Both
  // game and read are used again on each pass, so reading has to replace the former game
  // completely.
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    RandomGame(game, seed, 150);
    ASSERT_EQ(ReadBytes(ReadKif, read, Written(WriteKif, game)), 1) << seed;
    EXPECT_EQ(Snapshot(read), Snapshot(game)) << seed;
  }
}

TEST(KifRoundTripTest, ReadsBackPositionsOfEveryHandicapAndUnnamedOnes) {
  struct Case {
    const char* sfen;
    int teaiwari;
  };
  // The low ten bits stand for the upper side's missing pieces: 0x001 is the lance on file 1,
  // 0x200 the rook, and 0x3FF has all ten set, leaving just the king and pawns. 0x8000 marks a
  // position that fits no named handicap.
  const Case cases[] = {
      {"lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL b - 1", 0x000},
      {"lnsgkgsn1/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL w - 1", 0x001},
      {"lnsgkgsnl/7b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL w - 1", 0x200},
      {"4k4/9/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL w - 1", 0x3FF},
      // Pieces missing from both sides: no named handicap, no 手合割 line.
      {"4k4/9/9/9/9/9/9/9/4K4 b 2P 1", 0x8000},
      {"8k/9/7G1/9/9/9/9/9/9 b G 1", 0x8000},
  };
  for (const auto& c : cases) {
    Taikyoku game;
    GameBuilder(game).From(c.sfen).Players("上手の人", "下手の人");
    ASSERT_EQ(game.banmen.Teaiwari, c.teaiwari) << c.sfen;
    Taikyoku read;
    const std::string bytes = Written(WriteKif, game, 1);
    ASSERT_EQ(ReadBytes(ReadKif, read, bytes), 1) << c.sfen << "\n" << bytes;
    EXPECT_EQ(read.banmen, game.banmen) << c.sfen;
    EXPECT_EQ(read.name[1], "下手の人");
  }
}

// The markers each KIF line reads back as.
TEST(KifRoundTripTest, MarkersReadBackAsTheirWords) {
  struct Case {
    int kind;
    int read;  // -1: not written
  };
  // kSashiteMatta is left out of the file, so nothing comes back for it. The two RenzokuOute kinds
  // come back as plain kSashiteSennichite, so the side they name is lost.
  const Case cases[] = {
      {kSashiteMatta, -1},         {kSashiteChudan, kSashiteChudan},
      {kSashiteToryo, kSashiteToryo}, {kSashiteJikangire, kSashiteJikangire},
      {kSashiteHansokuMake, kSashiteHansokuMake}, {kSashiteHansokuKachi, kSashiteHansokuKachi},
      {kSashiteMake, kSashiteMake}, {kSashiteTsumi, kSashiteTsumi},
      {kSashiteKachi, kSashiteKachi}, {kSashiteSennichite, kSashiteSennichite},
      {kSashiteJishogi, kSashiteJishogi}, {kSashiteSenteRenzokuOute, kSashiteSennichite},
      {kSashiteGoteRenzokuOute, kSashiteSennichite},
  };
  for (const auto& c : cases) {
    Taikyoku game;
    GameBuilder(game).From(kGoldenStart).Play("P*5e", 1).Marker(c.kind, 4);
    Taikyoku read;
    ASSERT_EQ(ReadBytes(ReadKif, read, Written(WriteKif, game)), 1) << c.kind;
    // The count includes the head node: head, drop and marker make 3, head and drop alone make 2.
    ASSERT_EQ(read.kifu->Count(), c.read < 0 ? 2 : 3) << c.kind;
    if (c.read >= 0) {
      EXPECT_EQ(read.kifu->Tail()->move, Sashite::Marker(c.read, 1)) << c.kind;
      EXPECT_EQ(read.current_ply, 2);
    }
  }
}

// A KIF file around its record lines.
std::string KifFile(const std::string& header, const std::string& moves) {
  return Cp("# comment\n" + header + "手数----指手---------消費時間--\n" + moves);
}

const std::string kEvenHeader = "手合割：平手\n先手：Alice\n後手：Bob\n";

TEST(KifReaderTest, ReadsOrRefusesEachFixture) {
  struct Case {
    const char* what;
    std::string file;
    int result;
    int nodes;         // nodes read after the head
    int last_seconds;  // of the last node
  };
  const Case cases[] = {
      {"untimed lines", KifFile(kEvenHeader, "   1 ７六歩(77)\n   2 ３四歩(33)\n"), 1, 2, 0},
      {"a time of 100 minutes and more",
       KifFile(kEvenHeader, "   1 ７六歩(77)   (125:07/02:05:07)\n   2 ３四歩(33)   ( 0:05/00:00:05)\n"), 1, 2, 5},
      {"100 minutes on the last move", KifFile(kEvenHeader, "   1 ７六歩(77)   (100:00/01:40:00)\n"), 1, 1, 6000},
      {"不成 and a promoted piece's two-kanji name",
       KifFile("手合割：平手\n",
               "1 ７六歩(77)\n2 ３四歩(33)\n3 ２二角不成(88)\n4 同　銀(31)\n5 ５五角打\n6 ６二銀(71)\n"),
       1, 6, 0},
      {"同 without the full-width space", KifFile(kEvenHeader, "1 ７六歩(77)\n2 ３四歩(33)\n3 ２二角成(88)\n4 同銀(31)\n"),
       1, 4, 0},
      {"a marker ends the record", KifFile(kEvenHeader, "   1 ７六歩(77)\n   2 投了\n   3 ３四歩(33)\n"), 1, 2, 0},
      {"a line this reader does not know ends the record",
       KifFile(kEvenHeader, "   1 ７六歩(77)\n   2 不詰\n   3 ３四歩(33)\n"), 1, 1, 0},
      {"a 手数 line in the header", KifFile(kEvenHeader + "手数：2\n", "   1 ７六歩(77)\n   2 ３四歩(33)\n"), 1, 2, 0},
      {"comments and lines of other numbers are passed over",
       KifFile(kEvenHeader, "*comment\n   1 ７六歩(77)\n   7 ３四歩(33)\n&bookmark\n   2 ３四歩(33)\n"), 1, 2, 0},
      {"a variation ends the main line",
       KifFile(kEvenHeader, "   1 ７六歩(77)\n   2 ３四歩(33)\n\n変化：2手\n   2 ８四歩(83)\n   3 ２六歩(27)\n"), 1, 2, 0},
      {"no moves at all", KifFile(kEvenHeader, ""), 1, 0, 0},
      {"the piece named is not on its origin", KifFile(kEvenHeader, "   1 ７六飛(77)\n"), 0, 0, 0},
      {"an empty origin", KifFile(kEvenHeader, "   1 ７五歩(76)\n"), 0, 0, 0},
      {"a move against the rules", KifFile(kEvenHeader, "   1 ７五歩(77)\n"), 0, 0, 0},
      {"a drop without the piece in hand", KifFile(kEvenHeader, "   1 ５五角打\n"), 0, 0, 0},
      {"a promotion that may not be", KifFile(kEvenHeader, "   1 ７六歩成(77)\n"), 0, 0, 0},
      {"同 on the first move", KifFile(kEvenHeader, "   1 同　歩(77)\n"), 1, 0, 0},
      {"no 手合割 line and no diagram", KifFile("先手：Alice\n", "   1 ７六歩(77)\n"), 0, 0, 0},
      {"a handicap outside the list without a diagram", KifFile("手合割：その他\n", ""), 0, 0, 0},
      {"no 手数 line", Cp(kEvenHeader + "   1 ７六歩(77)\n"), 0, 0, 0},
      {"an empty file", "", 0, 0, 0},
      {"an unrelated text", "hello\nworld\n", 0, 0, 0},
      {"a rank line cut short",
       KifFile("後手の持駒：なし\n  ９ ８ ７ ６ ５ ４ ３ ２ １\n+---------------------------+\n|v香v桂\n", ""), 0, 0, 0},
      {"more pieces than the set",
       KifFile("手合割：平手\n後手の持駒：飛一　\n  ９ ８ ７ ６ ５ ４ ３ ２ １\n+---------------------------+\n"
               "|v香v桂v銀v金v玉v金v銀v桂v香|一\n| ・v飛 ・ ・ ・ ・ ・v角 ・|二\n"
               "|v歩v歩v歩v歩v歩v歩v歩v歩v歩|三\n| ・ ・ ・ ・ ・ ・ ・ ・ ・|四\n| ・ ・ ・ ・ ・ ・ ・ ・ ・|五\n"
               "| ・ ・ ・ ・ ・ ・ ・ ・ ・|六\n| 歩 歩 歩 歩 歩 歩 歩 歩 歩|七\n| ・ 角 ・ ・ ・ ・ ・ 飛 ・|八\n"
               "| 香 桂 銀 金 玉 金 銀 桂 香|九\n+---------------------------+\n先手の持駒：なし\n",
               ""),
       0, 0, 0},
  };
  for (const auto& c : cases) {
    Taikyoku game;
    BuildGoldenGame(game, false);
    // The game starts out filled, so a refused file that changed or cleared it would show in the
    // snapshot.
    const GameSnapshot before = Snapshot(game);
    ASSERT_EQ(ReadBytes(ReadKif, game, c.file), c.result) << c.what;
    if (c.result == 0) {
      EXPECT_EQ(Snapshot(game), before) << c.what;
      continue;
    }
    // Count includes the head, which is taken off here. With no moves the tail is the head itself,
    // and its seconds are 0.
    EXPECT_EQ(game.kifu->Count() - 1, c.nodes) << c.what;
    EXPECT_EQ(game.kifu->Tail()->seconds, c.last_seconds) << c.what;
    EXPECT_EQ(game.current_ply, c.nodes) << c.what;
  }
}

// A move that leaves the mover's king in check, or takes a king, does not
// play: the file is refused.
TEST(KifReaderTest, RefusesMovesThatLeaveTheKingInCheckOrTakeIt) {
  // The gold on 5h shields its king from the rook on 5e, and moving it to 4h opens the file. In
  // the second case the rook on 5e takes the king on 5i. In the third the king steps to 5e, next
  // to the other king on 5d.
  const struct {
    const char* sfen;
    const char* line;
  } cases[] = {
      {"4k4/9/9/9/4r4/9/9/4G4/4K4 b - 1", "   1 ４八金(58)\n"},
      {"4k4/9/9/9/4r4/9/9/9/4K4 w - 1", "   1 ５九飛成(55)\n"},
      {"9/9/9/4k4/9/4K4/9/9/9 b - 1", "   1 ５五玉(56)\n"},
  };
  for (const auto& c : cases) {
    Taikyoku game;
    GameBuilder(game).From(c.sfen);
    // The position form already ends with the 手数 line, so the appended text is read as move 1 of
    // that position.
    const std::string file = Written(WriteKif, game, 1) + Cp(c.line);
    EXPECT_EQ(ReadBytes(ReadKif, game, file), 0) << c.line;
  }
}

// The ending words other KIF writers use.
TEST(KifReaderTest, ReadsEveryEndingWord) {
  struct Case {
    const char* word;
    int kind;
  };
  // 反則勝ち and 反則負け start alike but give opposite kinds, so a word has to be read to its end. Other
  // words share a kind, as 詰 and 詰み do.
  const Case cases[] = {
      {"詰み", kSashiteTsumi},          {"詰", kSashiteTsumi},           {"反則勝ち", kSashiteHansokuKachi},
      {"反則負け", kSashiteHansokuMake}, {"入玉勝ち", kSashiteKachi},     {"切れ負け", kSashiteJikangire},
      {"時間切れ負け", kSashiteJikangire}, {"千日手", kSashiteSennichite}, {"持将棋", kSashiteJishogi},
  };
  for (const auto& c : cases) {
    Taikyoku game;
    ASSERT_EQ(ReadBytes(ReadKif, game, KifFile(kEvenHeader, std::string("   1 ７六歩(77)\n   2 ") + c.word +
                                                                "         ( 0:03/00:00:03)\n")),
              1)
        << c.word;
    ASSERT_EQ(game.kifu->Count(), 3) << c.word;
    EXPECT_EQ(game.kifu->Tail()->move.kind, c.kind) << c.word;
    EXPECT_EQ(game.kifu->Tail()->seconds, 3) << c.word;
  }
}

// The diagram decides the position, whatever the 手合割 line says.
TEST(KifReaderTest, ReadsTheDiagramTheHandsAndTheNames) {
  const std::string diagram =
      "手合割：平手\n後手の持駒：金　歩十　\n  ９ ８ ７ ６ ５ ４ ３ ２ １\n+---------------------------+\n"
      "| ・ ・ ・ ・v玉 ・ ・ ・ ・|一\n| ・ ・ ・ ・ ・ ・ ・ ・ ・|二\n| ・ ・ ・ ・ 杏 ・ ・ ・ ・|三\n"
      "| ・ ・ ・ ・ ・ ・ ・ ・ ・|四\n| ・ ・ ・ ・ ・ ・ ・ ・ ・|五\n| ・ ・ ・ ・ ・ ・ ・ ・ ・|六\n"
      "| ・ ・ ・ ・ ・ ・ ・ ・ ・|七\n| ・ ・ ・ ・ ・ ・ ・ ・ ・|八\n| ・ ・ ・ ・ 玉 ・ ・ ・ ・|九\n"
      "+---------------------------+\n先手の持駒：飛　角二　歩\n後手番\n";
  const std::string long_name(70, 'n');
  Taikyoku game;
  ASSERT_EQ(ReadBytes(ReadKif, game, KifFile(diagram + "先手：" + long_name + "  \r\n後手：ｶﾅ  \n", "")), 1);
  EXPECT_EQ(game.banmen, SfenPosition("4k4/9/4+L4/9/9/9/9/9/4K4 w R2BPg10p 1"));
  EXPECT_EQ(game.banmen.Teaiwari, 0x8000);
  EXPECT_EQ(game.name[0], std::string(63, 'n'));
  EXPECT_EQ(game.name[1], "ｶﾅ");

  // A handicap word this reader does not know, with a diagram.
  for (const char* word : {"その他", "右香落ち"}) {
    std::string other = diagram;
    // 平手 is two characters of three bytes each in UTF-8, hence the 6. The swap comes before
    // KifFile passes the text through Cp.
    other.replace(other.find("平手"), 6, word);
    ASSERT_EQ(ReadBytes(ReadKif, game, KifFile(other, "")), 1) << word;
    EXPECT_EQ(game.banmen, SfenPosition("4k4/9/4+L4/9/9/9/9/9/4K4 w R2BPg10p 1")) << word;
  }
}

// As other shogi software writes KIF: more header lines, CR LF line ends, the
// handicap line without padding, names right after it, count-less hand
// pieces, 不成, and the closing summary.
TEST(KifReaderTest, ReadsFilesShapedAsOtherSoftwareWritesThem) {
  // Eight moves and 投了 make nine nodes; the summary line and the variation after them must add
  // nothing. The + after the time of move 6 is passed over.
  const std::string file = Cp(
      "# ---- Kifu for Windows V7 棋譜ファイル ----\r\n"
      "開始日時：2023/11/05 10:00:00\r\n"
      "終了日時：2023/11/05 10:20:00\r\n"
      "棋戦：練習対局\r\n"
      "持ち時間：各10分\r\n"
      "手合割：平手\r\n"
      "先手：佐藤\r\n"
      "後手：鈴木\r\n"
      "戦型：角換わり\r\n"
      "手数----指手---------消費時間--\r\n"
      "   1 ７六歩(77)   ( 0:03/00:00:03)\r\n"
      "*序盤の定跡\r\n"
      "   2 ３四歩(33)   ( 0:05/00:00:05)\r\n"
      "   3 ２二角成(88) ( 0:02/00:00:05)\r\n"
      "   4 同　銀(31)   ( 0:01/00:00:06)\r\n"
      "   5 ５五角打     ( 0:10/00:00:15)\r\n"
      "   6 ８四歩(83)   ( 0:01/00:00:07)+\r\n"
      "   7 ２二角不成(55) ( 0:01/00:00:16)\r\n"
      "   8 同　飛(82)   ( 1:00/00:01:07)\r\n"
      "   9 投了         ( 0:30/00:00:46)\r\n"
      "まで8手で後手の勝ち\r\n"
      "\r\n"
      "変化：6手\r\n"
      "   6 ３三銀(22)   ( 0:01/00:00:07)\r\n");
  Taikyoku game;
  ASSERT_EQ(ReadBytes(ReadKif, game, file), 1);
  EXPECT_EQ(game.name[0], "佐藤");
  EXPECT_EQ(game.name[1], "鈴木");
  ASSERT_EQ(game.kifu->Count(), 10);
  EXPECT_EQ(game.kifu->Tail()->move.kind, kSashiteToryo);
  EXPECT_EQ(game.kifu->At(8)->seconds, 60);
  EXPECT_EQ(game.kifu->At(7)->move.promote, 0);
  EXPECT_EQ(game.kifu->At(7)->move.captured, koma_of(kGin, 1));
  // White's two bishops in hand come from moves 4 and 8, black's silver from move 7. The pawn on
  // 8d shows that move 6 is the main line's, not the variation's.
  EXPECT_EQ(game.banmen, SfenPosition("lnsgkg1nl/7r1/p1pppp1pp/1p4p2/9/2P6/PP1PPPPPP/7R1/LNSGKGSNL b S2b 1"));
}

TEST(KifReaderTest, ReadsAHandicapGameWithTheUpperHandFirst) {
  // With no diagram, the start position comes from the handicap word. 上手 moves first, so record 1
  // takes its gold from 6a to 5b, and its name goes to name[1].
  const std::string file = KifFile("手合割：二枚落ち\n上手：Upper\n下手：Lower\n", "   1 ５二金(61)\n   2 ７六歩(77)\n");
  Taikyoku game;
  ASSERT_EQ(ReadBytes(ReadKif, game, file), 1);
  EXPECT_EQ(game.banmen.Teaiwari, 0x300);
  EXPECT_EQ(game.name[1], "Upper");
  EXPECT_EQ(game.name[0], "Lower");
  EXPECT_EQ(game.kifu->Count(), 3);
}

}  // namespace
