// The computer thread over the real engine and the data files the build
// makes: a think answers with a legal move, a stop ends a long think without
// an answer, and a ponder on the predicted reply becomes the real think.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "computer/comp_call.h"
#include "tests/computer/condition_log.h"
#include "computer/comp_messages.h"
#include "computer/engine_state.h"
#include "platform/fake_clock.h"
#include "platform/fake_message_post.h"
#include "search/think_clock.h"

namespace {

constexpr const char* kHome = KORVANE2_HOME_DIR "/";

// The real engine, noting when a stop has been sent to it.
class StopWatchingEngine final : public CompEngine {
 public:
  std::atomic<int> stops_sent{0};
  void Open() override { real_.Open(); }
  void Close() override { real_.Close(); }
  bool Load(const std::string& s, const std::string& b, int r, int m) override { return real_.Load(s, b, r, m); }
  void Unload() override { real_.Unload(); }
  ChubanResult Chuban(CompRequest& q, const Kifu& k, const Sashite* r) override { return real_.Chuban(q, k, r); }
  Sashite UnpackYosoku(uint32_t y) override { return real_.UnpackYosoku(y); }
  void Stop() override {
    real_.Stop();
    ++stops_sent;
  }
  void TsumeStop() override { real_.TsumeStop(); }
  void SakiyomiContinue(int m, int b, int e, int t) override { real_.SakiyomiContinue(m, b, e, t); }
  int SpeedTest() override { return real_.SpeedTest(); }
  int Tsume(CompRequest& q) override { return real_.Tsume(q); }
  TaisenResult Taisen(CompRequest& q) override { return real_.Taisen(q); }

 private:
  CompEngine& real_ = computer_engine();
};

StopWatchingEngine* watched = nullptr;
think_clock_fn real_think_clock = nullptr;

// The engine's clock, holding the in-game mate search until the first stop
// and the think until the second (the stop sends one in each phase), so that
// the stop always lands in the middle of the search.
std::uint32_t held_think_clock() {
  const int phase = engine_state_phase(engine_state.load());
  const int stops_awaited = phase == kEnginePhaseMate ? 1 : phase == kEnginePhaseThink ? 2 : 0;
  while (watched->stops_sent < stops_awaited) std::this_thread::yield();
  return real_think_clock();
}

class CompCallEngine : public ::testing::Test {
 protected:
  void SetUp() override {
    target = poster.AddTarget([](const PostedMessage&) {});
    call.SetReporter(reports.Reporter());
    ASSERT_TRUE(call.Start());
  }
  // Waits for the one answer message and takes the answer.
  CompAnswer Answer() {
    while (poster.Pending().empty()) std::this_thread::yield();
    EXPECT_EQ(poster.Pending().size(), 1u);
    EXPECT_EQ(poster.Pending()[0].message, kMsgComputerAnswer);
    poster.DeliverAll();
    CompAnswer answer;
    EXPECT_TRUE(call.TakeAnswer(&answer));
    return answer;
  }
  // Plays a computer answer on the game, as the view does.
  void PlayAnswer(const CompAnswer& answer) {
    Sashite move = answer.move;
    ASSERT_EQ(move.kind, kSashiteMove);
    ASSERT_TRUE(position.CompleteMove(move));
    Banmen after = position;
    ASSERT_TRUE(after.DoMove(move, 1)) << "the answer is a legal move";
    ASSERT_FALSE(after.IsOute(position.teban));
    KifuNode* node = record.Append(move, position, 1);
    node->senkei = answer.senkei;
    node->yosoku = answer.yosoku;
    position = after;
  }

  FakeClock clock;  // the answer delay only; the engine thinks on real time
  FakeMessagePoster poster;
  ConditionLog reports;
  MessageTarget target = 0;
  Banmen position;
  Kifu record;
  StopWatchingEngine engine;
  CompCall call{engine, poster, clock};
};

TEST_F(CompCallEngine, GameInitThenAThinkAnswersWithALegalMove) {
  call.GameInit(kHome, "k9n1", 0, 0, 0);
  call.Chuban(target, position, record, 0, 20, 0, record.Count(), 0);
  PlayAnswer(Answer());
  EXPECT_GE(clock.SleptMs(), 1u) << "a book answer is held back to the minimum delay";
  EXPECT_TRUE(reports.Conditions().empty());
}

TEST_F(CompCallEngine, AStopEndsALongThinkAndNothingIsPosted) {
  call.GameInit(kHome, "dmy", 0, 0, 0);  // no book: the start position is thought about
  watched = &engine;
  real_think_clock = set_think_clock(held_think_clock);
  call.Chuban(target, position, record, 0, 360000, 0, record.Count(), 6);
  const int stopped = call.Stop();
  set_think_clock(real_think_clock);
  EXPECT_EQ(stopped, 1);
  EXPECT_EQ(engine_state.load(), kEngineIdle);
  EXPECT_TRUE(poster.Pending().empty());
}

TEST_F(CompCallEngine, APonderOnThePredictedReplyBecomesTheRealThink) {
  call.GameInit(kHome, "dmy", 0, 0, 0);
  call.Chuban(target, position, record, 0, 100, 0, record.Count(), 2);
  PlayAnswer(Answer());
  // Whatever the engine predicted, the reply pondered on is 3c3d (packed
  // from file, from rank, to file, to rank in four bits each).
  record.Tail()->yosoku = 0x4333;
  ASSERT_EQ(call.Sakiyomi(target, position, record), 1);
  Sashite reply = computer_engine().UnpackYosoku(record.Tail()->yosoku);
  ASSERT_TRUE(position.CompleteMove(reply));
  record.Append(reply, position, 1);
  ASSERT_TRUE(position.DoMove(reply, 1));
  call.Chuban(target, position, record, 0, 100, 0, record.Count(), 2);
  PlayAnswer(Answer());
}

}  // namespace
