// The computer thread's protocol with a scripted engine: answers and their
// minimum delay, stops, pondering and its take-over, withdrawn answers and
// the thread's end. The engine steps engine_state through its phases as the
// move decision does and can be held inside its think until the test lets it
// go or a stop arrives, so every interleaving is the test's choice.
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <thread>

#include "computer/comp_call.h"
#include "tests/computer/condition_log.h"
#include "computer/comp_messages.h"
#include "computer/engine_state.h"
#include "platform/fake_clock.h"
#include "platform/fake_message_post.h"

namespace {

// The test sets the script fields, and the computer thread runs Chuban, which reads them. The two
// meet at the condition variable: Chuban announces that it is in its think, WaitInThink waits for
// that, and Release or Stop lets a held think finish.
class ScriptedEngine final : public CompEngine {
 public:
  // Script of the next decisions.
  ChubanResult rc = ChubanResult::kMove;
  Sashite answer{3, 3, 3, 4};
  uint32_t think_ms = 0;  // how far the decision moves the test's clock
  bool hold = false;      // stay in the think until Release or Stop
  bool book_no_memory = false;
  FakeClock* clock = nullptr;

  void Open() override { opened = true; }
  void Close() override { closed = true; }
  // The result says that the book found no memory, so false is the ordinary outcome.
  bool Load(const std::string& sdb, const std::string& book, int, int) override {
    std::lock_guard<std::mutex> hold_lock(mutex_);
    loads.push_back(book);
    sdb_path = sdb;
    return book_no_memory;
  }
  void Unload() override { ++unloads; }

  ChubanResult Chuban(CompRequest& request, const Kifu& record, const Sashite* reply) override {
    // A request that carries a predicted reply is a ponder; an ordinary think has 0 there.
    const bool ponder = request.yosoku != 0;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      // A stop sent before this point is forgotten; a later one stays latched, even if it comes
      // before the wait below.
      stopped_ = false;
      ++decisions;
      // Count includes the record's starting entry, which is no move: after 7g7f it is 2, so a
      // ponder with its reply gives 2 - 1 + 1 = 2.
      last_history = record.Count() - 1 + (reply ? 1 : 0);
      last_reply = reply ? *reply : Sashite();
      // Copied before the result fields are filled in, so the tests see what the decision was
      // asked.
      last_request = request;
    }
    // A ponder moves to the next phase by a conditional step, and a refused step cancels the
    // decision. An ordinary think stores its phase outright, and the comma makes that branch
    // false, so it goes on.
    if (ponder ? !engine_state_ponder_advance(kEnginePhaseSetUp, kEnginePhaseMate)
               : (engine_state.store(kEngineThinkMate), false))
      return ChubanResult::kCancelled;
    if (ponder ? !engine_state_ponder_advance(kEnginePhaseMate, kEnginePhaseThink)
               : (engine_state.store(kEngineThinkProper), false))
      return ChubanResult::kCancelled;
    // The clock moves before the think is announced, so a test that waited for the think sees the
    // time already spent.
    if (clock) clock->Advance(think_ms);
    std::unique_lock<std::mutex> lock(mutex_);
    in_think_ = true;
    changed_.notify_all();
    // Without hold the wait returns at once and never gives up the mutex, so in_think_ is not seen
    // as true from outside. WaitInThink therefore needs hold set before the decision starts.
    changed_.wait(lock, [&] { return !hold || released_ || stopped_; });
    in_think_ = false;
    // One Release lets one think go; the next held think needs its own.
    released_ = false;
    // The same move is handed back whatever rc says, so the answer's kind has to come from the
    // code that called the engine.
    request.result = answer;
    request.senkei = 7;
    request.yosoku = 0x1234;
    return rc;
  }
  // The packed word is ignored: a test picks the predicted reply through ponder_reply, and the
  // word in the record matters here just by being non-zero.
  Sashite UnpackYosoku(uint32_t) override { return ponder_reply; }
  void Stop() override {
    std::lock_guard<std::mutex> lock(mutex_);
    stopped_ = true;
    ++stops;
    changed_.notify_all();
  }
  void TsumeStop() override {}
  // Keeps the time handed over when a ponder becomes the real think, the sign that the running
  // search was continued.
  void SakiyomiContinue(int, int byou, int, int) override { continued_byou = byou; }
  int SpeedTest() override { return 1234; }
  int Tsume(CompRequest&) override { return 0; }
  TaisenResult Taisen(CompRequest&) override { return TaisenResult::kMove; }

  void WaitInThink() {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [&] { return in_think_; });
  }
  void Release() {
    std::lock_guard<std::mutex> lock(mutex_);
    released_ = true;
    changed_.notify_all();
  }

  Sashite ponder_reply{2, 3, 2, 4};  // the second player's 2c2d after 7g7f
  bool opened = false, closed = false;
  // Plain counters, so a test reads them once the computer thread is idle, held in its think or
  // ended.
  int unloads = 0, stops = 0, decisions = 0, last_history = 0, continued_byou = 0;
  Sashite last_reply;
  CompRequest last_request;
  std::vector<std::string> loads;
  std::string sdb_path;

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool in_think_ = false, released_ = false, stopped_ = false;
};

// The tests look for messages right after this returns, so they rely on an answer being posted
// before the state goes idle. They also rely on a command leaving the idle state before it
// returns, or the wait would end before the work began.
void wait_for_state(int state) {
  while (engine_state.load() != state) std::this_thread::yield();
}

// Plays file/rank moves from the even game into a record and a position.
void play(Kifu& record, Banmen& position, Sashite move, uint32_t yosoku = 0) {
  // The move names squares alone, so it is completed on the position it is played from, before it
  // is recorded and then played. A failed assertion leaves this helper, not the test that called
  // it.
  ASSERT_TRUE(position.CompleteMove(move));
  KifuNode* node = record.Append(move, position, 0);
  node->yosoku = yosoku;
  ASSERT_TRUE(position.DoMove(move, 1));
}

class CompCallThreads : public ::testing::Test {
 protected:
  // Each test starts with the thread running and one book loaded, so load counts begin at 1.
  void SetUp() override {
    engine.clock = &clock;
    // The handler does nothing: the tests look at messages while they are pending, and DeliverAll
    // just clears them away.
    target = poster.AddTarget([](const PostedMessage&) {});
    call.SetReporter(reports.Reporter());
    ASSERT_TRUE(call.Start());
    call.GameInit("/k2/", "k9n1", 0, 0, 0);
  }
  std::vector<unsigned> Messages() const {
    std::vector<unsigned> out;
    for (const PostedMessage& m : poster.Pending()) out.push_back(m.message);
    return out;
  }
  // The position after 7g7f, with 2c2d predicted.
  void ComputerPlayedSevenSix() { play(record, position, Sashite(7, 7, 7, 6), 0x2324); }

  FakeClock clock{1000};
  FakeMessagePoster poster;
  ConditionLog reports;
  ScriptedEngine engine;
  MessageTarget target = 0;
  Banmen position;
  Kifu record;
  // Declared last and so destroyed first, while the engine, poster, clock and reporter it uses
  // still exist.
  CompCall call{engine, poster, clock};
};

TEST_F(CompCallThreads, GameInitLoadsTheBookAndAThinkIsAnsweredAfterTheMinimumDelay) {
  ASSERT_EQ(engine.loads.size(), 1u);
  EXPECT_EQ(engine.loads[0], "/k2/data/k9n1000.jdb");
  EXPECT_EQ(engine.sdb_path, "/k2/data/k9_0.sdb");
  engine.think_ms = 200;
  ASSERT_TRUE(call.Chuban(target, position, record, 0, 500, 0, 1, 2));
  wait_for_state(kEngineIdle);
  ASSERT_EQ(Messages(), std::vector<unsigned>{kMsgComputerAnswer});
  // The scripted think moves the fake clock by 200 ms and the thread sleeps another 750 ms, 950 ms
  // in all.
  EXPECT_EQ(clock.SleptMs(), 750u);
  CompAnswer answer;
  ASSERT_TRUE(call.TakeAnswer(&answer));
  EXPECT_EQ(answer.move, engine.answer);
  EXPECT_EQ(answer.senkei, 7);
  EXPECT_FALSE(call.TakeAnswer(&answer)) << "an answer is handed out once";
}

TEST_F(CompCallThreads, AnswerKindsAndTheMissingDataReport) {
  const struct {
    ChubanResult rc;
    bool posted;
    int kind;
    // The log is never emptied between rows, so this is a running total: the cancelled row still
    // expects the 1 from the row before.
    size_t reports;
  } cases[] = {{ChubanResult::kWin, true, kSashiteKachi, 0},
               {ChubanResult::kNoMove, true, kSashiteToryo, 0},
               {ChubanResult::kNoStrategyData, true, kSashiteToryo, 1},
               {ChubanResult::kCancelled, false, 0, 1}};
  for (const auto& c : cases) {
    engine.rc = c.rc;
    // Clears the previous row's message, so the count below belongs to this row alone.
    poster.DeliverAll();
    call.Chuban(target, position, record, 0, 100, 0, 1, 0);
    wait_for_state(kEngineIdle);
    CompAnswer answer;
    ASSERT_EQ(call.TakeAnswer(&answer), c.posted) << static_cast<int>(c.rc);
    EXPECT_EQ(poster.Pending().size(), c.posted ? 1u : 0u) << static_cast<int>(c.rc);
    if (c.posted) {
      EXPECT_EQ(answer.move.kind, c.kind) << static_cast<int>(c.rc);
    }
    EXPECT_EQ(reports.Conditions().size(), c.reports) << static_cast<int>(c.rc);
  }
  EXPECT_EQ(reports.Conditions()[0], CompCondition::kStrategyDataMissing);
}

TEST_F(CompCallThreads, StopDuringAThinkEndsItAndPostsNothing) {
  // Held, the think cannot end by itself, so the stop must be what ends it.
  engine.hold = true;
  call.Chuban(target, position, record, 0, 6000, 0, 1, 6);
  engine.WaitInThink();
  EXPECT_TRUE(call.Stop());
  // Read without waiting: Stop must not return before the thread is idle.
  EXPECT_EQ(engine_state.load(), kEngineIdle);
  EXPECT_GE(engine.stops, 1);
  EXPECT_TRUE(poster.Pending().empty());
  CompAnswer answer;
  EXPECT_FALSE(call.TakeAnswer(&answer));
  EXPECT_FALSE(call.Stop()) << "nothing left to stop";
}

TEST_F(CompCallThreads, AnAnswerPostedBeforeAStopIsWithdrawn) {
  call.Chuban(target, position, record, 0, 100, 0, 1, 0);
  wait_for_state(kEngineIdle);
  ASSERT_EQ(poster.Pending().size(), 1u);
  // No think is left to stop, hence false, but the answer not yet taken is dropped all the same.
  EXPECT_FALSE(call.Stop());
  CompAnswer answer;
  EXPECT_FALSE(call.TakeAnswer(&answer)) << "the view must not play a move the user took back";
}

TEST_F(CompCallThreads, APonderTakenOverByThePredictedReplyAnswersWithoutDelay) {
  ComputerPlayedSevenSix();
  engine.hold = true;
  ASSERT_TRUE(call.Sakiyomi(target, position, record));
  engine.WaitInThink();
  EXPECT_EQ(engine_state.load(), kEnginePonderProper);
  EXPECT_EQ(engine.last_history, 2) << "the reply comes first, then the record's move";
  EXPECT_EQ(engine.last_reply.to_rank, 4);
  play(record, position, engine.ponder_reply);
  // The record now ends with the predicted 2c2d, so the held ponder is continued: the state
  // changes from ponder to think under the same decision, and the decision count stays 1.
  ASSERT_TRUE(call.Chuban(target, position, record, 0, 3000, 0, 3, 4));
  EXPECT_EQ(engine_state.load(), kEngineThinkProper);
  EXPECT_EQ(engine.continued_byou, 3000);
  EXPECT_TRUE(poster.Pending().empty());
  engine.Release();
  wait_for_state(kEngineIdle);
  EXPECT_EQ(Messages(), std::vector<unsigned>{kMsgComputerAnswer});
  EXPECT_EQ(engine.decisions, 1);
  EXPECT_EQ(clock.SleptMs(), 0u);
}

TEST_F(CompCallThreads, AFinishedPonderIsPostedAtOnceOnAHit) {
  ComputerPlayedSevenSix();
  ASSERT_TRUE(call.Sakiyomi(target, position, record));
  wait_for_state(kEnginePonderDone);
  EXPECT_TRUE(poster.Pending().empty()) << "nothing is posted before the user moves";
  play(record, position, engine.ponder_reply);
  // The ponder has already finished, so this call posts the kept answer itself; the message is
  // checked without a wait.
  call.Chuban(target, position, record, 0, 3000, 0, 3, 4);
  EXPECT_EQ(Messages(), std::vector<unsigned>{kMsgComputerAnswer});
  EXPECT_EQ(engine_state.load(), kEngineIdle);
  EXPECT_EQ(engine.decisions, 1);
  CompAnswer answer;
  EXPECT_TRUE(call.TakeAnswer(&answer));
}

TEST_F(CompCallThreads, APonderOnAnotherPositionIsDroppedForAFreshThink) {
  ComputerPlayedSevenSix();
  engine.hold = true;
  call.Sakiyomi(target, position, record);
  engine.WaitInThink();
  // 8c8d is not the predicted 2c2d, so the ponder's answer is of no use; the two decisions counted
  // below are the ponder and the fresh think.
  play(record, position, Sashite(8, 3, 8, 4));
  engine.hold = false;
  call.Chuban(target, position, record, 0, 3000, 0, 3, 4);
  wait_for_state(kEngineIdle);
  EXPECT_EQ(Messages(), std::vector<unsigned>{kMsgComputerAnswer}) << "only the fresh think answers";
  EXPECT_EQ(engine.decisions, 2);
  EXPECT_EQ(engine.last_reply, Sashite()) << "the fresh think is no ponder";
}

TEST_F(CompCallThreads, PondersThatCannotRunAreRefusedOrEnd) {
  EXPECT_FALSE(call.Sakiyomi(target, position, record)) << "an empty record predicts nothing";
  play(record, position, Sashite(7, 7, 7, 6));
  EXPECT_FALSE(call.Sakiyomi(target, position, record)) << "a book move predicts nothing";
  record.Tail()->yosoku = 0x2324;
  // The refusal comes late here: Sakiyomi accepts the ponder, then the thread cannot play 5e5d
  // from an empty square and goes idle without asking the engine for a decision.
  engine.ponder_reply = Sashite(5, 5, 5, 4);  // nothing there to move
  ASSERT_TRUE(call.Sakiyomi(target, position, record));
  wait_for_state(kEngineIdle);
  EXPECT_EQ(engine.decisions, 0);
  EXPECT_TRUE(poster.Pending().empty());
}

TEST_F(CompCallThreads, AHintStopsThePonderAndThinksAtLevelFive) {
  ComputerPlayedSevenSix();
  engine.hold = true;
  call.Sakiyomi(target, position, record);
  engine.WaitInThink();
  engine.hold = false;
  call.Hint(target, position, record, 1500, record.Count());
  wait_for_state(kEngineIdle);
  EXPECT_EQ(Messages(), std::vector<unsigned>{kMsgComputerAnswer});
  EXPECT_EQ(engine.decisions, 2);
  EXPECT_EQ(engine.last_request.level, 5);
  EXPECT_EQ(engine.last_request.byou, 1500);
  EXPECT_EQ(engine.last_request.mochi, 0);
  // A zero reply shows that the hint ran as an ordinary think and not as another ponder.
  EXPECT_EQ(engine.last_request.yosoku, 0u);
}

TEST_F(CompCallThreads, APonderEndingInResignationOrAtGameEndLeavesNothingWaiting) {
  ComputerPlayedSevenSix();
  // A ponder without a move goes straight to idle instead of waiting as done, so a second ponder
  // can start on the same position.
  engine.rc = ChubanResult::kNoMove;
  call.Sakiyomi(target, position, record);
  wait_for_state(kEngineIdle);
  engine.rc = ChubanResult::kMove;
  ASSERT_TRUE(call.Sakiyomi(target, position, record));
  wait_for_state(kEnginePonderDone);
  // The finished ponder still holds its answer; leaving the game must drop it as well as unload
  // the data.
  EXPECT_TRUE(call.GameExit());
  EXPECT_EQ(engine_state.load(), kEngineIdle);
  EXPECT_EQ(engine.unloads, 1);
  EXPECT_TRUE(poster.Pending().empty());
}

TEST_F(CompCallThreads, BookWithoutMemoryIsReported) {
  engine.book_no_memory = true;
  call.GameInit("/k2/", "k9n2", 0x400, 0, 1);
  // Checked directly after the call, so GameInit must not return before the load has been tried
  // and reported.
  ASSERT_EQ(reports.Conditions().size(), 1u);
  EXPECT_EQ(reports.Conditions()[0], CompCondition::kBookNoMemory);
  EXPECT_EQ(engine.loads.back(), "/k2/data/k9n2400.jdb");
}

TEST_F(CompCallThreads, SpeedTestPostsItsMilliseconds) {
  // The end is awaited by the message itself, whose wparam carries the milliseconds the engine
  // returned.
  call.MeasureSpeed(target, "/k2/");
  while (poster.Pending().empty()) std::this_thread::yield();
  EXPECT_EQ(engine.loads.back(), "/k2/data/dmy000.jdb");
  ASSERT_EQ(Messages(), std::vector<unsigned>{kMsgSpeedResult});
  EXPECT_EQ(poster.Pending()[0].wparam, 1234u);
}

TEST_F(CompCallThreads, AFailedPostIsRetriedThenReported) {
  // Nineteen refusals and twenty lie on either side of the limit: the twentieth attempt is the
  // last, and a report is made when it fails too.
  poster.RefuseNext(19);
  call.Chuban(target, position, record, 0, 100, 0, 1, 0);
  wait_for_state(kEngineIdle);
  EXPECT_EQ(poster.Pending().size(), 1u) << "the twentieth attempt gets through";
  EXPECT_TRUE(reports.Conditions().empty());
  poster.DeliverAll();
  poster.RefuseNext(20);
  call.Chuban(target, position, record, 0, 100, 0, 1, 0);
  wait_for_state(kEngineIdle);
  EXPECT_TRUE(poster.Pending().empty());
  ASSERT_EQ(reports.Conditions().size(), 1u);
  EXPECT_EQ(reports.Conditions()[0], CompCondition::kAnswerNotPosted);
}

TEST_F(CompCallThreads, ExitEndsTheThread) {
  engine.hold = true;
  call.Chuban(target, position, record, 0, 6000, 0, 1, 6);
  engine.WaitInThink();
  // Nobody calls Release, so Exit has to stop the held think itself, or the thread would never
  // leave the engine.
  call.Exit();
  EXPECT_FALSE(call.HasThread());
  EXPECT_TRUE(engine.closed);
  EXPECT_EQ(engine.unloads, 1) << "the loaded game is unloaded on the way out";
  EXPECT_TRUE(poster.Pending().empty());
}

}  // namespace
