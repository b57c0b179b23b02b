// Move legality, move completion, check and pawn-drop mate. Every case given
// for the first player is also run on the mirrored position for the second.
#include <gtest/gtest.h>

#include <string>

#include "model/banmen.h"
#include "model/banmen_sfen.h"

namespace {

const char* const kEven = "lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL b - 1";

struct CheckCase {
  const char* sfen;
  const char* usi;
  int strict;
  int expected;
};

// Checks a completed move on the position and on its mirror image.
void ExpectCheck(const CheckCase& c) {
  const Banmen position = SfenPosition(c.sfen);
  const Banmen mirrored = MirroredPosition(position);
  EXPECT_EQ(position.CheckMove(UsiMove(position, c.usi), c.strict), c.expected)
      << c.sfen << " " << c.usi << " strict " << c.strict;
  EXPECT_EQ(mirrored.CheckMove(UsiMove(mirrored, MirroredUsi(c.usi)), c.strict), c.expected)
      << "mirrored: " << c.sfen << " " << c.usi << " strict " << c.strict;
}

TEST(BanmenCheckMove, PromotionClasses) {
  const CheckCase cases[] = {
      {kEven, "7g7f", 1, Banmen::kPromoteImpossible},
      // A knight reaching the second-last rank must promote.
      {"4k4/9/9/3N5/9/9/9/9/4K4 b - 1", "6d5b", 0, Banmen::kPromoteCompulsory},
      {"4k4/9/9/3N5/9/9/9/9/4K4 b - 1", "6d5b", 1, Banmen::kIllegal},
      {"4k4/9/9/3N5/9/9/9/9/4K4 b - 1", "6d7b+", 1, Banmen::kPromoteCompulsory},
      // Entering the zone from outside, or leaving it, the choice is free.
      {"4k4/9/9/9/3N5/9/9/9/4K4 b - 1", "6e5c", 1, Banmen::kPromoteOptional},
      {"4k4/9/9/9/3N5/9/9/9/4K4 b - 1", "6e5c+", 1, Banmen::kPromoteOptional},
      {"4k4/9/4S4/9/9/9/9/9/4K4 b - 1", "5c4d", 1, Banmen::kPromoteOptional},
      {"4k4/9/4S4/9/9/9/9/9/4K4 b - 1", "5c4d+", 1, Banmen::kPromoteOptional},
      // Outside the zone, a gold and a promoted piece cannot promote.
      {"4k4/9/9/9/4S4/9/9/9/4K4 b - 1", "5e5d+", 1, Banmen::kIllegal},
      {"4k4/9/4G4/9/9/9/9/9/4K4 b - 1", "5c5b", 1, Banmen::kPromoteImpossible},
      {"4k4/9/4G4/9/9/9/9/9/4K4 b - 1", "5c5b+", 1, Banmen::kIllegal},
      {"4k4/9/4G4/9/9/9/9/9/4K4 b - 1", "5c5b+", 0, Banmen::kPromoteImpossible},
      {"4k4/9/4+P4/9/9/9/9/9/4K4 b - 1", "5c5b+", 1, Banmen::kIllegal},
      {"4k4/9/9/9/9/9/9/4K4/9 b - 1", "5h5g", 1, Banmen::kPromoteImpossible},
      // Pawns and lances on the last rank must promote; before it they may.
      {"4k4/3P5/9/9/9/9/9/9/4K4 b - 1", "6b6a", 1, Banmen::kIllegal},
      {"4k4/3P5/9/9/9/9/9/9/4K4 b - 1", "6b6a+", 1, Banmen::kPromoteCompulsory},
      {"4k4/9/9/9/8L/9/9/9/4K4 b - 1", "1e1b", 1, Banmen::kPromoteOptional},
      {"4k4/9/9/9/8L/9/9/9/4K4 b - 1", "1e1a", 0, Banmen::kPromoteCompulsory},
  };
  for (const CheckCase& c : cases) ExpectCheck(c);
}

TEST(BanmenCheckMove, Drops) {
  const char* const hands = "4k4/9/9/9/9/9/9/9/4K4 b PLN 1";
  const CheckCase cases[] = {
      // Two pawns in a file: only an unpromoted own pawn forbids the drop.
      {"4k4/9/9/9/9/9/4+P4/9/4K4 b P 1", "P*5e", 1, Banmen::kPromoteImpossible},
      {"4k4/9/9/9/9/9/4P4/9/4K4 b P 1", "P*5e", 1, Banmen::kIllegal},
      {"4k4/4p4/9/9/9/9/9/9/4K4 b P 1", "P*5e", 1, Banmen::kPromoteImpossible},
      // Pieces that could never move again.
      {hands, "P*4a", 1, Banmen::kIllegal},
      {hands, "L*4a", 1, Banmen::kIllegal},
      {hands, "N*4b", 1, Banmen::kIllegal},
      {hands, "L*4b", 1, Banmen::kPromoteImpossible},
      {hands, "N*4c", 1, Banmen::kPromoteImpossible},
      // Onto an occupied square.
      {hands, "P*5i", 1, Banmen::kIllegal},
  };
  for (const CheckCase& c : cases) ExpectCheck(c);
}

TEST(BanmenCheckMove, Geometry) {
  const char* const rook = "4k4/9/9/9/4R4/9/9/9/4K4 b - 1";
  const CheckCase cases[] = {
      {kEven, "8h2b", 1, Banmen::kIllegal},    // bishop through its own pawn
      {kEven, "2h2c", 1, Banmen::kIllegal},    // rook blocked
      {kEven, "8h7g", 1, Banmen::kIllegal},    // onto an own piece
      {kEven, "5i5g", 1, Banmen::kIllegal},    // king two squares
      {kEven, "8i7g", 1, Banmen::kIllegal},    // knight onto an own pawn
      {kEven, "3c3d", 1, Banmen::kIllegal},    // the other side's piece
      {kEven, "9i9h", 1, Banmen::kPromoteImpossible},
      {kEven, "3i4h", 1, Banmen::kPromoteImpossible},
      {kEven, "3i3g", 1, Banmen::kIllegal},    // silver two squares
      {kEven, "4i3h", 1, Banmen::kPromoteImpossible},
      {kEven, "6i7i", 1, Banmen::kIllegal},    // onto own silver
      {"4k4/9/9/9/8L/9/9/9/4K4 b - 1", "1e1f", 1, Banmen::kIllegal},  // lance backward
      {"4k4/9/9/9/8L/9/9/9/4K4 b - 1", "1e1c", 1, Banmen::kPromoteOptional},
      {"4k4/9/9/9/4N4/9/9/9/4K4 b - 1", "5e5c", 1, Banmen::kIllegal},  // knight straight
      {"4k4/9/9/9/4N4/9/9/9/4K4 b - 1", "5e4g", 1, Banmen::kIllegal},  // knight backward
      {"4k4/9/9/9/4S4/9/9/9/4K4 b - 1", "5e5f", 1, Banmen::kIllegal},  // silver straight back
      {"4k4/9/9/9/4G4/9/9/9/4K4 b - 1", "5e4f", 1, Banmen::kIllegal},  // gold diagonally back
      {rook, "5e5b", 1, Banmen::kPromoteOptional},
      {rook, "5e9e", 1, Banmen::kPromoteImpossible},
      {rook, "5e5a", 1, Banmen::kPromoteOptional},  // captures the king
      {rook, "5e5e", 0, Banmen::kIllegal},
      {rook, "5e4d", 1, Banmen::kIllegal},
      {rook, "5e4c", 1, Banmen::kIllegal},
      {"4k4/9/9/9/4+R4/9/9/9/4K4 b - 1", "5e4d", 1, Banmen::kPromoteImpossible},
      {"4k4/9/9/9/4+R4/9/9/9/4K4 b - 1", "5e3c", 1, Banmen::kIllegal},
      {"4k4/9/9/9/4+B4/9/9/9/4K4 b - 1", "5e5d", 1, Banmen::kPromoteImpossible},
      {"4k4/9/9/9/4+B4/9/9/9/4K4 b - 1", "5e1a", 1, Banmen::kPromoteImpossible},
      {"4k4/9/9/9/4B4/9/9/9/4K4 b - 1", "5e1a", 1, Banmen::kPromoteOptional},
      {"4k4/9/9/9/4B4/9/6p2/9/4K4 b - 1", "5e2h", 1, Banmen::kIllegal},  // path through a piece
      {"4k4/9/9/9/4B4/9/6p2/9/4K4 b - 1", "5e3g", 1, Banmen::kPromoteImpossible},
  };
  for (const CheckCase& c : cases) ExpectCheck(c);
}

// Moves that no caller should pass, but that must be refused, never read out
// of the board image.
TEST(BanmenCheckMove, RefusesMalformedMoves) {
  const Banmen even;
  const Sashite cases[] = {
      Sashite::Marker(kSashiteToryo, 0),
      Sashite(7, 7, 7, 6, Koma(0x01), kNoKoma, 0, kSashiteChudan),
      Sashite(7, 7, 7, 0, Koma(0x01)),      // off the board
      Sashite(7, 7, 7, 10, Koma(0x01)),
      Sashite(7, 7, 10, 6, Koma(0x01)),
      Sashite(0, 7, 7, 6, Koma(0x01)),
      Sashite(7, 7, 7, 6, Koma(0x0D)),      // no such piece
      Sashite(7, 7, 7, 6, Koma(0x21)),
      Sashite(7, 7, 7, 6, Koma(0x01), Koma(0x05)),  // captures its own side
      Sashite(11, 1, 5, 5, Koma(0x01), kNoKoma, 1),  // a promoting drop
      Sashite(12, 1, 5, 5, Koma(0x01)),        // the other side's hand
      Sashite(11, 2, 5, 5, Koma(0x01)),        // from rank is not the type
      Sashite(11, 9, 5, 5, Koma(0x09)),
  };
  for (const Sashite& m : cases) EXPECT_EQ(even.CheckMove(m, 1), Banmen::kIllegal) << WriteUsiMove(m);
}

TEST(BanmenCompleteMove, FillsPieceAndCaptured) {
  Banmen position = SfenPosition("4k4/9/9/9/4p4/4P4/9/9/4K4 w RBn 1");
  Sashite capture(5, 5, 5, 6, kNoKoma, kNoKoma, 0, kSashiteToryo);
  ASSERT_EQ(position.CompleteMove(capture), 1);
  EXPECT_EQ(capture, Sashite(5, 5, 5, 6, Koma(0x11), Koma(0x01), 0, kSashiteMove));

  Sashite drop(12, kKei, 5, 4);
  ASSERT_EQ(position.CompleteMove(drop), 1);
  EXPECT_EQ(drop, Sashite(12, kKei, 5, 4, Koma(0x13), kNoKoma));

  // Into a hand (board editor): the to rank names the unpromoted type.
  position.At(3, 3) = koma_of(kUma, 1);
  Sashite to_hand(3, 3, 11, 0);
  ASSERT_EQ(position.CompleteMove(to_hand), 1);
  EXPECT_EQ(to_hand, Sashite(3, 3, 11, kKaku, Koma(0x1E), kNoKoma));

  const Sashite refused[] = {
      Sashite(4, 4, 4, 5),   // empty origin
      Sashite(11, kFu, 4, 5),  // empty hand
      Sashite(12, kGyoku, 4, 5),
      Sashite(10, 3, 4, 5),  // a wall column
      Sashite(5, 5, 5, 10),  // off the board
      Sashite(5, 0, 5, 1),
      Sashite(14, 1, 5, 1),
  };
  for (Sashite m : refused) {
    const Sashite before = m;
    EXPECT_EQ(position.CompleteMove(m), 0) << WriteUsiMove(before);
    EXPECT_EQ(m, before);
  }
}

struct OuteCase {
  const char* sfen;  // the first player's king is asked
  int expected;
};

TEST(BanmenIsOute, EveryAttackerAndBlock) {
  const OuteCase cases[] = {
      {"k8/9/9/4p4/4K4/9/9/9/9 b - 1", 1},   // pawn in front
      {"k8/9/9/9/4K4/4p4/9/9/9 b - 1", 0},   // pawn behind
      {"k8/9/3n5/9/4K4/9/9/9/9 b - 1", 1},   // knight
      {"k8/9/4n4/9/4K4/9/9/9/9 b - 1", 0},
      {"k8/9/9/9/4K4/5s3/9/9/9 b - 1", 1},   // silver diagonally behind the king
      {"k8/9/9/9/4K4/4s4/9/9/9 b - 1", 0},
      {"k8/9/9/9/4K4/4g4/9/9/9 b - 1", 1},   // gold straight behind
      {"k8/9/9/9/4K4/3g5/9/9/9 b - 1", 0},
      {"k8/9/9/9/3+pK4/9/9/9/9 b - 1", 1},   // tokin beside
      {"k8/9/9/9/4K4/3+s5/9/9/9 b - 1", 0},
      {"k3l4/9/9/9/4K4/9/9/9/9 b - 1", 1},   // lance from afar
      {"k3l4/9/4P4/9/4K4/9/9/9/9 b - 1", 0}, // blocked
      {"k8/9/9/9/4K4/9/9/9/4l4 b - 1", 0},   // lance behind
      {"k8/9/9/9/4K3r/9/9/9/9 b - 1", 1},    // rook along the rank
      {"k8/9/9/9/4K1P1r/9/9/9/9 b - 1", 0},
      {"k7b/9/9/9/4K4/9/9/9/9 b - 1", 1},    // bishop along a diagonal
      {"k3b4/9/9/9/4K4/9/9/9/9 b - 1", 0},
      {"k8/9/9/9/4K4/9/9/9/b8 b - 1", 1},
      {"k8/9/9/4+b4/4K4/9/9/9/9 b - 1", 1},  // horse one step straight
      {"k8/9/9/5+r3/4K4/9/9/9/9 b - 1", 1},  // dragon one step diagonally
      {"k8/9/9/5r3/4K4/9/9/9/9 b - 1", 0},
      {"9/9/9/4k4/4K4/9/9/9/9 b - 1", 1},   // the other king
      {"k8/9/9/9/4K3R/9/9/9/9 b - 1", 0},    // an own piece
      {"k8/9/9/9/9/9/9/9/4r4 b - 1", 0},     // no king at all
  };
  for (const OuteCase& c : cases) {
    const Banmen position = SfenPosition(c.sfen);
    EXPECT_EQ(position.IsOute(0), c.expected) << c.sfen;
    EXPECT_EQ(MirroredPosition(position).IsOute(1), c.expected) << "mirrored: " << c.sfen;
  }
}

struct UchifuzumeCase {
  const char* sfen;  // before the move
  const char* usi;
  int expected;
};

TEST(BanmenIsUchifuzume, OnlyAPawnDropThatMates) {
  const UchifuzumeCase cases[] = {
      // The king can neither take the guarded pawn nor step away.
      {"3lkl3/9/3G1G3/9/9/9/9/9/4K4 b P 1", "P*5b", 1},
      {"3lkl3/9/4G4/9/9/9/9/9/4K4 b P 1", "P*5b", 1},
      // The king takes an unguarded pawn.
      {"3lkl3/9/9/9/9/9/9/9/4K4 b P 1", "P*5b", 0},
      // A defender takes it.
      {"3gkl3/9/4G4/9/9/9/9/9/4K4 b P 1", "P*5b", 0},
      // The king steps away.
      {"4kl3/9/4G4/9/9/9/9/9/4K4 b P 1", "P*5b", 0},
      // A pawn pushed to the same square, and other dropped pieces, may mate.
      {"3lkl3/9/3GPG3/9/9/9/9/9/4K4 b - 1", "5c5b", 0},
      {"3lkl3/9/4G4/9/9/9/9/9/4K4 b L 1", "L*5b", 0},
      // Checks only from directly in front of the king are tested.
      {"3lkl3/9/4G4/9/9/9/9/9/4K4 b P 1", "P*4b", 0},
  };
  for (const UchifuzumeCase& c : cases) {
    for (const bool mirror : {false, true}) {
      Banmen position = SfenPosition(c.sfen);
      if (mirror) position = MirroredPosition(position);
      const Sashite move = UsiMove(position, mirror ? MirroredUsi(c.usi) : std::string(c.usi));
      ASSERT_EQ(position.DoMove(move, 1), 1) << c.sfen << " " << c.usi;
      EXPECT_EQ(position.IsUchifuzume(move), c.expected) << (mirror ? "mirrored: " : "") << c.sfen << " " << c.usi;
    }
  }
}

TEST(BanmenHasLegalMove, MatedBlockedAndFree) {
  const struct {
    const char* sfen;
    int expected;
  } cases[] = {
      {"4k4/4G4/4P4/9/9/9/9/9/4K4 w - 1", 0},    // mated
      {"8k/8P/9/9/9/9/9/9/K8 w - 1", 1},         // takes the checking pawn
      {"8k/6+R2/9/9/9/9/9/9/K8 w - 1", 0},       // not in check, but no move
      {"8k/6+R2/9/9/9/9/9/9/K8 w p 1", 1},       // a drop is left
      {kEven, 1},
  };
  for (const auto& c : cases) {
    const Banmen position = SfenPosition(c.sfen);
    EXPECT_EQ(position.HasLegalMove(), c.expected) << c.sfen;
    EXPECT_EQ(MirroredPosition(position).HasLegalMove(), c.expected) << "mirrored: " << c.sfen;
  }
}

}  // namespace
