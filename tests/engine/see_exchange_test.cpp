// Static exchange: the worked exchanges, kings in the exchange, pins and the
// x-ray attackers that may join only when no attacker was skipped, drops,
// and the best capture of a position.
#include <gtest/gtest.h>

#include <string>

#include "engine/eval/eval_progress.h"
#include "engine/see_exchange.h"
#include "engine/kyokumen_sfen.h"

namespace {

kyokumen position(const char* sfen) {
  kyokumen k;
  std::string error;
  EXPECT_TRUE(sfen_to_kyokumen(sfen, &k, &error)) << error;
  return k;
}

// The index of id in side's attacker list of (x, y).
int attacker_index(const kyokumen& k, int side, int x, int y, int id) {
  const kiki_record& r = kiki_at(&k, x, y);
  for (int i = 0; i < r.total_count[side]; ++i)
    if (r.attackers[side][i] == id) return i;
  ADD_FAILURE() << "no such attacker";
  return 0;
}

struct exchange_case {
  const char* name;
  const char* sfen;
  int target;     // file and rank of the exchange square
  int capturer;   // file and rank of sente's first capturer
  int value;
  int first_balance;
};

TEST(SeeValue, WorkedExchanges) {
  eval_stage = 0;
  const exchange_case cases[] = {
      {"undefended pawn taken by a silver", "8k/9/9/9/4p4/4S4/9/9/K8 b - 1", 55, 56, 78 + 91, 78 + 91},
      {"bishop takes a pawn defended once", "8k/9/9/4g4/4p4/9/2B6/9/K8 b - 1", 55, 77, 169 - 825 - 1090, 169},
      {"the king taken", "9/9/9/9/4k4/4G4/9/9/K8 b - 1", 55, 56, 1000000, 1000000},
      {"the king takes onto a guarded square", "8k/9/9/9/9/4s4/4p4/4K4/9 b - 1", 57, 58, 169 - 1000000, 169},
      // Gold on 58 pinned by the rook on 51: it may not leave the file, the
      // silver takes instead, and the bishop behind the silver may not join.
      {"pinned first capturer skipped", "4r3k/9/9/9/9/5p3/5s3/4G1S2/4K2B1 b - 1", 47, 58, -612, 1300},
      {"the same capture without the pin", "8k/9/9/9/9/5p3/5s3/4G1S2/4K2B1 b - 1", 47, 58, 14, 1300},
      {"a pinned capturer takes its pinner", "8k/9/9/9/9/9/4r4/4G4/4K4 b - 1", 57, 58, 830 + 1270, 830 + 1270},
  };
  for (const exchange_case& c : cases) {
    kyokumen k = position(c.sfen);
    int x = c.target / 10, y = c.target % 10;
    int first = attacker_index(k, SENTE, x, y, id_at(&k, c.capturer / 10, c.capturer % 10));
    int balance = 0;
    EXPECT_EQ(see_value(&k, SENTE, code_at(&k, x, y) & PIECE_MASK, x, y, first, &balance), c.value) << c.name;
    EXPECT_EQ(balance, c.first_balance) << c.name;
  }
}

TEST(SeeValue, DropsAreValuedAgainstTheReplyCaptures) {
  eval_stage = 0;
  struct drop_case {
    const char* name;
    const char* sfen;
    int kind;
    int square;
    int value;
  };
  const drop_case cases[] = {
      {"a gold on a quiet square", "8k/9/9/9/9/9/9/9/K8 b G 1", KI, 55, 690 - 765},
      {"a rook in the enemy's camp", "8k/9/9/9/9/9/9/9/K8 b R 1", HI, 53, 830 + 1270 - 830 - 1270},
      // The pawn on 54 takes the gold and promotes: the exchange is worth 690 + 765 to gote.
      {"a gold the enemy takes", "8k/9/9/4p4/9/9/9/9/K8 b G 1", KI, 55, 690 - 765 - (690 + 765)},
  };
  for (const drop_case& c : cases) {
    kyokumen k = position(c.sfen);
    EXPECT_EQ(capture_gain(&k, SENTE, c.kind, c.square / 10, c.square % 10), c.value) << c.name;
  }
}

TEST(BestCapture, FindsTheWinningCaptureOrLeavesTheMoveAlone) {
  eval_stage = 0;
  kyokumen start = position(SFEN_HIRATE);
  te t{};
  t.from_x = 77;
  EXPECT_EQ(best_capture(&start, &t), 0);
  EXPECT_EQ(t.from_x, 77);

  // The silver on 56 may take the free pawn on 55; the lance on 19 only a defended pawn.
  kyokumen k = position("8k/9/9/9/4p4/4S3p/8p/9/K7L b - 1");
  ASSERT_EQ(best_capture(&k, &t), 1);
  EXPECT_EQ(t.from_x * 10 + t.from_y, 56);
  EXPECT_EQ(t.to_x * 10 + t.to_y, 55);
  EXPECT_EQ(t.my_koma, GI | SENTE_MASK);
  EXPECT_EQ(t.his_koma, FU | GOTE_MASK);
  EXPECT_EQ(t.naru, 0);
}

}  // namespace
