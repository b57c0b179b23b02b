// The engine's move check: one error text per failure, handed to the log.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/check_te.h"
#include "engine/engine_log.h"
#include "engine/kyokumen_sfen.h"

namespace {

// Sente: pawns 57 and 27, a tokin on 33, a knight on 84, a rook on 28, a gold on
// 49 and a pawn in hand; gote: a silver on 68.
constexpr const char* fixture = "4k4/9/6+P2/1N7/9/9/4P2P1/3s3R1/4KG3 b P 1";

// One move to check: usi is parsed against the fixture into a full te, then change spoils a field
// of it. The text in first_line includes its closing newline.
struct check_case {
  const char* what;
  const char* usi;
  std::function<void(te&)> change;
  int result;
  const char* first_line;  // the log's first line; null when nothing is logged
};

// Leaves the parsed move as it is. Calling an empty std::function would throw, so cases without a
// change need this.
void none(te&) {}

class CheckTe : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(sfen_to_kyokumen(fixture, &k));
    previous = set_engine_log_sink(&log);
  }
  // The sink points at this object's log string, so the earlier sink has to be back before the
  // string is destroyed.
  void TearDown() override { set_engine_log_sink(previous); }
  // Parses, changes, then checks one case. A failed ASSERT leaves only this method, so the
  // caller's loop goes on with the next case, and the trace names the one that failed.
  void run(const check_case& c) {
    SCOPED_TRACE(c.what);
    te t;
    ASSERT_TRUE(usi_to_te(&k, c.usi, &t)) << c.usi;
    c.change(t);
    // Cleared after parsing, so the log holds only what this check_te call writes and nothing of
    // the preceding case.
    log.clear();
    EXPECT_EQ(check_te(&k, &t), c.result);
    if (!c.first_line) {
      EXPECT_EQ(log, "");
      return;
    }
    // Adding 1 keeps the newline in the compared text. If the log has no newline, npos + 1 wraps
    // to 0 and the empty substring fails against the expected text.
    EXPECT_EQ(log.substr(0, log.find('\n') + 1), c.first_line);
  }
  kyokumen k;
  std::string log;
  std::string* previous = nullptr;
};

TEST_F(CheckTe, MovesThatFitPass) {
  // These moves lie close to a refusal. File 3 already holds sente's tokin, which does not count
  // as a second pawn, and the knight reaching 72 passes because it promotes; the same move without
  // promotion fails in the next test.
  const check_case cases[] = {
      {"pawn push", "5g5f", none, 0, nullptr},
      {"pass", "pass", none, 0, nullptr},
      {"rook capture", "2h6h", none, 0, nullptr},
      {"knight promoting on the second rank", "8d7b+", none, 0, nullptr},
      {"pawn drop beside a tokin", "P*3e", none, 0, nullptr},
  };
  for (const check_case& c : cases) run(c);
}

TEST_F(CheckTe, EachFailureHasItsText) {
  // The codes combine a piece with 0x20 for sente, 0x40 for gote and 0x10 for a promoted piece:
  // sente's pawn is 0x27 = 39, and 0x67 = 103 carries both owners. Some moves break two rules, and
  // the first line then fixes the order of the checks. P*2g meets a pawn on 27 that also makes a
  // second pawn on the file, yet the occupied square is reported. P*5e with a capture code
  // likewise reports the capture before the second pawn.
  const check_case cases[] = {
      {"undefined mover", "5g5f", [](te& t) { t.my_koma = koma_code{0x29}; }, 1, " ***** Error: Undefined koma (my_koma = 41) found.\n"},
      {"no owner", "5g5f", [](te& t) { t.my_koma = FU; }, 1, " ***** Error: My_koma (my_koma = 7) needs mask of sente or gote.\n"},
      {"both owners", "5g5f", [](te& t) { t.my_koma = koma_code{0x67}; }, 1,
       " ***** Error: My_koma (my_koma = 103) has both sente mask and gote mask.\n"},
      {"opponent's piece", "5g5f", [](te& t) { t.my_koma = koma_code{0x47}; }, 1, " ***** Error: Teban's koma must be moved. (my_koma = 71)\n"},
      {"undefined capture", "2h6h", [](te& t) { t.his_koma = koma_code{0x53}; }, 1, " ***** Error: Undefined koma (his_koma = 83) found.\n"},
      {"to_x", "5g5f", [](te& t) { t.to_x = 0; }, 1, " ***** Error: To_x is out of range. (to_x = 0)\n"},
      {"to_y", "5g5f", [](te& t) { t.to_y = 10; }, 1, " ***** Error: To_y is out of range. (to_y = 10)\n"},
      {"promoted drop", "P*5e", [](te& t) { t.my_koma = koma_code{0x37}; }, 1, " ***** Error: Mochigoma must be narazu. (my_koma = 55)\n"},
      {"nothing in hand", "P*5e", [](te& t) { t.my_koma = koma_code{0x23}; }, 1, " ***** Error: There's no such mochigoma as 3(= my_koma).\n"},
      {"drop on a piece", "P*2g", none, 1, " ***** Error: There's a koma at (to_x, to_y) = (2, 7).\n"},
      {"drop capturing", "P*5e", [](te& t) { t.his_koma = koma_code{0x44}; }, 1, " ***** Error: His_koma must be KomaNASHI. (his_koma = 68)\n"},
      {"second pawn on a file", "P*5e", none, 1, " ***** Error: 2fu found. ->(5,5)\n"},
      {"pawn drop on the last rank", "P*4a", none, 1, " ***** Error: 行き場のない駒を打つ手\n"},
      {"from_x", "5g5f", [](te& t) { t.from_x = 10; }, 1, " ***** Error: From_x is out of range. (from_x = 10)\n"},
      {"from_y", "5g5f", [](te& t) { t.from_y = 0; }, 1, " ***** Error: From_y is out of range. (from_y = 0)\n"},
      {"mover not there", "5g5f", [](te& t) { t.from_x = 6; }, 1,
       " ***** Error: There's no my_koma at (from_x, from_y) = (6, 7).\n"},
      {"own piece on the target", "2h2g", none, 1, " ***** Error: There's teban's own koma at (to_x, to_y) = (2, 7).\n"},
      {"wrong capture code", "2h6h", [](te& t) { t.his_koma = koma_code{0x45}; }, 1, " ***** Error: His_koma is wrong. (his_koma = 69)\n"},
      {"knight stuck on the second rank", "8d7b", none, 1, " ***** Error: 行き場のない手 \n"},
      {"blocked rook", "2h2e", none, 1, " ***** Error: 行けない所に行こうとしている\n"},
      {"another pawn's id", "5g5f", [](te& t) { t.my_number += 1; }, 1, " ***** Error: my_number is wrong.\n"},
      {"another capture id", "2h6h", [](te& t) { t.his_Number = 40; }, 1, " ***** Error: his_Number is wrong.\n"},
  };
  for (const check_case& c : cases) run(c);
}

// Moves the engine could not make soundly: a king in hand, a captured king, a
// promotion the piece or the squares do not allow.
TEST_F(CheckTe, RefusesKingsAndImpossiblePromotions) {
  // The king capture names a king on 56, which is empty, so the refusal must come before the
  // comparison with the board that would report a wrong capture. The rook going from 28 to 68
  // neither starts nor ends in the zone, so it may not promote.
  const check_case cases[] = {
      {"king drop", "P*5e", [](te& t) { t.my_koma = koma_code{0x28}; }, 1, " ***** Error: Ou can't be a mochigoma. (my_koma = 40)\n"},
      {"drop promoting", "P*4e", [](te& t) { t.naru = 1; }, 1, " ***** Error: This koma can't promote. (my_koma = 39)\n"},
      {"king capture", "5g5f", [](te& t) { t.his_koma = koma_code{0x48}; }, 1, " ***** Error: Ou can't be captured. (his_koma = 72)\n"},
      {"gold promoting", "4i4h", [](te& t) { t.naru = 1; }, 1, " ***** Error: This koma can't promote. (my_koma = 35)\n"},
      {"promotion outside the zone", "2h6h", [](te& t) { t.naru = 1; }, 1, " ***** Error: This koma can't promote. (my_koma = 33)\n"},
  };
  for (const check_case& c : cases) run(c);
}

TEST_F(CheckTe, WrongIdsReportBothValuesAndTheBlockedMoveLogsAlone) {
  te t;
  ASSERT_TRUE(usi_to_te(&k, "5g5f", &t));
  // The right id is saved before it is spoiled, because the message must name both.
  int correct = t.my_number;
  t.my_number = correct + 1;
  log.clear();
  check_te(&k, &t);
  EXPECT_NE(log.find("  wrong: " + std::to_string(correct + 1) + ",  correct: " + std::to_string(correct) + "\n"),
            std::string::npos);
  // The log also states the side to move, which run cannot see because it compares just the first
  // line.
  EXPECT_NE(log.find("<teban>sente</teban>"), std::string::npos);
  // Parsing again overwrites t, so the wrong id does not carry over into the blocked move.
  ASSERT_TRUE(usi_to_te(&k, "2h2e", &t));
  log.clear();
  check_te(&k, &t);
  // The whole log is compared here, so a second line after the error would fail the test.
  EXPECT_EQ(log, " ***** Error: 行けない所に行こうとしている\n");
}

}  // namespace
