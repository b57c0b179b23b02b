/*
 * Feeds ReadKvs files made from the golden game and checks what it reads or refuses. FromGame
 * turns the game into a KvsFile, a test may then change single fields or record bytes, and Bytes
 * lays the result out for ReadBytes. Since the file stores the position after n moves, the reader
 * has to work back to the start as well as forward to the end, and many cases depend on which side
 * of n a record lies.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "model/records/record_files.h"
#include "tests/model/records/kvs_fixture.h"
#include "tests/model/records/record_fixture.h"

namespace {

using namespace record_test;
using record_test::KvsFile;

class KvsReaderTest : public ::testing::Test {
 protected:
  void SetUp() override { BuildGoldenGame(game_, false); }
  Taikyoku game_;
};

TEST_F(KvsReaderTest, ReadsTheRecordWhereverTheStoredPositionLies) {
  // The golden game has 12 moves, so the stored position is the start, a point on the way, and the
  // end.
  for (int n : {0, 5, 12}) {
    Taikyoku read;
    ASSERT_EQ(ReadBytes(ReadKvs, read, FromGame(game_, n, 1).Bytes()), 1) << n;
    GameSnapshot expected = Snapshot(game_);
    // The file holds no player names, so the expected ones follow the computer flags 0 and 1. The
    // type and level of the second player come from KvsFile's defaults.
    expected.name[0] = "人間";
    expected.name[1] = "Korvane";
    expected.player_type[1] = Taikyoku::kComputer;
    expected.level[1] = 4;
    EXPECT_EQ(Snapshot(read), expected) << n;
  }
  // The stored position the end and the marker among the n moves: the marker
  // is passed over.
  KvsFile file = FromGame(game_, 12, 1);
  // The 12 moves and the marker make 13 records, so n equals the total. The count of 13 below is
  // the head and the 12 moves, without the marker.
  file.n = 13;
  Taikyoku read;
  ASSERT_EQ(ReadBytes(ReadKvs, read, file.Bytes()), 1);
  EXPECT_EQ(read.kifu->Count(), 13);
}

TEST_F(KvsReaderTest, TurnsOldResultCodesIntoMarkers) {
  struct Case {
    int code;
    int piece;  // the record's piece byte
    int kind;
  };
  const Case cases[] = {
      {1, 0, kSashiteToryo},      {2, 0, kSashiteChudan},     {3, 0, kSashiteMatta},
      {4, 0, kSashiteKachi},      {5, 0, kSashiteJikangire},  {6, 0, kSashiteHansokuMake},
      {7, 0, kSashiteMake},       {8, 0, kSashiteSennichite}, {9, 0x08, kSashiteSenteRenzokuOute},
      {9, 0x18, kSashiteGoteRenzokuOute},
  };
  for (const auto& c : cases) {
    KvsFile file = FromGame(game_, 12, c.code);
    // Code 9 alone does not tell the side; the piece byte does, with 0x08 for Sente and 0x18 for
    // Gote.
    file.records.back()[4] = static_cast<uint8_t>(c.piece);
    Taikyoku read;
    ASSERT_EQ(ReadBytes(ReadKvs, read, file.Bytes()), 1) << c.code;
    EXPECT_EQ(read.kifu->Tail()->move, Sashite::Marker(c.kind, 0)) << c.code;
  }
}

// The handicap word comes from the board, whatever the header says.
TEST_F(KvsReaderTest, DetectsTheHandicapFromTheBoard) {
  struct Case {
    int header;
    const char* sfen;
    int detected;
  };
  const Case cases[] = {
      {0x000, "lnsgkgsn1/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL w - 1", 0x001},
      {0x300, "lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL b - 1", 0x000},
      {0x000, "lnsgkgsnl/1r7/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL w - 1", 0x100},
      {0x000, "lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPP1/1B5R1/LNSGKGSNL b - 1", 0x8000},
  };
  for (const auto& c : cases) {
    KvsFile file;
    file.position = SfenPosition(c.sfen);
    // The header word does not decide the handicap, but it must still be a known one:
    // RefusesDamagedFiles expects 0x1234 to be refused.
    file.teaiwari = static_cast<uint16_t>(c.header);
    file.side = static_cast<int16_t>(file.position.teban);
    Taikyoku read;
    ASSERT_EQ(ReadBytes(ReadKvs, read, file.Bytes()), 1) << c.sfen;
    EXPECT_EQ(read.banmen.Teaiwari, c.detected) << c.sfen;
  }
}

TEST_F(KvsReaderTest, TakesPiecesFromTheBoardNotFromTheFile) {
  // With n at 3, record 5 lies after the stored position, where its piece bytes are not needed.
  // Among the first n the captured byte does matter: a king there is refused, as
  // RefusesDamagedFiles shows.
  KvsFile file = FromGame(game_, 3, 1);
  file.records[5][4] = 0x07;  // a rook named for a gold's move
  file.records[5][5] = 0x18;  // a king named as captured
  Taikyoku read;
  ASSERT_EQ(ReadBytes(ReadKvs, read, file.Bytes()), 1);
  EXPECT_EQ(Snapshot(read).nodes, Snapshot(game_).nodes);
}

// Every crafted or damaged field is refused before use, leaving the game as
// it was.
TEST_F(KvsReaderTest, RefusesDamagedFiles) {
  struct Case {
    const char* what;
    std::function<void(KvsFile&)> damage;
    size_t cut = 0;  // bytes to keep, 0: all
  };
  // The fields before the move records take 238 bytes and a record 16, so the third cut leaves
  // four whole records and 7 bytes of the fifth. A total of 0x7FFFFFFF times 16 does not fit in 32
  // bits, so the size check must hold for that too. With n at 4, records 0 to 3 lead to the stored
  // position and record 7 comes after it, so bad moves are tried on both sides.
  const Case cases[] = {
      {"a file ending inside the header", nullptr, 20},
      {"a file ending inside the board", nullptr, 100},
      {"a file ending inside the move records", nullptr, 238 + 16 * 4 + 7},
      {"more records counted than the file holds", [](KvsFile& f) { f.total = 0x7FFFFFFF; }},
      {"n above the total", [](KvsFile& f) {
         f.records.resize(3);
         f.n = 4;
       }},
      {"a negative n", [](KvsFile& f) { f.n = -1; }},
      {"a level outside 0 to 6", [](KvsFile& f) { f.level[0] = 7; }},
      {"a handicap word of no known set", [](KvsFile& f) { f.teaiwari = 0x1234; }},
      {"a wall cell that is no wall", [](KvsFile& f) { f.position.ban[Banmen::Cell(10, 5)] = 0; }},
      {"a square holding no piece code", [](KvsFile& f) { f.position.At(5, 5) = Koma(13); }},
      {"a hand count above the set", [](KvsFile& f) { f.position.Hand(0, kFu) = 19; }},
      {"a king in a hand", [](KvsFile& f) { f.position.Hand(1, kGyoku) = 1; }},
      {"a third king", [](KvsFile& f) { f.position.At(5, 5) = koma_of(kGyoku, 1); }},
      {"a drop from far outside the board",
       [](KvsFile& f) { f.records[7] = KvsFile::Record(Sashite(12, 200, 5, 5), 0, 0); }},
      {"a move to a square off the board",
       [](KvsFile& f) { f.records[7] = KvsFile::Record(Sashite(5, 3, 5, 40), 0, 0); }},
      {"a promote flag of 2", [](KvsFile& f) { f.records[6][6] = 2; }},
      {"a move that does not play", [](KvsFile& f) { f.records[7] = KvsFile::Record(Sashite(5, 9, 5, 5), 0, 0); }},
      {"a move among the first n that does not fit", [](KvsFile& f) { f.records[1][2] = 9; }},
      {"a captured king coming back on the way to the start", [](KvsFile& f) { f.records[2][5] = 0x18; }},
      {"a marker in the middle", [](KvsFile& f) { f.records[8][7] = 1; }},
      {"a marker among the first n but not the last", [](KvsFile& f) { f.records[1][7] = 2; }},
  };
  for (const auto& c : cases) {
    KvsFile file = FromGame(game_, 4, 1);
    if (c.damage) c.damage(file);
    std::string bytes = file.Bytes();
    // The cut comes after Bytes, so the counts in the header still promise the full file.
    if (c.cut) bytes.resize(c.cut);
    Taikyoku read;
    // Starts from a filled game, so that a refusal which had already changed something would be
    // seen.
    BuildGoldenGame(read, true);
    const GameSnapshot before = Snapshot(read);
    EXPECT_EQ(ReadBytes(ReadKvs, read, bytes), 0) << c.what;
    EXPECT_EQ(Snapshot(read), before) << c.what;
  }
}

}  // namespace
