// The move requests of the user-interface thread: think, hint and ponder,
// the take-over of a ponder when the user plays the predicted reply, and the
// stops. engine_state tells which request runs and how far it got; each
// check that decides whether an answer is still wanted runs under its lock.
#include <cstring>

#include "computer/comp_call.h"
#include "computer/engine_state.h"
#include "engine/engine_log.h"

namespace {

bool same_board(const Banmen& a, const Banmen& b) { return std::memcmp(a.ban, b.ban, sizeof a.ban) == 0; }

bool is_ponder(int state) { return engine_state_kind(state) == kEngineKindPonder; }

}  // namespace

// Whether the game position is the pondering position. A ponder that has not
// yet played its predicted reply is waited for, so the comparison never reads
// a position the thread is still writing.
bool CompCall::PonderHit(const Banmen& position) {
  for (;;) {
    {
      std::lock_guard<std::mutex> hold(engine_state_lock);
      const int state = engine_state.load();
      if (!is_ponder(state) && state != kEnginePonderDone) return false;
      if (ponder_accepted_) return same_board(position, ponder_position_);
    }
    SleepStep();
  }
}

// The user played the predicted reply: a finished ponder's move is posted at
// once, a running ponder gets the real think's time and becomes the think.
// False when the ponder is gone and a fresh think must start.
bool CompCall::TakeOverPonder(MessageTarget window, int mochi, int byou, int extra, int tesuu) {
  for (;;) {
    const int state = engine_state.load();
    if (state == kEnginePonderProper || state == kEnginePonderDone) {
      std::unique_lock<std::mutex> hold(engine_state_lock);
      const int now = engine_state.load();
      if (now == kEnginePonderProper) {
        engine_.SakiyomiContinue(mochi, byou, extra, tesuu);
        engine_state.store(kEngineThinkProper);
        return true;
      }
      if (now == kEnginePonderDone) {
        PostAnswerLocked(window, answer_);
        engine_state.store(kEngineIdle);
        return true;
      }
      engine_log("CompCall::What-1?\n");
      hold.unlock();
      StopSakiyomi();
      return false;
    }
    if (!is_ponder(state)) {
      engine_log("CompCall::What-2?\n");
      return false;
    }
    SleepStep();  // set-up or in-game mate search: wait for the think proper
  }
}

bool CompCall::Chuban(MessageTarget window, const Banmen& position, const Kifu& record, int mochi, int byou,
                      int extra, int tesuu, int level) {
  engine_log("CompCall::Chuban() mode:%d\n", engine_state.load());
  if (engine_state.load() != kEngineIdle) {
    if (!PonderHit(position)) StopSakiyomi();
    else if (TakeOverPonder(window, mochi, byou, extra, tesuu)) return true;
  }
  return PlaceThink(window, position, record, mochi, byou, extra, tesuu, level);
}

bool CompCall::Hint(MessageTarget window, const Banmen& position, const Kifu& record, int think_cs, int tesuu) {
  StopSakiyomi();
  return PlaceThink(window, position, record, 0, think_cs, 0, tesuu, 5);
}

// A think for the computer's move or a hint, while the thread is idle.
bool CompCall::PlaceThink(MessageTarget window, const Banmen& position, const Kifu& record, int mochi,
                          int byou, int extra, int tesuu, int level) {
  WithdrawAnswer();
  engine_state.store(kEngineThinkSetUp);
  PlaceOrder(window, position, &record, [&](Order& order) {
    CompRequest& request = order.request;
    request.mochi = mochi;
    request.byou = byou;
    request.extra = extra;
    request.tesuu = tesuu;
    request.level = level;
  });
  Send(CompCommand::kChuban);
  return true;
}

bool CompCall::Sakiyomi(MessageTarget window, const Banmen& position, const Kifu& record) {
  if (engine_state.load() != kEngineIdle) return false;
  if (record.Count() < 2 || record.Tail()->yosoku == 0) return false;
  {
    std::lock_guard<std::mutex> hold(engine_state_lock);
    ponder_accepted_ = false;
  }
  engine_state.store(kEnginePonderSetUp);
  PlaceOrder(window, position, &record);
  Send(CompCommand::kSakiyomi);
  return true;
}

bool CompCall::Stop() {
  if (is_ponder(engine_state.load())) return StopSakiyomi();
  // The engine sets the mate search's limit only after it has left set-up,
  // and the think's limit only after the mate search: a stop sent earlier
  // would be overwritten.
  while (engine_state_phase(engine_state.load()) == kEnginePhaseSetUp) SleepStep();
  if (engine_state_phase(engine_state.load()) == kEnginePhaseMate) {
    engine_.Stop();
    while (engine_state_phase(engine_state.load()) == kEnginePhaseMate) SleepStep();
  }
  bool stopped = false;
  {
    std::lock_guard<std::mutex> hold(engine_state_lock);
    if (engine_state_kind(engine_state.load()) == kEngineKindThink) {
      engine_.Stop();
      engine_state.store(kEngineIdle);
      stopped = true;
    }
    answer_ready_ = false;
  }
  if (!stopped) return false;
  RunSync(CompCommand::kStop);
  return true;
}

bool CompCall::StopSakiyomi() {
  bool stopped = false;
  {
    std::lock_guard<std::mutex> hold(engine_state_lock);
    if (is_ponder(engine_state.load())) {
      engine_.Stop();
      engine_state.store(kEngineIdle);
      stopped = true;
    }
  }
  if (!stopped) return false;
  RunSync(CompCommand::kStop);
  return true;
}
