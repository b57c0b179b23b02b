// The pseudo-legal move generator: its order (notation depends on it), the
// moves it leaves out for pieces that could never move again, and its
// filters, which must select exactly what filtering the full list selects.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "model/banmen.h"
#include "model/banmen_sfen.h"

namespace {

const char* const kEven = "lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL b - 1";
const char* const kMiddleGame = "l6nl/5+P1gk/2np1S3/p1p4Pp/3P2Sp1/1PPb2P1P/P5GS1/R8/LN4bKL w RGgsn5p 1";
const char* const kFullHand = "R8/2K1S1SSk/4B4/9/9/9/9/9/1L1L1L3 b RBGSNLP3g3n17p 1";

std::vector<std::string> Generate(const Banmen& position, int from_file = Banmen::kAny, int from_rank = Banmen::kAny) {
  Sashite moves[Banmen::kMaxMoves];
  const int count = position.GenMoves(moves, from_file, from_rank);
  std::vector<std::string> texts;
  for (int i = 0; i < count; ++i) texts.push_back(WriteUsiMove(moves[i]));
  return texts;
}

// Steps before slides, "left" being file - 1 for both sides; slides stop
// before an own piece and after an enemy piece.
TEST(BanmenGenMoves, OrderOfOnePiece) {
  const Banmen position = SfenPosition("k8/4p4/9/9/1P2+R4/9/9/9/8K b - 1");
  EXPECT_EQ(Generate(position, 5, 5),
            (std::vector<std::string>{"5e4d", "5e5d", "5e6d", "5e4e", "5e6e", "5e4f", "5e5f", "5e6f", "5e5c",
                                      "5e5b", "5e3e", "5e2e", "5e1e", "5e7e", "5e5g", "5e5h", "5e5i"}));
  EXPECT_EQ(Generate(MirroredPosition(position), 5, 5),
            (std::vector<std::string>{"5e4f", "5e5f", "5e6f", "5e4e", "5e6e", "5e4d", "5e5d", "5e6d", "5e5g",
                                      "5e5h", "5e3e", "5e7e", "5e8e", "5e9e", "5e5c", "5e5b", "5e5a"}));
}

// Drops first (by type, then rank, then file), then board moves by origin
// rank, then file.
TEST(BanmenGenMoves, DropsThenOriginsInBoardOrder) {
  for (const char* sfen : {kMiddleGame, kFullHand}) {
    const Banmen position = SfenPosition(sfen);
    Sashite moves[Banmen::kMaxMoves];
    const int count = position.GenMoves(moves);
    const auto order = [](const Sashite& m) {
      return m.IsDrop() ? m.from_rank * 100 + m.to_rank * 10 + m.to_file : 1000 + m.from_rank * 10 + m.from_file;
    };
    for (int i = 1; i < count; ++i)
      EXPECT_LE(order(moves[i - 1]), order(moves[i])) << sfen << " " << WriteUsiMove(moves[i]);
  }
}

TEST(BanmenGenMoves, PromotionForms) {
  const Banmen position = SfenPosition("k8/3P5/8L/3N1S3/9/9/9/9/4K4 b - 1");
  const auto moves = Generate(position);
  const auto has = [&](const char* usi) { return std::find(moves.begin(), moves.end(), usi) != moves.end(); };
  const struct {
    const char* usi;
    bool generated;
  } cases[] = {
      {"6b6a+", true},  {"6b6a", false},                                      // pawn to the last rank
      {"6d5b+", true},  {"6d5b", false}, {"6d7b+", true}, {"6d7b", false},   // knight to the second-last
      {"4d4c", true},   {"4d4c+", true}, {"4d5c", true},  {"4d5c+", true},   // silver into the zone
      {"4d3e", true},   {"4d3e+", false},                                     // outside the zone
      {"1c1b", true},   {"1c1b+", true}, {"1c1a+", true}, {"1c1a", false},   // lance
      {"5i5h", true},   {"5i5h+", false},                                     // king
  };
  for (const auto& c : cases) EXPECT_EQ(has(c.usi), c.generated) << c.usi;
  const auto mirrored = Generate(MirroredPosition(position));
  for (const auto& c : cases)
    EXPECT_EQ(std::find(mirrored.begin(), mirrored.end(), MirroredUsi(c.usi)) != mirrored.end(), c.generated)
        << "mirrored " << c.usi;
}

// Each filter selects what the test's own filtering of the full list selects,
// in the same order. The from-rank filter applies to board moves only.
TEST(BanmenGenMoves, FiltersSelectFromTheFullList) {
  enum Field { kFromFile, kFromRank, kToFile, kToRank, kPiece, kCaptured, kPromote };
  const struct {
    Field field;
    std::vector<int> values;
  } filters[] = {
      {kFromFile, {0, 1, 5, 9, 10, 11, 12, 13}}, {kFromRank, {1, 3, 7, 9}}, {kToFile, {1, 5, 9}},
      {kToRank, {1, 4, 9}}, {kPiece, {1, 5, 6, 8, 9, 14, 15}}, {kCaptured, {0, 1, 8, 9}}, {kPromote, {0, 1}},
  };
  const auto field_of = [](const Sashite& m, Field f) -> int {
    switch (f) {
      case kFromFile: return m.from_file;
      case kFromRank: return m.IsDrop() ? -1 : m.from_rank;
      case kToFile: return m.to_file;
      case kToRank: return m.to_rank;
      case kPiece: return koma_type(m.piece);
      case kCaptured: return koma_type(m.captured);
      case kPromote: return m.promote;
    }
    return -1;
  };
  for (const char* sfen : {kEven, kMiddleGame, kFullHand}) {
    for (const Banmen& position : {SfenPosition(sfen), MirroredPosition(SfenPosition(sfen))}) {
      Sashite all[Banmen::kMaxMoves];
      const int count = position.GenMoves(all);
      for (const auto& filter : filters) {
        for (int value : filter.values) {
          int args[7] = {Banmen::kAny, Banmen::kAny, Banmen::kAny, Banmen::kAny,
                         Banmen::kAny, Banmen::kAny, Banmen::kAny};
          args[filter.field] = value;
          Sashite got[Banmen::kMaxMoves];
          const int n = position.GenMoves(got, args[0], args[1], args[2], args[3], args[4], args[5], args[6]);
          std::vector<Sashite> expected;
          for (int i = 0; i < count; ++i)
            if (field_of(all[i], filter.field) == value || (filter.field == kFromRank && all[i].IsDrop()))
              expected.push_back(all[i]);
          EXPECT_EQ(std::vector<Sashite>(got, got + n), expected)
              << sfen << " side " << position.teban << " field " << filter.field << " = " << value;
        }
      }
    }
  }
}

TEST(BanmenGenMoves, EvenGameCounts) {
  const Banmen even;
  Sashite moves[Banmen::kMaxMoves];
  EXPECT_EQ(even.GenMoves(moves), 30);
  EXPECT_EQ(even.GenMoves(moves, 7), 3);
  EXPECT_EQ(even.GenMoves(moves, Banmen::kAny, Banmen::kAny, Banmen::kAny, Banmen::kAny, kKin), 6);
  EXPECT_EQ(even.GenMoves(moves, Banmen::kAny, Banmen::kAny, 5, 8), 4);  // golds, king and rook
}

// The room the caller gives holds every pseudo-legal move of a position with
// nearly every piece in the mover's hand.
TEST(BanmenGenMoves, FullHandsFitTheRoom) {
  const Banmen position = SfenPosition("4k4/9/9/9/9/9/9/9/4K4 b RBGSNL2Pr 1");
  Sashite moves[Banmen::kMaxMoves];
  const int count = position.GenMoves(moves);
  EXPECT_GT(count, 500);
  EXPECT_LT(count, Banmen::kMaxMoves);
}

}  // namespace
