// The speed measurement: the answer ends it with the milliseconds; cancel
// and the 60 s time-out end it with nothing, and an answer arriving later
// reaches no one.
#include <gtest/gtest.h>

#include <QPushButton>

#include "frontend/ui/messages.h"
#include "frontend/dialogs/speed_measure_dlg.h"
#include "frontend/dialogs/speed_measure_session.h"
#include "platform/fake_clock.h"
#include "platform/fake_message_boxes.h"
#include "platform/fake_message_post.h"
#include "platform/fake_window_timer.h"
#include "tests/frontend/dialogs/dialog_fixture.h"

namespace {

using State = SpeedMeasureSession::State;

// Holds a session with its fake clock, timer and poster. The order of the members matters: the
// timer refers to the clock and the session to all three, so the session is built last and
// destroyed first. The callbacks capture `this`, so a rig must stay where it was made.
struct SessionRig {
  FakeClock clock;
  FakeWindowTimer timer{clock};
  FakeMessagePoster poster;
  MessageTarget target = 0;
  std::vector<State> ends;
  // Starting a measurement merely notes where the answer should go; each test then posts the
  // answer itself, or none.
  SpeedMeasureSession session{poster, timer, clock, [this](MessageTarget t) { target = t; }};

  SessionRig() {
    session.SetEndHandler([this](State s) { ends.push_back(s); });
  }
  // Lets `seconds` pass one tick at a time.
  void Pass(int seconds) {
    for (int i = 0; i < seconds; ++i) {
      // The clock has to move before FireDue, which goes by the clock's time to decide whether a
      // tick is due.
      clock.Advance(1000);
      timer.FireDue();
    }
  }
};

TEST(SpeedMeasureSessionTest, TheAnswerEndsItWithTheMilliseconds) {
  SessionRig rig;
  rig.session.Begin();
  ASSERT_NE(rig.target, 0);
  EXPECT_EQ(rig.timer.CurrentId(), SpeedMeasureSession::kTimerId);
  // 30 s is past the full bar but short of the 60 s limit, so a full bar alone must not end the
  // measurement.
  rig.Pass(30);
  EXPECT_EQ(rig.session.Progress(), SpeedMeasureSession::kProgressMax);  // full after 25 s
  EXPECT_EQ(rig.session.CurrentState(), State::kRunning);
  // Its value of 1 would show up as the result if the session took any message for the answer.
  rig.poster.Post(rig.target, kMsgIgnored, 1);  // not the answer
  rig.poster.Post(rig.target, kMsgSpeedResult, 4321);
  rig.poster.DeliverAll();
  EXPECT_EQ(rig.session.CurrentState(), State::kMeasured);
  EXPECT_EQ(rig.session.ResultMs(), 4321);
  EXPECT_EQ(rig.timer.CurrentId(), 0);
  EXPECT_EQ(rig.ends, std::vector<State>{State::kMeasured});
}

TEST(SpeedMeasureSessionTest, CancelAndTimeOutEndWithNothingAndLaterAnswersAreDropped) {
  {
    SessionRig rig;
    rig.session.Begin();
    rig.Pass(3);
    rig.session.Cancel();
    // The target is still the one noted at the start. The late answer must change neither the
    // state nor the list of ends.
    rig.poster.Post(rig.target, kMsgSpeedResult, 999);
    rig.poster.DeliverAll();
    EXPECT_EQ(rig.session.CurrentState(), State::kCancelled);
    EXPECT_EQ(rig.ends, std::vector<State>{State::kCancelled});
    EXPECT_EQ(rig.timer.CurrentId(), 0);
  }
  {
    SessionRig rig;
    rig.session.Begin();
    // Stopping at 59 s and then adding one tick pins the limit to the 60th second.
    rig.Pass(59);
    EXPECT_EQ(rig.session.CurrentState(), State::kRunning);
    rig.Pass(1);
    EXPECT_EQ(rig.session.CurrentState(), State::kTimedOut);
    rig.poster.Post(rig.target, kMsgSpeedResult, 999);
    rig.poster.DeliverAll();
    // Cancelling a session that has already ended does nothing: the handler is not called a second
    // time and the state stays timed out.
    rig.session.Cancel();
    EXPECT_EQ(rig.ends, std::vector<State>{State::kTimedOut});
  }
}

TEST(SpeedMeasureDialogTest, CancelButtonTimeOutAndAnswer) {
  widgets_app();
  FakeMessageBoxes boxes;
  FakeMessagePoster poster;
  MessageTarget target = 0;
  // Each dialog overwrites `target` when it starts, so an answer posted in a later block goes to
  // that block's own dialog.
  auto starter = [&](MessageTarget t) { target = t; };
  {
    CSpeedMeasureDlg dialog(poster, starter, nullptr);
    // Registered before exec(), which blocks until the dialog closes.
    when_shown([&] { dialog.CancelButton()->click(); });
    EXPECT_EQ(dialog.exec(), CSpeedMeasureDlg::kNotMeasured);
    EXPECT_EQ(dialog.Outcome(), State::kCancelled);
  }
  {
    CSpeedMeasureDlg dialog(poster, starter, nullptr);
    when_shown([&] {
      poster.Post(target, kMsgSpeedResult, 2500);
      poster.DeliverAll();
    });
    EXPECT_EQ(dialog.exec(), CSpeedMeasureDlg::kMeasured);
    EXPECT_EQ(dialog.Result(), 2500);
  }
  // Neither a cancel nor an answer shows a message, so the single box counted below belongs to the
  // time-out.
  EXPECT_TRUE(boxes.Boxes().empty());
  {
    // A time-out of 0: the first tick ends it, with a message.
    CSpeedMeasureDlg dialog(poster, starter, nullptr, 0);
    EXPECT_EQ(dialog.exec(), CSpeedMeasureDlg::kNotMeasured);
    EXPECT_EQ(dialog.Outcome(), State::kTimedOut);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
  }
}

}  // namespace
