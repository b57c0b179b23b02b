// The certification problems the build makes in the install folder: both
// lists load, every record loads as the certification screens load it, the
// candidates are legal, distinct moves of the problem position with a
// notation, the explanations are those of assets/nintei/, and every endgame
// position can be played by 先手 without being over already.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "frontend/data/nintei_list.h"
#include "model/notation.h"
#include "model/records/record_files.h"
#include "model/taikyoku.h"
#include "model/banmen_sfen.h"

namespace {

std::string install_folder() { return std::string(KORVANE2_HOME_DIR) + "/"; }

const NinteiProblems& problems() {
  static NinteiProblems loaded;
  static const int result = LoadNinteiProblems(install_folder(), loaded);
  EXPECT_EQ(result, 1);
  return loaded;
}

// The explanations of the opening and middle-game source, in order.
std::vector<std::string> source_texts() {
  std::ifstream in(std::string(KORVANE2_SOURCE_DIR) + "/assets/nintei/jochuban.txt");
  std::vector<std::string> texts;
  for (std::string line; std::getline(in, line);)
    if (line.rfind("text ", 0) == 0) texts.push_back(line.substr(line.find_first_not_of(' ', 5)));
  return texts;
}

// Loads a record into `game` at its start, as the certification does.
bool load_at_start(Taikyoku& game, const std::string& path) {
  int format = -1;
  return LoadFile(game, path, format) == 1 && game.GoStart() == 1;
}

bool is_legal(const Banmen& position, const Sashite& move) {
  Banmen after = position;
  if (!after.DoMove(move, 1)) return false;
  return !after.IsOute(position.teban) && !after.IsUchifuzume(move);
}

TEST(NinteiData, ChoiceProblemsLoadWithLegalDistinctCandidates) {
  const JochubanTable& table = problems().jochuban;
  const std::string folder = install_folder() + "nintei/jochuban/";
  for (int i = 0; i < kNinteiProblemCount; ++i) {
    SCOPED_TRACE("problem " + std::to_string(i + 1));
    Taikyoku question;
    ASSERT_TRUE(load_at_start(question, folder + table[kJochubanPosition][i]));
    const Banmen position = question.banmen;
    EXPECT_EQ(position.teban, 0);
    EXPECT_EQ(question.kifu->Count(), 1);

    std::set<std::string> notations;
    for (int row = kJochubanAnswer; row <= kJochubanWrongB; ++row) {
      Taikyoku candidate;
      ASSERT_TRUE(load_at_start(candidate, folder + table[row][i]));
      EXPECT_EQ(candidate.banmen, position);
      const KifuNode* first = candidate.kifu->At(1);
      ASSERT_NE(first, nullptr);
      ASSERT_TRUE(first->move.IsMove());
      EXPECT_TRUE(is_legal(position, first->move)) << WriteUsiMove(first->move);
      const std::string text = MakeNotationText(position, first->move, 0, 0);
      EXPECT_FALSE(text.empty());
      notations.insert(text);
      EXPECT_EQ(candidate.GoEnd(), 1) << "every move of the line replays";
    }
    EXPECT_EQ(notations.size(), 3u) << "the candidates differ";
    EXPECT_FALSE(table[kJochubanLastMove][i].empty());
  }
}

TEST(NinteiData, ExplanationsDecodeToTheSourceTexts) {
  const JochubanTable& table = problems().jochuban;
  const std::vector<std::string> texts = source_texts();
  ASSERT_EQ(texts.size(), 3u * kNinteiProblemCount);
  for (int i = 0; i < kNinteiProblemCount; ++i)
    for (int k = 0; k < 3; ++k)
      EXPECT_EQ(table[kJochubanExplanation + k][i], texts[3 * i + k]) << "problem " << i + 1 << " text " << k;
}

TEST(NinteiData, EndgamePositionsArePlayableBySente) {
  const ShubanTable& table = problems().shuban;
  for (int i = 0; i < kNinteiProblemCount; ++i) {
    SCOPED_TRACE("problem " + std::to_string(i + 1) + " " + table[i]);
    Taikyoku game;
    ASSERT_TRUE(load_at_start(game, install_folder() + "nintei/shuban/" + table[i]));
    const Banmen& position = game.banmen;
    EXPECT_EQ(game.kifu->Count(), 1);
    EXPECT_EQ(position.teban, 0);
    EXPECT_EQ(position.ValidateEdited(), 1);
    EXPECT_EQ(position.IsOute(1), 0);
    EXPECT_EQ(position.HasLegalMove(), 1) << "not mated already";
  }
}

}  // namespace
