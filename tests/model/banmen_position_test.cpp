// Whole-position operations: validation before a game, the repetition key
// and the board editor's transformations.
#include <gtest/gtest.h>

#include <functional>

#include "common/jouseki_key_table.h"
#include "model/banmen.h"
#include "model/teaiwari.h"
#include "model/banmen_sfen.h"

namespace {

const char* const kEven = "lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL b - 1";
// Both sides have promoted rooks or bishops and something in hand, and all 40 pieces are on the
// board or in the hands. The box and hand expectations further down depend on that full set, so a
// replacement position must keep it.
const char* const kMiddleGame = "ln1g3+Rl/1ks1g4/1pppp1+B1p/p4s3/9/P1P1P4/1P1PSPP+bP/1+rG1G4/LNSK3NL b 2Pn2p 1";

// One position for ValidateEdited: it is read from SFEN, then changed by edit where SFEN alone
// cannot express the fault or the handicap setting.
struct ValidationCase {
  const char* what;
  const char* sfen;
  std::function<void(Banmen&)> edit;  // applied after reading, may be empty
  int expected;
};

TEST(BanmenValidateEdited, Cases) {
  // As a mate problem the first player may lack a king. The cases of two kings and of a king in
  // hand use this setting so that the missing king is not what gets them refused.
  const auto tsume = [](Banmen& b) { b.Teaiwari = kTeaiwariTsumeShogi; };
  // Cases that differ in one detail stand together to pin down each limit. For pawns the set is
  // 18, so 18 in hand and 1 in the box make 19, as do 1 on the board, 17 in hand and 1 in the box.
  // A capturable king is refused only when both can be taken, whoever is to move.
  const ValidationCase cases[] = {
      {"even game", kEven, nullptr, 1},
      {"middle game", kMiddleGame, nullptr, 1},
      {"every handicap start", kEven, [](Banmen& b) { b.SetTeaiwari(kTeaiwariJumai); }, 1},
      {"two kings of one side", "4k4/9/9/9/4k4/9/9/9/9 b - 1", tsume, 0},
      {"a king in hand", "4k4/9/9/9/9/9/9/9/9 b - 1", [&](Banmen& b) { tsume(b); b.Hand(0, kGyoku) = 1; b.Box(kGyoku) = 0; }, 0},
      {"two pawns in a file", "4k4/9/9/9/4P4/9/4P4/9/4K4 b - 1", nullptr, 0},
      {"a pawn and a tokin in a file", "4k4/9/9/9/4+P4/9/4P4/9/4K4 b - 1", nullptr, 1},
      {"pawns of both sides in a file", "4k4/9/9/9/4p4/9/4P4/9/4K4 b - 1", nullptr, 1},
      {"first player's knight on rank 2", "4k4/N8/9/9/9/9/9/9/4K4 b - 1", nullptr, 0},
      {"first player's knight on rank 3", "4k4/9/N8/9/9/9/9/9/4K4 b - 1", nullptr, 1},
      {"first player's lance on rank 1", "L3k4/9/9/9/9/9/9/9/4K4 b - 1", nullptr, 0},
      {"first player's pawn on rank 1", "P3k4/9/9/9/9/9/9/9/4K4 b - 1", nullptr, 0},
      {"second player's knight on rank 8", "4k4/9/9/9/9/9/9/n8/4K4 b - 1", nullptr, 0},
      {"second player's pawn on rank 9", "4k4/9/9/9/9/9/9/9/p3K4 b - 1", nullptr, 0},
      {"second player's lance on rank 8", "4k4/9/9/9/9/9/9/l8/4K4 b - 1", nullptr, 1},
      {"hands and box above the set", "4k4/9/9/9/9/9/9/9/4K4 b 18P 1", [](Banmen& b) { b.Box(kFu) = 1; }, 0},
      {"board, hands and box above the set", "4k4/9/9/9/4P4/9/9/9/4K4 b 17P 1", [](Banmen& b) { b.Box(kFu) = 1; }, 0},
      {"a code that is no piece", kEven, [](Banmen& b) { b.At(5, 5) = Koma(0x0D); }, 0},
      {"no first player's king", "4k4/9/9/9/9/9/9/9/9 b G 1", nullptr, 0},
      {"no first player's king, mate problem", "4k4/9/9/9/9/9/9/9/9 b G 1", tsume, 1},
      {"no second player's king", "9/9/9/9/9/9/9/9/4K4 b G 1", nullptr, 0},
      {"both kings can be taken", "4k4/9/9/9/4R4/9/9/9/4K3r b - 1", nullptr, 0},
      {"only the side to move can take", "4k4/9/9/9/4R4/9/9/9/4K4 b - 1", nullptr, 1},
      {"only the other side can take", "4k4/9/9/9/4R4/9/9/9/4K4 w - 1", nullptr, 1},
  };
  for (const ValidationCase& c : cases) {
    Banmen position = SfenPosition(c.sfen);
    // An empty std::function throws when called, so rows with nullptr skip the edit.
    if (c.edit) c.edit(position);
    EXPECT_EQ(position.ValidateEdited(), c.expected) << c.what;
  }
}

// A position holding nothing: empty board, hands and box.
Banmen EmptyPosition() {
  Banmen b = SfenPosition("9/9/9/9/9/9/9/9/9 b - 1");
  // An empty board and empty hands do not by themselves empty the box, so each type is cleared
  // here, kings included.
  for (int type = kFu; type <= kGyoku; ++type) b.Box(type) = 0;
  return b;
}

// Each piece and each hand count has one key of its own; board keys lie
// below the hand keys, so none of them collides with one.
TEST(BanmenHash, OneKeyPerPieceAndCount) {
  // A board index is 81 * piece + 9 * (rank - 1) + (file - 1), with the second player's pieces 14
  // higher: the king on 5九 gives 567 + 72 + 4 = 643, the last dragon 81 * 27 + 80 = 2267. Hands
  // start at 2268 with 38 entries a side, one for each count: rooks take 2268 and 2269, four golds
  // are 2275, and the second player's first lance is 2306 + 16 = 2322.
  const struct {
    const char* what;
    std::function<void(Banmen&)> place;
    int index;
  } cases[] = {
      {"first player's pawn on 1一", [](Banmen& b) { b.At(1, 1) = koma_of(kFu, 0); }, 0},
      {"first player's pawn on 9一", [](Banmen& b) { b.At(9, 1) = koma_of(kFu, 0); }, 8},
      {"first player's pawn on 1二", [](Banmen& b) { b.At(1, 2) = koma_of(kFu, 0); }, 9},
      {"first player's king on 5九", [](Banmen& b) { b.At(5, 9) = koma_of(kGyoku, 0); }, 81 * 7 + 9 * 8 + 4},
      {"first player's promoted silver", [](Banmen& b) { b.At(3, 4) = koma_of(kNariGin, 0); }, 81 * 11 + 9 * 3 + 2},
      {"first player's horse", [](Banmen& b) { b.At(1, 1) = koma_of(kUma, 0); }, 81 * 12},
      {"first player's dragon", [](Banmen& b) { b.At(1, 1) = koma_of(kRyu, 0); }, 81 * 13},
      {"second player's pawn", [](Banmen& b) { b.At(1, 1) = koma_of(kFu, 1); }, 81 * 14},
      {"second player's dragon on 9九", [](Banmen& b) { b.At(9, 9) = koma_of(kRyu, 1); }, 2267},
      {"first player's rook in hand", [](Banmen& b) { b.Hand(0, kHisha) = 1; }, 2268},
      {"two rooks", [](Banmen& b) { b.Hand(0, kHisha) = 2; }, 2269},
      {"four golds", [](Banmen& b) { b.Hand(0, kKin) = 4; }, 2275},
      {"eighteen pawns", [](Banmen& b) { b.Hand(0, kFu) = 18; }, 2305},
      {"second player's rook", [](Banmen& b) { b.Hand(1, kHisha) = 1; }, 2306},
      {"second player's lance", [](Banmen& b) { b.Hand(1, kKyo) = 1; }, 2322},
      {"second player's eighteen pawns", [](Banmen& b) { b.Hand(1, kFu) = 18; }, 2343},
  };
  for (const auto& c : cases) {
    // Starting from nothing each time leaves a single contribution, so the whole key must equal
    // one table entry.
    Banmen position = EmptyPosition();
    c.place(position);
    uint32_t key[2];
    position.Hash(key);
    EXPECT_EQ(key[0], jouseki_key_table[c.index].key0) << c.what;
    EXPECT_EQ(key[1], jouseki_key_table[c.index].key1) << c.what;
  }
  // Starting at 1 shows that Hash writes both words even when there is nothing to add; the OR
  // below is zero only if both are.
  uint32_t empty[2] = {1, 1};
  EmptyPosition().Hash(empty);
  EXPECT_EQ(empty[0] | empty[1], 0u);
}

TEST(BanmenHash, SideToMoveAndBoxAreNotPartOfTheKey) {
  const auto key_of = [](const Banmen& b) {
    uint32_t key[2];
    b.Hash(key);
    // The cast comes before the shift because shifting a 32-bit value by 32 is undefined.
    return uint64_t(key[1]) << 32 | key[0];
  };
  Banmen position = SfenPosition(kMiddleGame);
  const uint64_t key = key_of(position);
  position.teban = 1 - position.teban;
  EXPECT_EQ(key_of(position), key);
  // All 18 pawns are already on the board or in the hands, so this is a box count the position
  // could not really have; the key must still ignore it.
  position.Box(kFu) = 3;
  EXPECT_EQ(key_of(position), key);

  // Hand keys must tell apart the type, the count and the owner; each comparison below changes
  // just one of these or swaps pieces of different types.
  const uint64_t two_pawns = key_of(SfenPosition("4k4/9/9/9/9/9/9/9/4K4 b 2P 1"));
  const uint64_t one_lance = key_of(SfenPosition("4k4/9/9/9/9/9/9/9/4K4 b L 1"));
  const uint64_t one_pawn = key_of(SfenPosition("4k4/9/9/9/9/9/9/9/4K4 b P 1"));
  EXPECT_NE(two_pawns, one_lance);
  EXPECT_NE(two_pawns, one_pawn);
  EXPECT_NE(key_of(SfenPosition("4k4/9/9/9/9/9/9/9/4K4 b p 1")), one_pawn);
}

TEST(BanmenEdit, FlipTurnsTheBoardAndSwapsHands) {
  Banmen position = SfenPosition("4k4/9/9/9/9/9/9/1+P7/4K4 b Pr 1");
  // SFEN carries neither the handicap nor the box, so both are checked separately from the text. A
  // value other than the usual one shows that Flip keeps it.
  position.Teaiwari = kTeaiwariUnnamed;
  const int box_pawns = position.Box(kFu);
  position.Flip();
  // The tokin on file 8, rank 8 lands on file 2, rank 2 and changes owner, the hands Pr become Rp,
  // and the side to move stays the same.
  EXPECT_EQ(WriteSfen(position), "4k4/7+p1/9/9/9/9/9/9/4K4 b Rp 1");
  EXPECT_EQ(position.Teaiwari, kTeaiwariUnnamed);
  EXPECT_EQ(position.Box(kFu), box_pawns);

  // The even game looks the same after a half turn with the owners swapped, so one flip already
  // gives it back.
  Banmen even;
  even.Flip();
  EXPECT_EQ(even, Banmen());
  for (const char* sfen : {kMiddleGame, "l6nl/5+P1gk/2np1S3/p1p4Pp/3P2Sp1/1PPb2P1P/P5GS1/R8/LN4bKL w RGgsn5p 1"}) {
    const Banmen original = SfenPosition(sfen);
    Banmen twice = original;
    twice.Flip();
    // Without this a Flip that did nothing would pass the check after the second flip.
    EXPECT_NE(twice, original);
    twice.Flip();
    EXPECT_EQ(twice, original) << sfen;
  }
}

TEST(BanmenEdit, PiecesIntoAHand) {
  Banmen position = SfenPosition(kMiddleGame);
  position.BoardToHand(1);
  // Only the kings stay on the board. The 14 pawns there join the second player's 2 to make 16,
  // promoted pieces are counted unpromoted, and the first player's 2 pawns stay where they were.
  EXPECT_EQ(WriteSfen(position), "9/1k7/9/9/9/9/9/9/3K5 b 2P2r2b4g4s4n4l16p 1");
  // The argument names the side that receives: the second player's 16 pawns join the first
  // player's 2, giving 18.
  position.HandToHand(0);
  EXPECT_EQ(WriteSfen(position), "9/1k7/9/9/9/9/9/9/3K5 b 2R2B4G4S4N4L18P 1");
  // With two kings on the board and the other 38 pieces in one hand, nothing is left over for the
  // box.
  EXPECT_EQ(position.RecountBox(), 1);
  for (int type = kFu; type <= kGyoku; ++type) EXPECT_EQ(position.Box(type), 0);
}

}  // namespace
