// Mate-problem requests over the real solvers: a solve posts its result, the
// kept solution is copied into a record as a mate, then forgotten; a
// versus-mate move is answered like a think.
#include <gtest/gtest.h>

#include <thread>

#include "computer/comp_call.h"
#include "tests/computer/condition_log.h"
#include "computer/comp_messages.h"
#include "platform/fake_clock.h"
#include "platform/fake_message_post.h"
#include "model/banmen_sfen.h"

namespace {

// Sends mate problems and one versus-mate move to a started CompCall and checks what comes back
// through a fake poster. The answer arrives asynchronously, so each request is followed by a spin
// until a message is pending. Solve returns the posted result, while the moves stay inside call
// until KTsumeAnswer copies them into a record. A solve must therefore come before the answer that
// reads it.
constexpr const char* kMateInThree =
    "lnn1b1+R2/1sg1k4/3p4p/1ppG5/p2P4P/4S1P2/+rP3PpP1/5SG2/3+p2KNL b GL3Pbsnl2p 135";
constexpr const char* kNoMate =
    "lnn6/1kggl4/7+R+B/1ppP5/p3p3P/6PPp/PP1S1PN2/2S2+b1KG/4+rs+p1L b GL2Psn3p 163";

class TsumeRequests : public ::testing::Test {
 protected:
  void SetUp() override {
    target = poster.AddTarget([](const PostedMessage&) {});
    call.SetReporter(reports.Reporter());
    ASSERT_TRUE(call.Start());
    call.GameInit(KORVANE2_HOME_DIR "/", "dmy", 0, 0, 0);
  }
  intptr_t Solve(const char* sfen, int use_ttsume) {
    call.KTsume(target, SfenPosition(sfen), use_ttsume, 16);
    while (poster.Pending().empty()) std::this_thread::yield();
    // Copied before DeliverAll, so the checks below do not depend on what delivery does to the
    // queue.
    const PostedMessage message = poster.Pending()[0];
    poster.DeliverAll();
    EXPECT_EQ(message.message, kMsgTsumeAnswer);
    // The signed cast lets a negative result such as -3 compare as -3.
    return static_cast<intptr_t>(message.wparam);
  }

  FakeClock clock;
  FakeMessagePoster poster;
  ConditionLog reports;
  // Declared after poster and clock, which it is handed, so it is destroyed before them.
  CompCall call{computer_engine(), poster, clock};
  MessageTarget target = 0;
};

TEST_F(TsumeRequests, BothSolversKeepASolutionThatTheAnswerCopiesAsAMate) {
  for (int use_ttsume : {1, 0}) {
    ASSERT_EQ(Solve(kMateInThree, use_ttsume), 3) << use_ttsume;
    const Banmen start = SfenPosition(kMateInThree);
    Kifu record;
    call.KTsumeAnswer(start, &record);
    // A record without moves counts 1, so three moves give 4.
    ASSERT_EQ(record.Count(), 4) << use_ttsume;
    Banmen end = start;
    ASSERT_TRUE(RedoMoves(end, record.Head(), 3)) << "the solution is playable";
    EXPECT_TRUE(end.IsOute(end.teban));
    EXPECT_FALSE(end.HasLegalMove()) << "and ends in mate";

    Kifu again;
    call.KTsumeAnswer(start, &again);
    EXPECT_EQ(again.Count(), 1) << "the answer forgets the solution";
  }
}

TEST_F(TsumeRequests, NoMateForTheDeepSolverKeepsNothing) {
  EXPECT_EQ(Solve(kNoMate, 1), -3);
  Kifu record;
  call.KTsumeAnswer(SfenPosition(kNoMate), &record);
  EXPECT_EQ(record.Count(), 1);
}

TEST_F(TsumeRequests, AVersusMateMoveIsPostedAfterTheMinimumDelay) {
  const Banmen start = SfenPosition(kMateInThree);
  call.Taisen(target, start, 3);
  while (poster.Pending().empty()) std::this_thread::yield();
  EXPECT_EQ(poster.Pending()[0].message, kMsgComputerAnswer);
  CompAnswer answer;
  ASSERT_TRUE(call.TakeAnswer(&answer));
  Sashite move = answer.move;
  ASSERT_EQ(move.kind, kSashiteMove);
  Banmen after = start;
  ASSERT_TRUE(after.CompleteMove(move) && after.DoMove(move, 1));
  EXPECT_TRUE(after.IsOute(after.teban)) << "the attacker plays the mate's first check";
  // Shows only that some sleep was asked of the fake clock, not how long the delay is.
  EXPECT_GE(clock.SleptMs(), 1u);
}

}  // namespace
