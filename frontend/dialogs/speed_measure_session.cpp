/*
 * Works as a one-shot state machine: Begin() leaves idle once, and an answer, a cancel or a tick
 * past the time-out takes it through End() to a final state.
 */
#include "frontend/dialogs/speed_measure_session.h"

#include "frontend/ui/messages.h"

SpeedMeasureSession::SpeedMeasureSession(MessagePoster& poster, WindowTimer& timer, Clock& clock,
                                         Starter starter, uint32_t timeout_ms)
    : poster_(poster),
      timer_(timer),
      clock_(clock),
      starter_(std::move(starter)),
      timeout_ms_(timeout_ms) {}

SpeedMeasureSession::~SpeedMeasureSession() {
  // The receiver captures this, so it must be removed if the session dies while running. The end
  // handler is not called then.
  if (target_ != 0) poster_.RemoveTarget(target_);
  if (timer_.CurrentId() == kTimerId) timer_.Stop();
}

void SpeedMeasureSession::Begin() {
  if (state_ != State::kIdle) return;
  state_ = State::kRunning;
  progress_ = 0;
  start_ms_ = clock_.NowMs();
  target_ = poster_.AddTarget([this](const PostedMessage& message) { OnMessage(message); });
  timer_.SetTickHandler([this](int id) { OnTick(id); });
  timer_.Start(kTimerId, kTickMs);
  // Started last, so that even an immediate answer finds the receiver registered and the state
  // running.
  if (starter_) starter_(target_);
}

void SpeedMeasureSession::Cancel() {
  if (state_ == State::kRunning) End(State::kCancelled);
}

void SpeedMeasureSession::OnTick(int id) {
  if (id != kTimerId || state_ != State::kRunning) return;
  if (clock_.NowMs() - start_ms_ >= timeout_ms_) {
    End(State::kTimedOut);
    return;
  }
  // The bar stays at 25 while the wait goes on to the time-out.
  if (progress_ < kProgressMax) ++progress_;
  if (on_progress_) on_progress_(progress_);
}

void SpeedMeasureSession::OnMessage(const PostedMessage& message) {
  if (message.message != kMsgSpeedResult || state_ != State::kRunning) return;
  result_ms_ = static_cast<int>(message.wparam);
  End(State::kMeasured);
}

void SpeedMeasureSession::End(State state) {
  // Set before the handler runs, so a Cancel() from inside it does nothing.
  state_ = state;
  if (timer_.CurrentId() == kTimerId) timer_.Stop();
  // No later answer reaches this session.
  if (target_ != 0) {
    poster_.RemoveTarget(target_);
    target_ = 0;
  }
  if (on_end_) on_end_(state);
}
