// Move notation: the exact text of each move and marker. Every move case runs
// twice, as written for the first player and on the board turned round for
// the second player, where only the side mark may change.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "common/cp932.h"
#include "model/kifu.h"
#include "model/notation.h"
#include "model/banmen_sfen.h"

namespace {

struct NotationCase {
  const char* sfen;
  const char* before;  // moves played first (USI, space separated); the last gives 同
  const char* move;
  const char* text;
};

constexpr const char* kHirate = "lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL b - 1";

const NotationCase kCases[] = {
    // Plain moves, 同, promotion and 不成.
    {kHirate, "", "7g7f", "▲７六歩"},
    {kHirate, "7g7f 3c3d 8h2b+", "3a2b", "△同　銀"},
    {kHirate, "7g7f 3c3d", "8h2b+", "▲２二角成"},
    {"4k4/9/9/5S3/9/9/9/9/4K4 b - 1", "", "4d4c", "▲４三銀不成"},
    {"4k4/9/5S3/9/9/9/9/9/4K4 b - 1", "", "4c5d", "▲５四銀不成"},
    {"4k4/9/9/7P1/9/9/9/9/4K4 b - 1", "", "2d2c+", "▲２三歩成"},
    {"4k4/9/9/8L/9/9/9/9/4K4 b - 1", "", "1d1c", "▲１三香不成"},
    {"4k4/9/9/9/9/9/9/9/3GK4 b - 1", "", "5i5h", "▲５八玉"},
    // Golds: right, left, straight; the vertical word first when it is unique.
    {"k8/9/9/9/9/9/9/9/K2G1G3 b - 1", "", "4i5h", "▲５八金右"},
    {"k8/9/9/9/9/9/9/9/K2G1G3 b - 1", "", "6i5h", "▲５八金左"},
    {"k8/9/9/9/9/9/9/9/K2GGG3 b - 1", "", "5i5h", "▲５八金直"},
    {"k8/9/9/9/9/9/9/9/K2GGG3 b - 1", "", "4i5h", "▲５八金右"},
    {"k8/9/9/9/9/9/4G4/5G3/K2G5 b - 1", "", "5g5h", "▲５八金引"},
    {"k8/9/9/9/9/9/4G4/5G3/K2G5 b - 1", "", "4h5h", "▲５八金寄"},
    {"k8/9/9/9/9/9/4G4/5G3/K2G5 b - 1", "", "6i5h", "▲５八金上"},
    // Six promoted pawns round one square: both words where neither is enough.
    {"k8/9/9/9/9/9/4+P4/3+P1+P3/K2+P+P+P3 b - 1", "", "5i5h", "▲５八と直"},
    {"k8/9/9/9/9/9/4+P4/3+P1+P3/K2+P+P+P3 b - 1", "", "4i5h", "▲５八と右上"},
    {"k8/9/9/9/9/9/4+P4/3+P1+P3/K2+P+P+P3 b - 1", "", "6i5h", "▲５八と左上"},
    {"k8/9/9/9/9/9/4+P4/3+P1+P3/K2+P+P+P3 b - 1", "", "4h5h", "▲５八と右寄"},
    {"k8/9/9/9/9/9/4+P4/3+P1+P3/K2+P+P+P3 b - 1", "", "6h5h", "▲５八と左寄"},
    {"k8/9/9/9/9/9/4+P4/3+P1+P3/K2+P+P+P3 b - 1", "", "5g5h", "▲５八と引"},
    {"k8/9/9/9/9/9/9/9/K2+L1+L3 b - 1", "", "4i5h", "▲５八成香右"},
    // Silvers moving back diagonally.
    {"k8/9/9/9/9/9/3S1S3/9/K4S3 b - 1", "", "4i5h", "▲５八銀上"},
    {"k8/9/9/9/9/9/3S1S3/9/K4S3 b - 1", "", "4g5h", "▲５八銀右引"},
    {"k8/9/9/9/9/9/3S1S3/9/K4S3 b - 1", "", "6g5h", "▲５八銀左"},
    {"k8/9/9/9/9/9/9/9/K3SS3 b - 1", "", "5i5h", "▲５八銀直"},
    // Knights, with the promotion choice.
    {"k8/9/9/9/5N1N1/9/9/9/K8 b - 1", "", "4e3c", "▲３三桂左不成"},
    {"k8/9/9/9/5N1N1/9/9/9/K8 b - 1", "", "2e3c+", "▲３三桂右成"},
    // Rooks and dragons.
    {"k8/9/9/9/9/9/9/1R5R1/K8 b - 1", "", "8h5h", "▲５八飛左"},
    {"k8/9/9/9/9/9/9/1R5R1/K8 b - 1", "", "2h5h", "▲５八飛右"},
    {"k3+R4/9/9/9/+R8/9/9/9/K8 b - 1", "", "5a5e", "▲５五龍引"},
    {"k3+R4/9/9/9/+R8/9/9/9/K8 b - 1", "", "9e5e", "▲５五龍寄"},
    {"k8/9/4+R4/5+R3/9/9/9/9/K8 b - 1", "", "5c5e", "▲５五龍左"},
    {"k8/9/4+R4/5+R3/9/9/9/9/K8 b - 1", "", "4d5e", "▲５五龍右"},
    {"k8/9/9/9/9/5+R3/9/9/K3+R4 b - 1", "", "5i5e", "▲５五龍左"},
    {"k8/9/9/9/9/5+R3/9/9/K3+R4 b - 1", "", "4f5e", "▲５五龍右"},
    // Horses.
    {"k8/9/6+B2/4+B4/9/9/9/9/K8 b - 1", "", "5d5e", "▲５五馬左"},
    {"k8/9/6+B2/4+B4/9/9/9/9/K8 b - 1", "", "3c5e", "▲５五馬右"},
    {"k8/9/9/9/9/9/2+B3+B2/9/K8 b - 1", "", "7g5e", "▲５五馬左"},
    {"k8/9/9/6+B2/9/4+B4/9/9/K8 b - 1", "", "5f4e", "▲４五馬上"},
    {"k8/9/9/6+B2/9/4+B4/9/9/K8 b - 1", "", "3d4e", "▲４五馬引"},
    // Drops: 打 only when a piece on the board could go there too.
    {"k8/9/5G3/9/9/9/9/9/4K4 b G 1", "", "G*5b", "▲５二金打"},
    {"k8/9/5G3/9/9/9/9/9/4K4 b G 1", "", "4c5b", "▲５二金"},
    {"k8/9/9/9/9/9/9/9/4K4 b G 1", "", "G*5b", "▲５二金"},
};

std::vector<std::string> Words(const char* text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// The text of a case's move, with the moves before it played (the last one's
// destination giving 同), on the position as written or turned round.
std::string NotationOf(const NotationCase& c, bool mirrored) {
  Banmen position = SfenPosition(c.sfen);
  if (mirrored) position = MirroredPosition(position);
  const auto usi = [&](std::string_view u) { return mirrored ? MirroredUsi(u) : std::string(u); };
  int prev_file = 0, prev_rank = 0;
  for (const std::string& u : Words(c.before)) {
    const Sashite move = UsiMove(position, usi(u));
    EXPECT_TRUE(position.DoMove(move, 1)) << u;
    prev_file = move.to_file;
    prev_rank = move.to_rank;
  }
  return MakeNotationText(position, UsiMove(position, usi(c.move)), prev_file, prev_rank);
}

// The text of the same move on the board turned round: the other side mark
// and the destination turned round; 同 and the words stay.
std::string TurnedRound(const std::string& text) {
  static const std::vector<std::string> files = {"", "１", "２", "３", "４", "５", "６", "７", "８", "９"};
  static const std::vector<std::string> ranks = {"", "一", "二", "三", "四", "五", "六", "七", "八", "九"};
  const std::string sente = "▲", gote = "△";
  std::string rest = text.substr(sente.size());
  std::string turned = text.starts_with(sente) ? gote : sente;
  for (int f = 1; f <= 9; ++f)
    for (int r = 1; r <= 9; ++r)
      if (rest.starts_with(files[f] + ranks[r])) {
        rest = files[10 - f] + ranks[10 - r] + rest.substr(files[f].size() + ranks[r].size());
        return turned + rest;
      }
  return turned + rest;
}

TEST(Notation, MoveTexts) {
  for (const NotationCase& c : kCases) {
    EXPECT_EQ(NotationOf(c, false), c.text) << c.sfen << " " << c.before << " / " << c.move;
    EXPECT_EQ(NotationOf(c, true), TurnedRound(c.text))
        << "turned round: " << c.sfen << " " << c.before << " / " << c.move;
  }
}

TEST(Notation, BufferFormsGiveTheSameText) {
  const Banmen position = SfenPosition("k8/9/4+R4/5+R3/9/9/9/9/K8 b - 1");
  const Sashite move = UsiMove(position, "5c5e");
  char buffer[kNotationBufferSize];
  EXPECT_EQ(position.MakeNotation(move, buffer, 0, 0), 1);
  EXPECT_STREQ(buffer, "▲５五龍左");

  KifuNode previous, node;
  previous.InitMove(UsiMove(SfenPosition("k8/9/9/9/9/9/9/9/4K4 b - 1"), "5i5e"), 0);
  node.InitMove(move, 0);
  EXPECT_EQ(position.MakeNodeNotation(&node, buffer, &previous), 1);
  EXPECT_STREQ(buffer, "▲同　龍左");
  previous.move = Sashite::Marker(kSashiteChudan, 1);
  position.MakeNodeNotation(&node, buffer, &previous);
  EXPECT_STREQ(buffer, "▲５五龍左") << "a marker before the move gives no 同";
}

struct MarkerCase {
  int kind;
  int side;
  const char* text;
};

const MarkerCase kMarkers[] = {
    {kSashiteMatta, 0, "▲待った"},
    {kSashiteChudan, 1, "△中断"},
    {kSashiteKifuHead, 0, "=== 棋譜 ==="},
    {kSashiteToryo, 1, "△投了"},
    {kSashiteToryo, 0, "▲投了"},
    {kSashiteJikangire, 0, "▲時間切れ負け"},
    {kSashiteHansokuMake, 1, "△反則負け"},
    {kSashiteHansokuKachi, 0, "▲反則勝ち"},
    {kSashiteMake, 1, "△負け"},
    {kSashiteTsumi, 0, "▲詰み"},
    {kSashiteKachi, 1, "△勝ち"},
    {kSashiteSennichite, 1, "千日手"},
    {kSashiteJishogi, 0, "持将棋"},
    {kSashiteSenteRenzokuOute, 1, "先手連続王手による千日手"},
    {kSashiteGoteRenzokuOute, 0, "後手連続王手による千日手"},
};

TEST(Notation, MarkerTexts) {
  const Banmen position;
  for (const MarkerCase& c : kMarkers) {
    const Sashite marker = Sashite::Marker(c.kind, c.side);
    EXPECT_EQ(MakeNotationText(position, marker, 0, 0), c.text) << c.kind;
    char buffer[kNotationBufferSize];
    marker.MakeText(buffer);
    EXPECT_STREQ(buffer, c.text) << c.kind;
    EXPECT_LE(cp932_length(c.text), size_t(kNotationMaxCp932Bytes)) << c.text;
  }
}

}  // namespace
