/*
 * Checks both directions of the ZPX format: the text WriteZpx gives against golden files, and what
 * ReadZpx makes of that text and of small fixtures. Written returns the bytes a writer produces,
 * with 1 as last argument for the position alone; ReadBytes hands bytes to a reader and returns
 * its result, 1 for read and 0 for refused. NextZpxToken, which splits the text into integers, has
 * a test of its own.
 */
#include <gtest/gtest.h>

#include <string>

#include "model/records/record_files.h"
#include "model/records/text_reader.h"
#include "model/records/zpx_tokens.h"
#include "tests/model/records/record_fixture.h"

namespace {

using namespace record_test;

TEST(ZpxWriterTest, MatchesTheGoldenFiles) {
  Taikyoku game;
  BuildGoldenGame(game, true);
  ExpectGolden(Written(WriteZpx, game), "golden.zpx");
  ExpectGolden(Written(WriteZpx, game, 1), "golden_position.zpx");
}

// ZPX is read as a position: a whole game reads back as its start position
// with an empty record and no players; a position alone as itself.
TEST(ZpxRoundTripTest, ReadsBackThePositionItWrites) {
  Taikyoku game;
  BuildGoldenGame(game, false);
  Taikyoku read;
  ASSERT_EQ(ReadBytes(ReadZpx, read, Written(WriteZpx, game)), 1);
  EXPECT_EQ(read.banmen, SfenPosition(kGoldenStart));
  EXPECT_EQ(read.kifu->Count(), 1);
  EXPECT_EQ(read.current_ply, 0);
  EXPECT_EQ(read.name[0], "");

  const std::string position = Written(WriteZpx, game, 1);
  ASSERT_EQ(ReadBytes(ReadZpx, read, position), 1);
  EXPECT_EQ(read.banmen, game.banmen);
  // Names are not read, so the second text must equal the first with both name tags emptied: the
  // part before the first name and the part from the teban tag on stay the same byte for byte.
  EXPECT_EQ(Written(WriteZpx, read, 1), position.substr(0, position.find("[<name")) +
                                            "[<name teban=sente></name>]\n[<name teban=gote></name>]\n" +
                                            position.substr(position.find("<teban>")));
}

// Names whose CP932 bytes hold "]" (江 転 望 従 評 end in 0x5D) or a "]" of
// their own: the saved file reads back with its position.
TEST(ZpxRoundTripTest, NamesNeverEndTheirBracketEarly) {
  for (const char* name : {"江戸 1", "転ぶ 2", "望月 3", "従 4", "評価 5", "a] 6", "]<ban>"}) {
    Taikyoku game;
    // If the bracket ended at a 0x5D inside the name, the rest of the name would be read as
    // content. With the last name that rest would even open a board.
    GameBuilder(game).From(kGoldenStart).Players(name, name).Play("P*5e", 1);
    const std::string bytes = Written(WriteZpx, game, 1);
    Taikyoku read;
    ASSERT_EQ(ReadBytes(ReadZpx, read, bytes), 1) << name;
    EXPECT_EQ(read.banmen, game.banmen) << name;
  }
  Taikyoku game;
  GameBuilder(game).From(kGoldenStart).Players("a]b", "");
  // A "]" in a name is written as its full-width form, so the name in the file differs from the
  // one in the game.
  EXPECT_NE(Written(WriteZpx, game, 1).find(Cp("[<name teban=sente>a］b</name>]")), std::string::npos);
}

TEST(ZpxTokenTest, TellsTagsPiecesAndNumbers) {
  // Text behind #, between brackets and between two $ gives no tokens, so the two ban tags in it
  // do not count. The single $ inside the bracket must not open a $ section, or the teban tags
  // behind it would be lost.
  StringReader in(
      "#comment <ban>\n[<name teban=sente>$x</name>] <teban>gote</teban> $ <ban> FU $ fu KA* ry* hi* ou -- 12 "
      "word <mochi-gote>FU 3</mochi-gote>");
  std::vector<int> tokens;
  for (int token = NextZpxToken(in); token != kZpxEnd; token = NextZpxToken(in)) tokens.push_back(token);
  // Lower case adds 0x10 and a star adds 8: KA* is 6 + 8 = 14 and hi* is 0x10 + 7 + 8 = 0x1F.
  // Unknown words such as ry* and "word" give nothing, and a number n comes as kZpxNumber + n.
  const std::vector<int> expected = {kZpxTeban, kZpxGote, kZpxTebanEnd, 0x11, 14, 0x1F, 0x18, 0, kZpxNumber + 12,
                                     kZpxMochiGote, 1, kZpxNumber + 3, kZpxMochiGoteEnd};
  EXPECT_EQ(tokens, expected);
}

// The even start position, lower case for the side at the top. Tests change it by searching for a
// blank and a lower-case word, which finds the top side's piece first.
const std::string kBoard =
    "<ban>\n ky ke gi ki ou ki gi ke ky\n -- hi -- -- -- -- -- ka --\n fu fu fu fu fu fu fu fu fu\n"
    " -- -- -- -- -- -- -- -- --\n -- -- -- -- -- -- -- -- --\n -- -- -- -- -- -- -- -- --\n"
    " FU FU FU FU FU FU FU FU FU\n -- KA -- -- -- -- -- HI --\n KY KE GI KI OU KI GI KE KY\n</ban>\n";

TEST(ZpxReaderTest, ReadsOrRefusesEachFixture) {
  struct Case {
    const char* what;
    std::string file;
    int result;
  };
  std::string eighty = kBoard;
  eighty.replace(eighty.find(" ky"), 3, "");
  std::string with_pieces_off = kBoard;
  // With this rook off the board, one in hand makes the set of two complete; on the full board it
  // would be a third, which is refused.
  with_pieces_off.replace(with_pieces_off.find(" hi"), 3, " --");
  const Case cases[] = {
      {"a board alone", kBoard, 1},
      {"comments and names anywhere", "#=== x\n[<name teban=sente>a</name>]\n" + kBoard + "# end\n[x]\n", 1},
      {"side and hands", "<teban>gote</teban>\n<mochi-gote> hi 1 </mochi-gote>\n" + with_pieces_off, 1},
      {"a promoted piece in a hand", "<mochi-sente> TO 1 </mochi-sente>\n" + with_pieces_off, 0},
      {"a king in a hand", "<mochi-sente> OU 1 </mochi-sente>\n" + kBoard, 0},
      {"a hand piece without its count", "<mochi-sente> FU </mochi-sente>\n" + kBoard, 0},
      {"a board of 80 pieces", eighty, 0},
      {"a number at the top level", kBoard + "12\n", 0},
      {"a side word that is no side", "<teban>fu</teban>\n" + kBoard, 0},
      {"a tag left open", "<teban>sente\n", 0},
      {"more pieces than the set", "<mochi-sente> HI 1 </mochi-sente>\n" + kBoard, 0},
      {"an empty file", "", 0},
      {"a file without tags", "# only a comment\nwords and more words\n", 0},
  };
  for (const auto& c : cases) {
    Taikyoku game;
    // The game is filled first so that a refused file has something it could spoil. After a good
    // read only the head node is left, hence the count of 1.
    BuildGoldenGame(game, false);
    const GameSnapshot before = Snapshot(game);
    ASSERT_EQ(ReadBytes(ReadZpx, game, c.file), c.result) << c.what;
    if (c.result == 0) {
      EXPECT_EQ(Snapshot(game), before) << c.what;
    } else {
      EXPECT_EQ(game.kifu->Count(), 1) << c.what;
    }
  }
}

TEST(ZpxReaderTest, DetectsTheHandicapOfThePositionRead) {
  std::string board = kBoard;
  board.replace(board.find(" hi"), 3, " --");
  board.replace(board.find(" ka"), 3, " --");
  Taikyoku game;
  ASSERT_EQ(ReadBytes(ReadZpx, game, "<teban>gote</teban>\n" + board), 1);
  Banmen nimai;
  // 0x300 is the rook, 0x200, together with the bishop, 0x100: the two pieces taken off above.
  nimai.SetTeaiwari(0x300);
  EXPECT_EQ(game.banmen, nimai);
}

}  // namespace
