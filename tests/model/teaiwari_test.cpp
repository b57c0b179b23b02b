// Handicap words: the start position of each named set, the pieces it puts in
// the box, and the detection that gives the word back from a loaded position.
#include <gtest/gtest.h>

#include <string>

#include "model/banmen.h"
#include "model/teaiwari.h"
#include "model/banmen_sfen.h"

namespace {

struct HandicapCase {
  int word;
  const char* name;
  const char* start;  // SFEN of the start position
  const char* box;    // the pieces out of play, as SFEN hand letters
};

int BoxCount(const char* box, int type) {
  int count = 0;
  for (const char* c = box; *c; ++c) count += std::string(" PLNSGBRK").find(*c) == size_t(type);
  return count;
}

TEST(Teaiwari, StartPositionBoxAndDetection) {
  const HandicapCase cases[] = {
      {0x000, "平手", "lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL b - 1", ""},
      {0x001, "香落ち", "lnsgkgsn1/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL w - 1", "L"},
      {0x100, "角落ち", "lnsgkgsnl/1r7/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL w - 1", "B"},
      {0x200, "飛車落ち", "lnsgkgsnl/7b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL w - 1", "R"},
      {0x201, "飛香落ち", "lnsgkgsn1/7b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL w - 1", "RL"},
      {0x300, "二枚落ち", "lnsgkgsnl/9/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL w - 1", "RB"},
      {0x303, "四枚落ち", "1nsgkgsn1/9/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL w - 1", "RBLL"},
      {0x30F, "六枚落ち", "2sgkgs2/9/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL w - 1", "RBNNLL"},
      {0x33F, "八枚落ち", "3gkg3/9/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL w - 1", "RBSSNNLL"},
      {0x3FF, "十枚落ち", "4k4/9/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL w - 1", "RBGGSSNNLL"},
      {0x400, "詰将棋", "lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSG1GSNL b - 1", "K"},
  };
  ASSERT_EQ(teaiwari_names().size(), std::size(cases));
  for (const HandicapCase& c : cases) {
    Banmen position;
    position.At(5, 5) = koma_of(kHisha, 1);  // left over from before: must go
    EXPECT_EQ(position.SetTeaiwari(c.word), 1);
    EXPECT_EQ(position.Teaiwari, c.word);
    EXPECT_EQ(WriteSfen(position), c.start) << c.name;
    ASSERT_NE(teaiwari_name(c.word), nullptr);
    EXPECT_STREQ(teaiwari_name(c.word), c.name);
    for (int type = kFu; type <= kGyoku; ++type) {
      EXPECT_EQ(position.Box(type), BoxCount(c.box, type)) << c.name << " type " << type;
      EXPECT_EQ(position.Hand(0, type) + position.Hand(1, type), 0) << c.name;
    }
    // A loaded position knows only its pieces: the word comes back from them.
    Banmen loaded = position;
    for (int type = kFu; type <= kGyoku; ++type) loaded.Box(type) = 0;
    loaded.Teaiwari = 0x1234;
    EXPECT_EQ(loaded.DetectTeaiwari(), 1);
    EXPECT_EQ(loaded.Teaiwari, c.word) << c.name;
    EXPECT_EQ(loaded, position) << c.name;
  }
  EXPECT_EQ(teaiwari_name(0x002), nullptr);
  EXPECT_EQ(teaiwari_name(kTeaiwariUnnamed), nullptr);
}

TEST(Teaiwari, DetectionCountsPiecesNotSquares) {
  const struct {
    const char* sfen;
    int word;
  } cases[] = {
      {"1nsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL w - 1", 0x001},  // the other lance
      {"lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/1NSGKGSNL w - 1", 0x001},  // the first player's lance
      {"lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPP1P/1B5R1/LNSGKGSNL w - 1", kTeaiwariUnnamed},  // a pawn
      {"l1sgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL w - 1", kTeaiwariUnnamed},  // one knight
      {"lnsgkgsn1/1r7/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL w - 1", kTeaiwariUnnamed},   // no such set
      {"lnsgkgsnl/1r5b1/pppppp1pp/9/9/9/PPPPPPPP1/1B5R1/LNSGKGSNL b Pp 1", 0x000},  // captured pieces count
      {"4k4/9/9/9/9/9/9/9/9 b 2r2b4g4s4n4l18p 1", 0x400},
  };
  for (const auto& c : cases) EXPECT_EQ(SfenPosition(c.sfen).Teaiwari, c.word) << c.sfen;
}

TEST(Teaiwari, TooManyPiecesFailsAndKeepsTheBox) {
  Banmen position;
  position.SetTeaiwari(0x200);
  position.Hand(0, kHisha) = 2;  // three rooks
  const Banmen before = position;
  EXPECT_EQ(position.DetectTeaiwari(), 0);
  EXPECT_EQ(position.RecountBox(), 0);
  EXPECT_EQ(position, before);
}

}  // namespace
