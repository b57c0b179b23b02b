// The move decision on a position whose mate searches run out of time in the
// middle of a futile-interposition replay. The engine's clocks step by seeded
// random amounts at every reading, so that each request meets its limits at
// another point of the searches, the same on every run; every request must
// answer (a walk over the evasions once went round for ever after a limit).
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>

#include "computer/computer_load.h"
#include "computer/convert.h"
#include "computer/engine_state.h"
#include "computer/move_decision.h"
#include "engine/do_te.h"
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
#include "tests/computer/repeated_request.h"
#include "tsume/ntsume/ntsume_clock.h"

namespace {

std::uint32_t step_state = 1;
std::uint32_t scripted_now = 0;

// 0, 1 or 2 ms more at every reading, from a seeded generator.
std::uint32_t stepping_clock() {
  step_state = step_state * 1103515245u + 12345u;
  scripted_now += (step_state >> 16) % 3;
  return scripted_now;
}

// Ends the process when a request has not returned within its time: a stuck
// search never returns to let the test fail.
class Watchdog {
 public:
  explicit Watchdog(int seconds) : thread_([this, seconds] { Watch(seconds); }) {}
  ~Watchdog() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      done_ = true;
    }
    changed_.notify_all();
    thread_.join();
  }
  void Arm(int request) {
    std::lock_guard<std::mutex> lock(mutex_);
    request_ = request;
    armed_at_ = std::chrono::steady_clock::now();
  }

 private:
  void Watch(int seconds) {
    std::unique_lock<std::mutex> lock(mutex_);
    while (!done_) {
      changed_.wait_for(lock, std::chrono::milliseconds(100));
      if (!done_ && request_ > 0 && std::chrono::steady_clock::now() - armed_at_ > std::chrono::seconds(seconds)) {
        std::fprintf(stderr, "request %d never answered\n", request_);
        std::_Exit(1);
      }
    }
  }
  std::mutex mutex_;
  std::condition_variable changed_;
  bool done_ = false;
  int request_ = 0;
  std::chrono::steady_clock::time_point armed_at_;
  std::thread thread_;
};

}  // namespace

TEST(MateSearchLimits, EveryRequestAnswersWhereverTheLimitFalls) {
  computer_open(nullptr, nullptr, -1);
  const std::string data = std::string(KORVANE2_HOME_DIR) + "/data/";
  ASSERT_FALSE(computer_load((data + "k9_0.sdb").c_str(), (data + "k9n1000.jdb").c_str(), -1, 0, 0));
  Banmen position;
  ASSERT_TRUE(ReadSfen(kMateSearchLimitSfen, position));
  const ntsume_clock_fn mate_clock = set_ntsume_clock(stepping_clock);
  const think_clock_fn think_clock = set_think_clock(stepping_clock);
  {
    Watchdog watchdog(30);
    for (int seed = 1; seed <= 60; ++seed) {
      step_state = static_cast<std::uint32_t>(seed);
      watchdog.Arm(seed);
      engine_state = kEngineThinkSetUp;
      computer_request r{};
      r.start = think_clock_ms();
      r.byou = 100;
      r.tesuu = 70;
      r.teban = position.teban;
      r.level = 6;
      std::memcpy(r.board, position.ban, sizeof r.board);
      ASSERT_EQ(computer_chuban(&r), ChubanResult::kMove) << "seed " << seed;
      EXPECT_TRUE(legal_answer(position, r.result)) << "seed " << seed;
    }
  }
  set_ntsume_clock(mate_clock);
  set_think_clock(think_clock);
  computer_unload();
  computer_close();
}
