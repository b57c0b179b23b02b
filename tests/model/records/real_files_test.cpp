// Records written by other shogi software: every file in tests/data/records_real
// is read, and its start position, main line and ending are those the outside
// library tsshogi reads from it (kept in expected.tsv).
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "model/records/record_draft.h"
#include "model/records/record_loading.h"
#include "tests/model/records/record_fixture.h"

namespace {

using namespace record_test;

const std::string kFolder = std::string(KORVANE2_SOURCE_DIR) + "/tests/data/records_real/";

struct Expected {
  std::string file, sfen, ending;
  std::vector<std::string> moves;
};

std::vector<Expected> ExpectedReadings() {
  std::vector<Expected> all;
  std::ifstream in(kFolder + "expected.tsv");
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    Expected e;
    std::string moves;
    std::getline(fields, e.file, '\t');
    std::getline(fields, e.sfen, '\t');
    std::getline(fields, e.ending, '\t');
    std::getline(fields, moves);
    std::istringstream words(moves);
    for (std::string move; words >> move;) e.moves.push_back(move);
    all.push_back(e);
  }
  return all;
}

// tsshogi's ending words and the marker each is; -1 for no marker.
int MarkerOf(const std::string& ending) {
  static const std::map<std::string, int> kinds = {
      {"none", -1},
      {"resign", kSashiteToryo},
      {"interrupt", kSashiteChudan},
      {"mate", kSashiteTsumi},
      {"timeout", kSashiteJikangire},
      {"foulLose", kSashiteHansokuMake},
      {"foulWin", kSashiteHansokuKachi},
      {"impass", kSashiteJishogi},
      {"repetitionDraw", kSashiteSennichite},
      {"enteringOfKing", kSashiteKachi},
  };
  auto it = kinds.find(ending);
  EXPECT_NE(it, kinds.end()) << ending;
  return it == kinds.end() ? -2 : it->second;
}

// Where this reader holds to the CSA standard against tsshogi: "%-ILLEGAL_ACTION"
// with the first player to move is the second player's foul, so the side to
// move wins; tsshogi 2.2.0 reads it as the side to move's loss.
const std::map<std::string, int> kStandardOverTsshogi = {{"jkf_illegal_win.csa", kSashiteHansokuKachi}};

TEST(RealFilesTest, ReadsWhatTsshogiReads) {
  const std::vector<Expected> expected = ExpectedReadings();
  ASSERT_EQ(expected.size(), 39u);
  for (const Expected& e : expected) {
    Taikyoku game;
    int format = -1;
    RecordLoadFailure failure;
    ASSERT_EQ(LoadRecordFile(game, kFolder + e.file, format, &failure), 1)
        << e.file << ": line " << failure.line << ": " << failure.reason;
    Banmen start;
    ASSERT_TRUE(GameStartPosition(game, start)) << e.file;
    Banmen sfen_start;
    ASSERT_TRUE(ReadSfen(e.sfen, sfen_start)) << e.sfen;
    EXPECT_EQ(start, sfen_start) << e.file << ": " << WriteSfen(start) << " against " << e.sfen;

    std::vector<std::string> moves;
    int marker = -1;
    for (const KifuNode* node = game.kifu->Head()->next; node != nullptr; node = node->next) {
      if (node->move.IsMove()) moves.push_back(WriteUsiMove(node->move));
      else marker = node->move.kind;
    }
    EXPECT_EQ(moves, e.moves) << e.file;
    auto standard = kStandardOverTsshogi.find(e.file);
    EXPECT_EQ(marker, standard != kStandardOverTsshogi.end() ? standard->second : MarkerOf(e.ending)) << e.file;
  }
}

}  // namespace
