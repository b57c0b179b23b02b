/*
 * Checks the CSA writer against stored files and the reader against both the writer's output and
 * hand-written text. Most tests build a game in a Taikyoku, turn it into bytes with WriteCsa, load
 * those with ReadCsa into a second game and compare snapshots, record nodes or positions. Below
 * that level, CsaStatementReader is tested for cutting text into statements and ParseCsaStatement
 * for turning one statement into a move on a given position. A successful read replaces the game
 * it is given, while a refused one has to leave it as it was.
 */
#include <gtest/gtest.h>

#include <string>

#include "model/records/csa_statements.h"
#include "model/records/record_draft.h"
#include "model/records/record_files.h"
#include "tests/model/records/record_fixture.h"

namespace {

using namespace record_test;

TEST(CsaWriterTest, MatchesTheGoldenFiles) {
  Taikyoku game;
  BuildGoldenGame(game, true);
  ExpectGolden(Written(WriteCsa, game), "golden.csa");
  // The last argument 1 writes the position alone, without the moves.
  ExpectGolden(Written(WriteCsa, game, 1), "golden_position.csa");
}

// Write, read and write again: the same bytes and the same game, the
// computer player named "KVSHOGI-Lv3" included.
TEST(CsaRoundTripTest, ReadsBackWhatItWrites) {
  Taikyoku game;
  BuildGoldenGame(game, false);
  game.player_type[1] = Taikyoku::kComputer;
  game.level[1] = 3;
  game.kifu->Tail()->seconds = 0;  // a result line carries no time
  const std::string bytes = Written(WriteCsa, game);
  Taikyoku read;
  ASSERT_EQ(ReadBytes(ReadCsa, read, bytes), 1);
  // Equal bytes alone would not show a value that the writer leaves out, since it would be missing
  // both times; the snapshots compare the games themselves.
  EXPECT_EQ(Written(WriteCsa, read), bytes);
  EXPECT_EQ(Snapshot(read), Snapshot(game));

  // The same two objects serve all twenty seeds, so anything left over from the game before would
  // show up in the nodes or the final position.
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    RandomGame(game, seed, 150);
    ASSERT_EQ(ReadBytes(ReadCsa, read, Written(WriteCsa, game)), 1) << seed;
    EXPECT_EQ(Snapshot(read).nodes, Snapshot(game).nodes) << seed;
    EXPECT_EQ(read.banmen, game.banmen) << seed;
  }
}

TEST(CsaRoundTripTest, APositionAloneReadsBackWithAnEmptyRecord) {
  Taikyoku game;
  BuildGoldenGame(game, false);
  Taikyoku read;
  ASSERT_EQ(ReadBytes(ReadCsa, read, Written(WriteCsa, game, 1)), 1);
  EXPECT_EQ(read.banmen, game.banmen);
  EXPECT_EQ(read.kifu->Count(), 1);
}

// Every marker but 待った reads back as itself, made by either side.
TEST(CsaRoundTripTest, MarkersReadBackAsTheirResults) {
  // The extra move 5c5d in the second round changes whose turn it is before the marker, so each
  // kind is read back with either player to move.
  for (int side = 0; side < 2; ++side) {
    for (int kind = kSashiteMatta; kind <= kSashiteGoteRenzokuOute; ++kind) {
      if (kind == kSashiteKifuHead) continue;
      Taikyoku game;
      GameBuilder builder(game);
      builder.From(kGoldenStart).Play("P*5e", 1);
      if (side == 1) builder.Play("5c5d", 2);
      builder.Marker(kind, 0);
      Taikyoku read;
      ASSERT_EQ(ReadBytes(ReadCsa, read, Written(WriteCsa, game)), 1) << kind;
      // 待った is the one kind the reader does not bring back. The file still reads, and the record
      // is one node shorter.
      if (kind == kSashiteMatta) {
        EXPECT_EQ(read.kifu->Count(), game.kifu->Count() - 1);
        continue;
      }
      EXPECT_EQ(Snapshot(read), Snapshot(game)) << kind << " by side " << side;
    }
  }
}

// The standard's result lines, the lines this program wrote before it used
// them, and results the record has no marker for.
TEST(CsaReaderTest, ReadsEveryResultLine) {
  struct Case {
    const char* lines;  // after +7776FU, the second player to move
    int kind;           // -1: the moves are kept and no marker
  };
  // The marker belongs to the player to move, here the second, so the sign in ILLEGAL_ACTION
  // decides between losing and winning: minus is the mover's own foul, plus the opponent's. A
  // comment after %CHUDAN refines the result only when it names the player to move. After
  // %SENNICHITE the named winner is the one who did not give perpetual check.
  const Case cases[] = {
      {"%TORYO", kSashiteToryo},
      {"%CHUDAN", kSashiteChudan},
      {"%TIME_UP", kSashiteJikangire},
      {"%ILLEGAL_MOVE", kSashiteHansokuMake},
      {"%-ILLEGAL_ACTION", kSashiteHansokuMake},  // the side to move fouled
      {"%+ILLEGAL_ACTION", kSashiteHansokuKachi},
      {"%TSUMI", kSashiteTsumi},
      {"%KACHI", kSashiteKachi},
      {"%JISHOGI", kSashiteJishogi},
      {"%HIKIWAKE", kSashiteJishogi},
      {"%SENNICHITE", kSashiteSennichite},
      {"%MAX_MOVES", -1},
      {"%CHUDAN,'後手 時間切れ", kSashiteJikangire},
      {"%CHUDAN,'後手 反則負け", kSashiteHansokuMake},
      {"%CHUDAN,'後手 反則勝ち", kSashiteHansokuKachi},
      {"%CHUDAN,'後手 負け", kSashiteMake},
      {"%CHUDAN,'後手 勝ち", kSashiteKachi},
      {"%CHUDAN,'先手 勝ち", kSashiteChudan},  // not the side to move's word
      {"'%CHUDAN,'持将棋", kSashiteJishogi},
      {"%SENNICHITE,'引き分け", kSashiteSennichite},
      {"%SENNICHITE,'後手勝ち", kSashiteSenteRenzokuOute},
      {"%SENNICHITE,'先手勝ち", kSashiteGoteRenzokuOute},
  };
  for (const auto& c : cases) {
    Taikyoku game;
    // The closing -3334FU must not be played, because a result ends the reading. The count is
    // therefore 3 with a marker (head, move, marker) and 2 for %MAX_MOVES, which ends the game
    // without one. T9 must not overwrite the 3 seconds of the first move in either case.
    ASSERT_EQ(ReadBytes(ReadCsa, game, Cp(std::string("PI\n+\n+7776FU,T3\n") + c.lines + "\nT9\n-3334FU\n")), 1)
        << c.lines;
    ASSERT_EQ(game.kifu->Count(), c.kind < 0 ? 2 : 3) << c.lines;
    EXPECT_EQ(game.kifu->At(1)->seconds, 3) << c.lines;
    if (c.kind >= 0) {
      EXPECT_EQ(game.kifu->Tail()->move, Sashite::Marker(c.kind, 1)) << c.lines;
      EXPECT_EQ(game.kifu->Tail()->seconds, 9) << c.lines;  // a time after a result is the result's
    }
  }
}

// A name holding a comma is written with a full-width comma and read whole.
TEST(CsaRoundTripTest, NamesWithCommasReadBackWhole) {
  Taikyoku game;
  // The second name ends in what looks like a move. If the comma were written as it is, another
  // reader could split the line there and play it.
  GameBuilder(game).From(kGoldenStart).Players("Doe, John", "a,b,+7776FU").Play("P*5e", 1);
  const std::string bytes = Written(WriteCsa, game);
  EXPECT_NE(bytes.find(Cp("N+Doe， John\n")), std::string::npos);
  Taikyoku read;
  ASSERT_EQ(ReadBytes(ReadCsa, read, bytes), 1);
  EXPECT_EQ(read.name[0], "Doe， John");
  EXPECT_EQ(read.name[1], "a，b，+7776FU");
  EXPECT_EQ(Snapshot(read).nodes, Snapshot(game).nodes);

  // Files from elsewhere may hold plain commas in names. A name line is taken whole, so -3334FU
  // stays part of the name and the record has just the head and +7776FU.
  ASSERT_EQ(ReadBytes(ReadCsa, read, "N+Doe, John\nN-x,-3334FU\nPI\n+\n+7776FU\n"), 1);
  EXPECT_EQ(read.name[0], "Doe, John");
  EXPECT_EQ(read.name[1], "x,-3334FU");
  EXPECT_EQ(read.kifu->Count(), 2);
}

// Piece lines with no rank rows and no PI place pieces on an empty board;
// 00AL gives a side the rest of the set.
TEST(CsaReaderTest, ReadsThePieceByPieceForm) {
  Taikyoku game;
  // Square 00 means the hand. The second player gets a king on 1a and a knight on 2a, the first a
  // gold on 2b and one in hand. 00AL then hands over what is left of the set: 4 - 2 = 2 golds, 4 -
  // 1 = 3 knights and all the other pieces except a king.
  ASSERT_EQ(ReadBytes(ReadCsa, game, "P-11OU21KE\nP+22KI00KI\nP-00AL\n+\n+0012KI\n"), 1);
  Banmen start;
  // The game's own position already has the drop on 1b played, so the position before the first
  // move has to be asked for.
  ASSERT_TRUE(GameStartPosition(game, start));
  EXPECT_EQ(WriteSfen(start), "7nk/7G1/9/9/9/9/9/9/9 b G2r2b2g4s3n4l18p 1");
  EXPECT_EQ(start.Teaiwari, 0x400);
  EXPECT_EQ(game.kifu->Count(), 2);

  // PI followed by a square and piece takes that piece off the even position. The rook from 8b is
  // then all that is left for 00AL to give.
  ASSERT_EQ(ReadBytes(ReadCsa, game, "PI82HI\nP+00AL\n-\n"), 1);
  EXPECT_EQ(WriteSfen(game.banmen), "lnsgkgsnl/7b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL w R 1");
}

TEST(CsaStatementTest, SplitsAtCommasButNotInComments) {
  // Covers the awkward splits: a comment keeps its comma to the end of the line, blank lines and
  // doubled commas give no statement, surrounding spaces and the carriage return are removed, and
  // 300 characters without a comma come out as one statement.
  StringReader in("+7776FU,T12,-3334FU\n'a comment, +2726FU\n\n,, %TORYO \r\n" + std::string(300, 'x') + ",T5\n");
  CsaStatementReader statements(in);
  std::vector<std::string> read;
  std::string statement;
  while (statements.Next(statement)) read.push_back(statement);
  const std::vector<std::string> expected = {"+7776FU", "T12", "-3334FU", "'a comment, +2726FU", "%TORYO",
                                             std::string(300, 'x'), "T5"};
  EXPECT_EQ(read, expected);
}

// Parsing checks the piece and its owner against the board, but not whose turn it is: -3334FU
// parses although the first player is to move. In the pawn drops the origin file is 11 for the
// first player and 12 for the second. Koma(17) is the second player's pawn, 16 above the first
// player's.
TEST(CsaStatementTest, ParsesMovesThatFitThePosition) {
  const Banmen even;
  const Banmen hand = SfenPosition("4k4/9/9/9/9/9/9/9/4K4 b Pp 1");
  struct Case {
    const Banmen* position;
    const char* statement;
    bool parsed;
    Sashite move;
  };
  const Case cases[] = {
      {&even, "+7776FU", true, Sashite(7, 7, 7, 6, Koma(1), kNoKoma, 0)},
      {&even, "-3334FU", true, Sashite(3, 3, 3, 4, Koma(17), kNoKoma, 0)},
      {&hand, "+0055FU", true, Sashite(11, 1, 5, 5, Koma(1), kNoKoma, 0)},
      {&hand, "-0055FU", true, Sashite(12, 1, 5, 5, Koma(17), kNoKoma, 0)},
      {&even, "+7776KI", false, {}},   // not the piece there
      {&even, "-7776FU", false, {}},   // the other side's piece
      {&even, "+9999KY", false, {}},   // onto its own square
      {&even, "+7776TO", true, Sashite(7, 7, 7, 6, Koma(1), kNoKoma, 1)},  // promotion is for the rules to judge
      {&even, "+5958OU", true, Sashite(5, 9, 5, 8, Koma(8), kNoKoma, 0)},
      {&even, "+7706FU", false, {}},
      {&even, "+0055OU", false, {}},
      {&even, "+7776FUX", false, {}},
      {&even, "%TORYO", true, Sashite::Marker(kSashiteToryo, 0)},
      {&even, "%CHUDAN", true, Sashite::Marker(kSashiteChudan, 0)},
      {&even, "%KACHI", true, Sashite::Marker(kSashiteKachi, 0)},
      {&even, "%TORYOX", false, {}},
  };
  for (const auto& c : cases) {
    Sashite move;
    // The output move is compared only after success; nothing is promised about it when parsing
    // fails.
    EXPECT_EQ(ParseCsaStatement(c.statement, *c.position, move), c.parsed) << c.statement;
    if (c.parsed) {
      EXPECT_EQ(move, c.move) << c.statement;
    }
  }
}

// The position lines of an SFEN, side to move included.
std::string CsaPosition(std::string_view sfen) {
  StringWriter out;
  WriteCsa(SfenPosition(sfen), out);
  return out.str();
}

// Each body starts from the even position with the first player to move, so a body opening with a
// minus move is out of turn.
std::string CsaFile(const std::string& body) { return Cp("V2.2\nN+Alice\nN-Bob\nPI\n+\n" + body); }

TEST(CsaReaderTest, ReadsOrRefusesEachFixture) {
  // The node number leaves out the head but includes a result marker, and last_seconds is the time
  // of the last node, which may be that marker. For refused files neither is looked at.
  struct Case {
    const char* what;
    std::string file;
    int result;
    int nodes;
    int last_seconds;
  };
  // In the byte 256 case the first 11 bytes and 240 spaces put the comma at offset 251, so -3334FU
  // lies on offsets 252 to 258, across the boundary. An unknown result such as %XYZ does not end
  // the reading as a known one does: the next move is played, and only %TORYO stops before
  // +2726FU, giving two moves and a marker.
  const Case cases[] = {
      {"two moves and their times on one line", CsaFile("+7776FU,T12,-3334FU,T5\n"), 1, 2, 5},
      {"times on lines of their own", CsaFile("+7776FU\nT12\n-3334FU\nT5\n%TORYO\n"), 1, 3, 0},
      {"a comment holding a move", CsaFile("'x,+2726FU\n+7776FU\n"), 1, 1, 0},
      {"a statement across byte 256 of its line",
       CsaFile("+7776FU,T12" + std::string(240, ' ') + ",-3334FU,T5\n"), 1, 2, 5},
      {"an unknown result is passed over", CsaFile("+7776FU\n%XYZ\n-3334FU\n%TORYO\n+2726FU\n"), 1, 3, 0},
      {"a time after an unknown result times nothing", CsaFile("+7776FU,T4\n%XYZ\nT9\n"), 1, 1, 4},
      {"a move leaving the own king in check", CsaPosition("4k4/9/9/9/4r4/9/9/4G4/4K4 b - 1") + "+5848KI\n", 0, 0, 0},
      {"a move taking a king", CsaPosition("4k4/4R4/9/9/9/9/9/9/4K4 b - 1") + "+5251RY\n", 0, 0, 0},
      {"reading stops at a result", CsaFile("+7776FU\n%CHUDAN\n-3334FU\n"), 1, 2, 0},
      {"a move of the wrong side", CsaFile("-3334FU\n"), 0, 0, 0},
      {"a move after a move of the wrong side", CsaFile("+7776FU\n+2726FU\n-3334FU\n"), 0, 0, 0},
      {"a move against the rules", CsaFile("+7775FU\n"), 0, 0, 0},
      {"a drop without the piece in hand", CsaFile("+0055KA\n"), 0, 0, 0},
      {"a statement cut short", CsaFile("+77\n"), 0, 0, 0},
      {"a position with three kings", Cp("P1 *  *  *  * -OU *  *  *  * \nP9 *  * +OU * +OU *  *  *  * \n+\n"), 0, 0, 0},
      {"an empty file", "", 0, 0, 0},
      {"comments only", Cp("'nothing here\n'\n"), 0, 0, 0},
      {"an unrelated text", "hello, world\n", 0, 0, 0},
      {"a KIF file", Cp("手合割：平手\n+---------------------------+\n"), 0, 0, 0},
  };
  for (const auto& c : cases) {
    Taikyoku game;
    // The game is filled beforehand so that a refused file can be shown to change nothing, even
    // when the fault comes after moves that were fine.
    BuildGoldenGame(game, false);
    const GameSnapshot before = Snapshot(game);
    ASSERT_EQ(ReadBytes(ReadCsa, game, c.file), c.result) << c.what;
    if (c.result == 0) {
      EXPECT_EQ(Snapshot(game), before) << c.what;
      continue;
    }
    EXPECT_EQ(game.kifu->Count() - 1, c.nodes) << c.what;
    EXPECT_EQ(game.kifu->Tail()->seconds, c.last_seconds) << c.what;
  }
}

TEST(CsaReaderTest, ReadsNamesAndComputerLevels) {
  struct Case {
    const char* line;
    int type;
    int level;
  };
  // The name prefix alone makes the player a computer. A level that is missing or not accepted,
  // such as 6, becomes 0 and does not refuse the file. A side-to-move line is enough here, with no
  // position given.
  for (const Case& c : {Case{"N+KVSHOGI-Lv3", 1, 3}, Case{"N+KVSHOGI-Lv6", 1, 0}, Case{"N+KVSHOGI-Lv", 1, 0},
                        Case{"N+Alice  ", 0, 0}}) {
    Taikyoku game;
    ASSERT_EQ(ReadBytes(ReadCsa, game, std::string(c.line) + "\n+\n"), 1) << c.line;
    EXPECT_EQ(game.player_type[0], c.type) << c.line;
    EXPECT_EQ(game.level[0], c.level) << c.line;
  }
  Taikyoku game;
  // In CP932 this name is 60 + 2 + 2 = 64 bytes. It is shortened to 62 by dropping the last kanji
  // whole, so no half character is left at the end.
  ASSERT_EQ(ReadBytes(ReadCsa, game, Cp("N+" + std::string(60, 'a') + "角行\nN-ｶﾅ \n+\n")), 1);
  EXPECT_EQ(game.name[0], std::string(60, 'a') + "角");
  EXPECT_EQ(game.name[1], "ｶﾅ");
}

// As other shogi software writes CSA V2.2: version, information lines, rows
// for a handicap position (PI with pieces taken off, the upper hand first),
// times on lines of their own, several statements on a line and %TORYO.
TEST(CsaReaderTest, ReadsFilesShapedAsOtherSoftwareWritesThem) {
  const std::string even =
      "'----------棋譜ファイル----------\r\n"
      "V2.2\r\n"
      "N+Sente\r\n"
      "N-Gote\r\n"
      "$EVENT:Practice\r\n"
      "$START_TIME:2023/11/05 10:00:00\r\n"
      "P1-KY-KE-GI-KI-OU-KI-GI-KE-KY\r\n"
      "P2 * -HI *  *  *  *  * -KA * \r\n"
      "P3-FU-FU-FU-FU-FU-FU-FU-FU-FU\r\n"
      "P4 *  *  *  *  *  *  *  *  * \r\n"
      "P5 *  *  *  *  *  *  *  *  * \r\n"
      "P6 *  *  *  *  *  *  *  *  * \r\n"
      "P7+FU+FU+FU+FU+FU+FU+FU+FU+FU\r\n"
      "P8 * +KA *  *  *  *  * +HI * \r\n"
      "P9+KY+KE+GI+KI+OU+KI+GI+KE+KY\r\n"
      "+\r\n"
      "+2726FU\r\nT3\r\n"
      "-8384FU,T5\r\n"
      "'** 30 -3334FU\r\n"
      "+2625FU,T1,-8485FU,T2\r\n"
      "%TORYO\r\n";
  Taikyoku game;
  ASSERT_EQ(ReadBytes(ReadCsa, game, Cp(even)), 1);
  // Head, four moves and the result. The -3334FU inside the comment line must not be played, and
  // the $ lines are passed over.
  ASSERT_EQ(game.kifu->Count(), 6);
  EXPECT_EQ(game.kifu->At(1)->seconds, 3);
  EXPECT_EQ(game.kifu->At(4)->seconds, 2);
  EXPECT_EQ(game.kifu->Tail()->move.kind, kSashiteToryo);
  EXPECT_EQ(game.name[1], "Gote");

  // Taking the rook from 8b and the bishop from 2b leaves a handicap start, where the second
  // player moves first.
  const std::string handicap = "V2.2\nN+Shitate\nN-Uwate\nPI82HI22KA\n-\n-5142OU\nT10\n+7776FU\nT2\n%TORYO\n";
  ASSERT_EQ(ReadBytes(ReadCsa, game, handicap), 1);
  // The file names no handicap, so the value has to come from the position itself.
  EXPECT_EQ(game.banmen.Teaiwari, 0x300);
  EXPECT_EQ(game.kifu->Count(), 4);
  Banmen start;
  ASSERT_TRUE(GameStartPosition(game, start));
  // Compared with the start built directly from the handicap value, so the board read from the PI
  // line and the side to move have to agree with it.
  EXPECT_EQ(start, [] {
    Banmen nimai;
    nimai.SetTeaiwari(0x300);
    return nimai;
  }());
}

}  // namespace
