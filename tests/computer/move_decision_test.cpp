// The move decision on small positions: a mate in one is played, an exposed
// king or an entering-king declaration wins, a book position answers from the
// real book, a think answers with a predicted reply, unreadable strategy data
// and a position without a move resign; the request changes only in its
// answer fields.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "computer/computer_load.h"
#include "computer/convert.h"
#include "computer/engine_state.h"
#include "computer/history_move.h"
#include "computer/move_decision.h"
#include "engine/do_te.h"
#include "engine/engine_log.h"
#include "engine/hash_key.h"
#include "engine/book/jouseki_select.h"
#include "engine/kyokumen.h"
#include "engine/kyokumen_compare.h"
#include "engine/kyokumen_sfen.h"
#include "model/banmen.h"
#include "model/banmen_sfen.h"
#include "model/kifu.h"
#include "model/sashite.h"
#include "search/packed_te.h"
#include "search/think_clock.h"

namespace {

// A non-null KORVANE2_HOME takes precedence over the folder compiled in, so the same binary can
// run against another data folder.
std::string data_file(const char* name) {
  const char* home = std::getenv("KORVANE2_HOME");
  return std::string(home ? home : KORVANE2_HOME_DIR) + "/data/" + name;
}

// Value-initialisation leaves yosoku zero and the history null with a count of zero, so a test
// sets only what it needs. The start time is read here, so build the request just before deciding:
// time spent in between counts against the 100 centiseconds of byou.
computer_request request_for(const Banmen& position, int level = 0) {
  computer_request r{};
  r.start = think_clock_ms();
  r.byou = 100;
  r.tesuu = 1;
  r.teban = position.teban;
  r.level = level;
  std::memcpy(r.board, position.ban, sizeof r.board);
  return r;
}

// A helper that returns a value cannot use ASSERT, so an unreadable sfen is reported as a failure
// and the test goes on with whatever position was left.
Banmen position_of(const char* sfen) {
  Banmen position;
  EXPECT_TRUE(ReadSfen(sfen, position)) << sfen;
  return position;
}

// Only the answer fields may differ.
void expect_only_answer_changed(const computer_request& before, const computer_request& after) {
  // Copying the answer fields across and comparing the rest as bytes covers every other field
  // without listing them. The history is compared as a pointer only, not entry by entry.
  computer_request expected = before;
  expected.result = after.result;
  expected.senkei = after.senkei;
  expected.yosoku = after.yosoku;
  EXPECT_EQ(std::memcmp(&expected, &after, sizeof after), 0);
}

// Plays the answer on the position; false when it is no legal move.
bool play_answer(Banmen& position, Sashite move) {
  // The kind is tested first, so an answer that is no move never reaches the board. The move is a
  // copy and the caller's answer stays as it was, but the position moves on, so a caller that
  // needs it again must pass a copy.
  return move.kind == kSashiteMove && position.CompleteMove(move) && position.DoMove(move);
}

class MoveDecision : public ::testing::Test {
 protected:
  // Runs once for the whole suite, so decision_state and engine_state carry over from one test to
  // the next; each test therefore loads its own data before relying on them.
  static void SetUpTestSuite() {
    reset_move_decision_state();
    reset_think_state();
    computer_open(nullptr, nullptr, -1);
  }
  static void TearDownTestSuite() {
    computer_unload();
    computer_close();
  }
  // The result must be false even for the missing strategy file in Resignations, where the failure
  // shows only in the later decision. A failed ASSERT here leaves this helper, not the calling
  // test, and engine_state is then not set.
  void load(const char* book = nullptr, const std::string& sdb = data_file("k9_0.sdb")) {
    ASSERT_FALSE(computer_load(sdb.c_str(), book ? data_file(book).c_str() : nullptr, -1, 0, 0));
    engine_state = kEngineThinkSetUp;
  }
  // The snapshot has to be taken before the call, because computer_chuban writes its answer into
  // the same request.
  ChubanResult decide(computer_request* r) {
    const computer_request before = *r;
    const ChubanResult rc = computer_chuban(r);
    expect_only_answer_changed(before, *r);
    return rc;
  }
};

// With the gold on 5c as support, a gold dropped on 5b checks the king on 5a, cannot be taken and
// covers 4a, 6a, 4b and 6b. A mated opponent has no reply, hence the zero yosoku.
TEST_F(MoveDecision, MateInOneIsPlayed) {
  load();
  Banmen position = position_of("4k4/9/4G4/9/9/9/9/9/4K4 b G 1");
  computer_request r = request_for(position);
  ASSERT_EQ(decide(&r), ChubanResult::kMove);
  EXPECT_EQ(r.yosoku, 0u);
  ASSERT_TRUE(play_answer(position, r.result));
  EXPECT_TRUE(position.IsOute(1));
  EXPECT_FALSE(position.HasLegalMove());
}

// Positions in which the quick mate search answers with the first move of a
// longer mate (most from checks and replies out of mate problems of real
// games); the answer must mate at once.
TEST_F(MoveDecision, AMateInOneIsPlayedBeforeALongerMate) {
  load();
  const char* cases[] = {
      "lnn1b1+R2/1sg6/3pPk2p/1ppG5/p2P4P/4S1P2/+rP3PpP1/5SG2/3+p2KNL b GL2Pbsnl2p 1",
      "lng5l/9/pN1p2k1p/5Ppp1/KP3p3/2P3PPP/P+rNP2S2/2+b6/L1g1s1gNL w rbg2s4p 1",
      "lnk5G/3l1gr2/pppP2n1p/2b2+S3/2K1b4/7P1/PPS3P1P/1S1G1+n3/L+r7 w NL3Pgs5p 1",
      "ln1k1g1nl/3s5/5p1pp/p2pKs3/6p2/P1r1PP3/1+p2S1PPP/2+rS2G1L/L6g1 w B2Pbg2n3p 1",
      "ln6+N/1r7/p1pgpp2p/4k1+S+B1/P1G1b4/1PPGL3P/2Sp5/2K1s1+s2/LNG2+r2L b N7Pp 1",
      "2S1g2nl/1p+N1gbk2/3rps3/s1g2pppp/4P1Pr1/3PGP2P/1+p+n1N1s1K/p2+p5/4b3L w 2LP3p 1",
      // In check: the capture of the checker that promotes mates.
      "7lk/9/6R1l/9/9/9/9/9/8K b - 1",
  };
  for (const char* sfen : cases) {
    Banmen position = position_of(sfen);
    // Saved before the answer is played, since the move passes the turn and position.teban would
    // then name the other side.
    const int mover = position.teban;
    computer_request r = request_for(position);
    ASSERT_EQ(decide(&r), ChubanResult::kMove) << sfen;
    EXPECT_EQ(r.yosoku, 0u) << sfen;
    ASSERT_TRUE(play_answer(position, r.result)) << sfen;
    EXPECT_TRUE(position.IsOute(1 - mover) && !position.HasLegalMove()) << sfen << " " << WriteUsiMove(r.result);
  }
}

// The pawn on 1b would be guarded by the gold on 2c, which also covers 2b, and the knight on 2a
// blocks the last square: mate by a dropped pawn, which the rules of shogi forbid. The answer must
// be some other move, and a legal one.
TEST_F(MoveDecision, APawnDropMateIsNeverPlayed) {
  load();
  // The only move that leaves no evasion is the pawn drop on 1b.
  Banmen position = position_of("7nk/9/7G1/9/9/9/9/9/4K4 b P 1");
  computer_request r = request_for(position);
  ASSERT_EQ(decide(&r), ChubanResult::kMove);
  EXPECT_NE(WriteUsiMove(r.result), "P*1b");
  EXPECT_TRUE(play_answer(position, r.result));
}

TEST_F(MoveDecision, WinsBeforeAnythingElse) {
  load("k9n1000.jdb");
  // In the first two cases the side to move could take the king with its rook on the fifth file.
  // In the third, at five points for a rook or bishop and one for other pieces, the first player
  // has 25 in the far three ranks and 10 in hand, 35 in all.
  struct win_case {
    const char* name;
    const char* sfen;
  } cases[] = {
      {"the opponent's king is exposed", "4k4/4R4/9/9/9/9/9/9/4K4 b - 1"},
      {"the second player's king is exposed", "4k4/9/9/9/9/9/9/4r4/4K4 w - 1"},
      {"entering-king declaration", "RBGGSS3/PPPPKPPPP/NNL6/9/9/9/9/9/8k b RB 1"},
  };
  for (const win_case& c : cases) {
    computer_request r = request_for(position_of(c.sfen));
    EXPECT_EQ(decide(&r), ChubanResult::kWin) << c.name;
  }
}

TEST_F(MoveDecision, LevelSetsDepth) {
  load();
  const Banmen position = position_of("4k4/4R4/9/9/9/9/9/9/4K4 b - 1");
  // Indexed by level: level 3 gives 7, while levels 4 to 6 share 8. The exposed king makes the
  // position a win, so the loop need not wait for deep thinks.
  const int depth[7] = {6, 6, 7, 7, 8, 8, 8};
  for (int level = 0; level <= 6; ++level) {
    computer_request r = request_for(position, level);
    static_cast<void>(computer_chuban(&r));  // the depth is set whatever the answer
    EXPECT_EQ(decision_state.max_iter_depth, depth[level]) << level;
  }
}

TEST_F(MoveDecision, BookPositionAnswersFromTheBook) {
  load("k9n1000.jdb");
  Banmen position;
  computer_request r = request_for(position);
  // A non-zero value beforehand, so that the zero checked below must have been written by the book
  // answer.
  r.senkei = 3;
  ASSERT_EQ(decide(&r), ChubanResult::kMove);
  EXPECT_EQ(r.senkei, 0);
  EXPECT_EQ(r.yosoku, 0u);
  Sashite move = r.result;
  ASSERT_TRUE(position.CompleteMove(move));

  // The same start position is built again in the engine's own form, because the book is looked up
  // by kyokumen and not by Banmen.
  kyokumen k;
  ASSERT_TRUE(sfen_to_kyokumen(SFEN_HIRATE, &k));
  te t;
  ASSERT_TRUE(usi_to_te(&k, WriteUsiMove(move), &t));
  const std::uint16_t* codes;
  const std::uint32_t* masks;
  const int n = jouseki_find(decision_state.computer_book, &k, &codes, &masks);
  ASSERT_GT(n, 0);
  // Only the low 14 bits are compared, with the top two masked off on both sides. The book may
  // list several moves, and any one of them is accepted.
  const std::uint16_t wanted = jouseki_code_of(&t, 0, 0) & 0x3FFF;
  bool listed = false;
  for (int i = 0; i < n; ++i) listed |= (codes[i] & 0x3FFF) == wanted;
  EXPECT_TRUE(listed) << WriteUsiMove(move);
}

TEST_F(MoveDecision, ThinkAnswersWithPredictedReply) {
  load();
  Banmen position = position_of("lnsgkgsnl/1r5b1/pppppp1pp/6p2/9/2P6/PP1PPPPPP/1B5R1/LNSGKGSNL b - 3");
  computer_request r = request_for(position);
  ASSERT_EQ(decide(&r), ChubanResult::kMove);
  EXPECT_GT(r.senkei, 0);  // the think's strategy
  ASSERT_TRUE(play_answer(position, r.result));
  // Zero means that no reply was predicted, so it is ruled out before unpacking. The reply belongs
  // to the opponent and is legal only after the answer has been played.
  ASSERT_NE(r.yosoku, 0u);
  Sashite reply = unpack_yosoku(r.yosoku);
  EXPECT_TRUE(play_answer(position, reply));
}

// In the mated case the gold on 5h, guarded by the pawn on 5g, covers each square the king on 5i
// could reach. No book is loaded, so the start position of the other case cannot be answered from
// one.
TEST_F(MoveDecision, Resignations) {
  struct resign_case {
    const char* name;
    const char* sfen;
    const char* sdb;  // null: the real strategy data
    ChubanResult expected;
  } cases[] = {
      {"no move: mated", "4k4/9/9/9/9/9/4p4/4g4/4K4 b - 1", nullptr, ChubanResult::kNoMove},
      {"strategy data unreadable", SFEN_HIRATE, "/nonexistent/k9_0.sdb", ChubanResult::kNoStrategyData},
  };
  for (const resign_case& c : cases) {
    load(nullptr, c.sdb ? std::string(c.sdb) : data_file("k9_0.sdb"));
    const Banmen position = position_of(c.sfen);
    computer_request r = request_for(position);
    EXPECT_EQ(decide(&r), c.expected) << c.name;
  }
}

TEST_F(MoveDecision, PonderStoppedMeanwhileIsCancelled) {
  load();
  engine_state = kEngineIdle;  // the stop took the ponder away
  const Banmen position;
  computer_request r = request_for(position);
  // This non-zero value is the only difference from the idle case of the next test, which still
  // answers with a move.
  r.yosoku = 1;
  EXPECT_EQ(decide(&r), ChubanResult::kCancelled);
  EXPECT_EQ(r.yosoku, 0u);
}

TEST_F(MoveDecision, ThinkStoppedMeanwhileStaysStopped) {
  const int cases[][2] = {{kEngineThinkSetUp, kEngineThinkProper}, {kEngineIdle, kEngineIdle}};
  for (const auto& c : cases) {
    load();
    // Must follow load(), which sets the state itself. Each pair holds the state before the
    // request and the one expected after it: a set-up think advances to the think proper, while an
    // idle engine stays idle.
    engine_state = c[0];
    computer_request r = request_for(Banmen());
    EXPECT_EQ(decide(&r), ChubanResult::kMove);
    EXPECT_EQ(engine_state.load(), c[1]) << c[0];
  }
}

TEST_F(MoveDecision, RecordsFromOutsideAreNeverTrusted) {
  load();
  Banmen position = position_of("4k4/9/4G4/9/9/9/9/9/4K4 b G 1");
  // Used with a count of 1 and of -5; the last case pairs a count of 3 with a null pointer, so the
  // count alone cannot decide whether entries are read.
  const std::vector<history_move> bogus = {{5, 5, 5, 3, koma_of(kKin, 0), koma_of(kHisha, 1), 0, 1}, {}};
  struct history_case {
    const char* name;
    int count;
    const history_move* history;
  } cases[] = {
      {"a last move that does not fit", 1, bogus.data()},
      {"a negative count", -5, bogus.data()},
      {"a count without entries", 3, nullptr},
  };
  for (const history_case& c : cases) {
    computer_request r = request_for(position);
    r.history_count = c.count;
    r.history = c.history;
    EXPECT_EQ(decide(&r), ChubanResult::kMove) << c.name;
    Banmen after = position;
    EXPECT_TRUE(play_answer(after, r.result)) << c.name;
  }
}

// kAbort is the named result that changes its name, to kNoStrategyData. The raw value -9 shows the
// fallback to kNoMove.
TEST(ChubanCode, FromDecision) {
  const struct {
    DecideResult decide;
    ChubanResult chuban;
  } pairs[] = {{DecideResult::kMove, ChubanResult::kMove},
               {DecideResult::kWin, ChubanResult::kWin},
               {DecideResult::kAbort, ChubanResult::kNoStrategyData},
               {DecideResult::kCancelled, ChubanResult::kCancelled},
               {DecideResult::kNoMove, ChubanResult::kNoMove},
               {static_cast<DecideResult>(-9), ChubanResult::kNoMove}};
  for (const auto& p : pairs) EXPECT_EQ(chuban_code_of(p.decide), p.chuban) << static_cast<int>(p.decide);
}


// The deepest iteration the think's log reports.
int deepest_iteration(const std::string& log) {
  // Gaps do not matter, as the last depth found wins; a log with no such line gives 0. The
  // searched text must match the engine's wording exactly.
  int deepest = 0;
  for (int d = 2; d <= 9; ++d)
    if (log.find("深さ" + std::to_string(d) + "終了") != std::string::npos) deepest = d;
  return deepest;
}

TEST_F(MoveDecision, HandicapGameThinksOnePlyLess) {
  struct depth_case {
    const char* name;
    const char* sfen;
    int level, depth;
  } cases[] = {
      {"level 1", "lnsgkgsnl/1r5b1/pppppp1pp/6p2/9/2P6/PP1PPPPPP/1B5R1/LNSGKGSNL b - 3", 1, 6},
      {"level 5", "lnsgkgsnl/1r5b1/pppppp1pp/6p2/9/2P6/PP1PPPPPP/1B5R1/LNSGKGSNL b - 3", 5, 8},
      {"level 5, rook handicap", "lnsgkgsnl/7b1/pppppp1pp/6p2/9/2P6/PP1PPPPPP/1B5R1/LNSGKGSNL b - 3", 5, 7},
  };
  for (const depth_case& c : cases) {
    load();
    computer_request r = request_for(position_of(c.sfen), c.level);
    // Thirty seconds, so that the depth limit and not the clock should end the think.
    r.byou = 3000;
    std::string log;
    set_engine_log_sink(&log);
    EXPECT_EQ(computer_chuban(&r), ChubanResult::kMove) << c.name;
    // The sink points at a string local to this pass, so it must be cleared before the pass ends.
    // The check above is an EXPECT for that reason: an early return would leave the pointer
    // dangling.
    set_engine_log_sink(nullptr);
    EXPECT_EQ(deepest_iteration(log), c.depth) << c.name;
  }
}


// After two moves the kings stand on 5h and 5b, a new position; after four both are home with the
// same side to move, so the start position has come back.
TEST_F(MoveDecision, RecordHistoryFindsRepetition) {
  struct repetition_case {
    int moves;  // of the king shuffle, played from the start
    int repeated;
  } cases[] = {{2, 0}, {4, 1}};
  const char* shuffle[] = {"5i5h", "5a5b", "5h5i", "5b5a"};
  for (const repetition_case& c : cases) {
    load();
    Banmen position;
    Kifu record;
    for (int i = 0; i < c.moves; ++i) {
      const Sashite move = UsiMove(position, shuffle[i]);
      ASSERT_TRUE(position.DoMove(move));
      // The move is read on the position before it and recorded with the position after it, so
      // DoMove has to come in between.
      record.Append(move, position, 0);
    }
    // One entry more than the moves, with the full size passed as the capacity. The request keeps
    // only a pointer, so the vector must outlive the decision.
    std::vector<history_move> history(record.Count() + 1);
    computer_request r = request_for(position);
    r.history_count = history_from_kifu(record, history.data(), static_cast<int>(history.size()));
    r.history = history.data();
    ASSERT_EQ(decide(&r), ChubanResult::kMove) << c.moves;
    EXPECT_EQ(decision_state.same_position_flag, c.repeated) << c.moves;
    EXPECT_TRUE(play_answer(position, r.result)) << c.moves;
  }
}


TEST_F(MoveDecision, SpeedTestUnloadsTheGame) {
  load("k9n1000.jdb");
  // Proves that a book was there, so the null afterwards is the speed test's doing. A game must be
  // loaded again before it goes on.
  ASSERT_NE(decision_state.computer_book, nullptr);
  EXPECT_GE(computer_speed_test(), 0);
  EXPECT_EQ(decision_state.computer_book, nullptr);
}


// The load returns false here as it does with a good book, so only a null computer_book tells that
// the game has none.
TEST_F(MoveDecision, UnusableBookLeavesTheGameWithoutOne) {
  const std::string sdb = data_file("k9_0.sdb");
  const std::string books[] = {data_file("k9n9999.jdb"), sdb /* not a book */};
  for (const std::string& book : books) {
    EXPECT_FALSE(computer_load(sdb.c_str(), book.c_str(), -1, 0, 0)) << book;
    EXPECT_EQ(decision_state.computer_book, nullptr) << book;
  }
}

}  // namespace
