// One speed measurement of the computer, without the window: it registers a
// receiver for the answer, starts the measurement, advances the progress once
// a second, and ends with the measured milliseconds, or with nothing when
// the user cancels or no answer came within the time-out (the computer thread
// may be stuck). An answer that arrives after the end reaches no one.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/clock.h"
#include "platform/message_post.h"
#include "platform/window_timer.h"

class SpeedMeasureSession {
 public:
  enum class State { kIdle, kRunning, kMeasured, kCancelled, kTimedOut };

  static constexpr int kTimerId = 1234;
  static constexpr uint32_t kTickMs = 1000;
  static constexpr int kProgressMax = 25;
  static constexpr uint32_t kDefaultTimeoutMs = 60000;

  // Starts the computer's speed test, answering to the target.
  using Starter = std::function<void(MessageTarget)>;
  // Called when the session ends (measured, cancelled or timed out).
  using EndHandler = std::function<void(State)>;

  SpeedMeasureSession(MessagePoster& poster, WindowTimer& timer, Clock& clock, Starter starter,
                      uint32_t timeout_ms = kDefaultTimeoutMs);
  ~SpeedMeasureSession();
  SpeedMeasureSession(const SpeedMeasureSession&) = delete;
  SpeedMeasureSession& operator=(const SpeedMeasureSession&) = delete;

  void SetProgressHandler(std::function<void(int)> handler) { on_progress_ = std::move(handler); }
  void SetEndHandler(EndHandler handler) { on_end_ = std::move(handler); }

  void Begin();
  void Cancel();

  State CurrentState() const { return state_; }
  int Progress() const { return progress_; }
  // The measured milliseconds (kMeasured only).
  int ResultMs() const { return result_ms_; }

 private:
  void OnTick(int id);
  void OnMessage(const PostedMessage& message);
  void End(State state);

  MessagePoster& poster_;
  WindowTimer& timer_;
  Clock& clock_;
  Starter starter_;
  uint32_t timeout_ms_;
  std::function<void(int)> on_progress_;
  EndHandler on_end_;
  MessageTarget target_ = 0;
  uint32_t start_ms_ = 0;
  State state_ = State::kIdle;
  int progress_ = 0;
  int result_ms_ = 0;
};
