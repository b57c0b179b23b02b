// The one window timer of the board view and what its ticks drive: the game
// clocks with their byoyomi calls and the time-out, the record replay, the
// answer replay, the wait for the move voice, and the time limit of the
// question box. Only one timer runs at a time; a code that would start a
// second one is refused.
#include <algorithm>

#include "frontend/ui/messages.h"
#include "frontend/sound/wave_player.h"
#include "frontend/ui/notice_box.h"
#include "frontend/view/kvs2_view.h"
#include "frontend/view/view_mode.h"
#include "model/taikyoku.h"
#include "platform/clock.h"
#include "platform/window_timer.h"

namespace {

struct TimerStart {
  int code;
  int kind;
  uint32_t period_ms;
};
constexpr TimerStart kTimerStarts[] = {
    {kTimerKind3Start, kTimerIdKind3, 500},
    {kTimerAnswerReplayStart, kTimerIdAnswerReplay, 1000},
    {kTimerKind5Start, kTimerIdKind5, 500},
    {kTimerVoiceWaitStart, kTimerIdVoiceWait, 100},
};

struct TimerStop {
  int code;
  int kind;
};
constexpr TimerStop kTimerStops[] = {
    {kTimerReplayStop, kTimerIdReplay},   {kTimerKind3Stop, kTimerIdKind3},
    {kTimerAnswerReplayStop, kTimerIdAnswerReplay}, {kTimerKind5Stop, kTimerIdKind5},
    {kTimerVoiceWaitStop, kTimerIdVoiceWait},
};

constexpr uint32_t kClockPeriodMs = 100;
constexpr uint32_t kReplayPeriodMs = 50;
constexpr int kExtraMinuteSeconds = 60;

}  // namespace

int CKVS2View::ControlTimer(int code) {
  WindowTimer* timer = services_.timer;
  if (!timer || !services_.clock) return -1;
  const uint32_t now = services_.clock->NowMs();
  auto start = [&](int kind, uint32_t period) {
    timer->Start(kind, period);
    current_timer_ = kind;
    return 0;
  };
  switch (code) {
    case kTimerClockStart:
      if (current_timer_) return -1;
      clock_reference_ = now;
      return start(kTimerIdClock, kClockPeriodMs);
    case kTimerClockResume:
      if (current_timer_) return -1;
      clock_reference_ += now - last_pause_;
      return start(kTimerIdClock, kClockPeriodMs);
    case kTimerClockPause:
      if (current_timer_ != kTimerIdClock) return -1;
      timer->Stop();
      current_timer_ = 0;
      last_pause_ = now;
      return 0;
    case kTimerReplayForward:
    case kTimerReplayBackward:
      if (current_timer_) return -1;
      replay_direction_ = code == kTimerReplayForward ? 1 : -1;
      replay_countdown_ = 1;
      return start(kTimerIdReplay, kReplayPeriodMs);
    default:
      break;
  }
  for (const TimerStart& s : kTimerStarts) {
    if (s.code != code) continue;
    if (current_timer_) return -1;
    return start(s.kind, s.period_ms);
  }
  for (const TimerStop& s : kTimerStops) {
    if (s.code != code) continue;
    if (current_timer_ != s.kind) return -1;
    timer->Stop();
    current_timer_ = 0;
    return 0;
  }
  return -1;
}

void CKVS2View::OnTimer(int id) {
  if (question_limit_active_ && services_.clock &&
      services_.clock->NowMs() - question_start_ >= question_limit_) {
    question_limit_active_ = false;
    Post(kMsgCloseQuestion);
  }
  if (id != current_timer_) return;  // a tick of a timer that was stopped meanwhile
  switch (id) {
    case kTimerIdClock: ClockTick(); break;
    case kTimerIdReplay: ReplayTick(); break;
    case kTimerIdAnswerReplay: AnswerReplayTick(); break;
    case kTimerIdVoiceWait: VoiceWaitTick(); break;
    default: break;
  }
}

void CKVS2View::ShowClock(int side) {
  DrawClock(side);
  BlitClocks();
}

void CKVS2View::ClockTick() {
  const uint32_t now = services_.clock->NowMs();
  if (now - clock_reference_ < 1000) return;
  clock_reference_ += 1000;  // in step with the millisecond count however late the tick
  Taikyoku& game = Game();
  const int side = game.banmen.teban & 1;
  int* c = game.clock[side];
  const bool computer = game.player_type[side] == Taikyoku::kComputer;
  // The computer's byoyomi holds one second before its end: it never loses
  // on time. So does an extra minute without another one after it.
  if (computer && c[kClockState] == 3 && c[kClockThisMove] + 1 >= c[kClockByoyomi] && c[kClockExtraLeft] == 0)
    return;
  if (c[kClockState] == 4 && c[kClockThisMove] == 59 && c[kClockExtraLeft] == 0) return;

  c[kClockThisMove] += 1;
  c[kClockCounter] += c[kClockState] == 2 ? -1 : 1;
  CWavePlayer* wave = services_.wave;
  const bool calls = game.player_type[side] == Taikyoku::kHuman && wave && game.sound[Taikyoku::kSoundOn] &&
                     game.sound[Taikyoku::kSoundByoyomi];
  bool time_up = false;

  if (c[kClockState] == 2) {
    if (c[kClockCounter] > 0) {
      if (calls && c[kClockByoyomi] == 0 && c[kClockExtraLeft] == 0) wave->PlayRemaining(c[kClockCounter]);
    } else {
      if (calls) wave->PlayTimeUp(c[kClockByoyomi], c[kClockExtraLeft]);
      c[kClockCounter] = 0;
      if (c[kClockByoyomi] != 0 || c[kClockExtraLeft] != 0)
        c[kClockState] = 3;
      else
        time_up = true;
    }
  }
  if (!time_up && c[kClockState] == 3) {
    if (c[kClockCounter] >= c[kClockByoyomi]) {
      if (c[kClockExtraLeft] > 0) {
        c[kClockCounter] = kExtraMinuteSeconds;
        c[kClockState] = 4;
      } else {
        time_up = true;
      }
    } else if (calls) {
      wave->PlayCountdown(c[kClockCounter], c[kClockByoyomi], c[kClockExtraLeft]);
    }
  }
  if (!time_up && c[kClockState] == 4) {
    if (c[kClockCounter] >= kExtraMinuteSeconds) {
      if (c[kClockExtraLeft] > 0) {
        c[kClockCounter] = 0;
        c[kClockExtraLeft] -= 1;
        if (calls) wave->PlayExtraMinute(c[kClockExtraLeft], c[kClockExtraSet], side);
      } else {
        time_up = true;
      }
    } else if (calls) {
      wave->PlayCountdown(c[kClockCounter], kExtraMinuteSeconds, c[kClockExtraLeft]);
    }
  }
  ShowClock(side);
  if (time_up) OnTimeUp();
}

void CKVS2View::OnTimeUp() {
  ControlTimer(kTimerClockPause);
  Taikyoku& game = Game();
  const int side = game.banmen.teban & 1;
  if (TakeBusy()) {
    CancelDrag();
    if (services_.notices && services_.notices->IsOpen()) services_.notices->CloseOpen();
    ApplyMove(Sashite::Marker(kSashiteJikangire, side), 0, 0);
    ReleaseBusy();
    return;
  }
  // A move is being applied: the clock is left one second before its end
  // and runs on, so the next tick expires again unless that move ends the turn.
  int* c = game.clock[side];
  switch (c[kClockState]) {
    case 2: c[kClockCounter] = 1; break;
    case 3: c[kClockCounter] = c[kClockByoyomi] - 1; break;
    case 4: c[kClockCounter] = kExtraMinuteSeconds - 1; break;
    default: break;
  }
  ControlTimer(kTimerClockResume);
}

void CKVS2View::ReplayTick() {
  const int old = replay_countdown_;
  replay_countdown_ -= 1;
  if (old >= 2) return;
  Taikyoku& game = Game();
  CWavePlayer* wave = services_.wave;
  const bool reading = wave && game.sound[Taikyoku::kSoundOn] && game.sound[Taikyoku::kSoundReadReplay];
  // Waiting for the reading is a look at the next tick of this same timer.
  if (replay_direction_ > 0 && reading && wave->IsBusy()) {
    replay_countdown_ = 1;
    return;
  }
  if (!StepRecord(replay_direction_)) {
    ControlTimer(kTimerReplayStop);
    return;
  }
  if (replay_direction_ > 0 && reading) wave->ReadMove(game.current_node->text, game.banmen.Teaiwari);
  replay_countdown_ = std::max(1, game.replay_interval / static_cast<int>(kReplayPeriodMs));
}

void CKVS2View::AnswerReplayTick() {
  Taikyoku& game = Game();
  CWavePlayer* wave = services_.wave;
  const bool reading = wave && game.sound[Taikyoku::kSoundOn] && game.sound[Taikyoku::kSoundReadReplay];
  if (reading && wave->IsBusy()) return;
  if (!StepRecord(1)) {
    ControlTimer(kTimerAnswerReplayStop);
    return;
  }
  if (reading) wave->ReadMove(game.current_node->text, game.banmen.Teaiwari);
}
