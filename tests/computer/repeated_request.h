// For the tests that ask the computer thread about one position again and
// again, as a game does move after move: the real engine with the install
// folder's strategy data and book behind CompCall, a real clock, and a
// deadline on every answer so that a think that never answers fails the test
// instead of hanging it.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "computer/comp_call.h"
#include "computer/comp_messages.h"
#include "model/banmen.h"
#include "model/kifu.h"
#include "platform/fake_message_boxes.h"
#include "platform/fake_message_post.h"
#include "model/banmen_sfen.h"

// Second player to move in check; the in-game mate search, then the think's
// test of every evasion for a mate against it, run out of time in the middle
// of the futile-interposition replays. The usual answer is 2b1b.
inline constexpr const char* kMateSearchLimitSfen =
    "+R5Sn1/3gg2k1/p2p1sppl/2P1pp2p/Pp7/9/2p1PPPPP/3G3KL/L1+b2GSN1 w BSLPr2np 70";

class RepeatedRequest {
 public:
  RepeatedRequest() {
    target_ = poster_.AddTarget([](const PostedMessage&) {});
    started_ = call_.Start();
    if (started_) call_.GameInit(std::string(KORVANE2_HOME_DIR) + "/", "k9n1", 0, 0, 0);
  }
  bool started() const { return started_; }

  // Asks for a move at byou centiseconds a move and the level; false when no
  // answer came within deadline_ms. The answer must be a legal move.
  bool Ask(const Banmen& position, int byou, int level, int deadline_ms, Sashite* answer) {
    const Kifu record;
    call_.Chuban(target_, position, record, 0, byou, 0, 70, level);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(deadline_ms);
    while (poster_.Pending().empty()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    poster_.DeliverAll();
    CompAnswer a;
    EXPECT_TRUE(call_.TakeAnswer(&a));
    *answer = a.move;
    return true;
  }

  // A think that did not answer is stopped before the thread ends.
  ~RepeatedRequest() {
    if (started_) call_.Stop();
  }

 private:
  FakeMessagePoster poster_;
  FakeMessageBoxes boxes_;
  MessageTarget target_ = 0;
  bool started_ = false;
  CompCall call_{computer_engine(), poster_};
};

// True when the answer is a legal move of the position.
inline bool legal_answer(const Banmen& position, Sashite move) {
  Banmen after = position;
  return move.kind == kSashiteMove && after.CompleteMove(move) && after.DoMove(move, 1) &&
         !after.IsOute(position.teban);
}

// Asks the position `times` times at 1 s a move; every answer legal and in time.
inline void ask_again_and_again(int times, int level) {
  Banmen position;
  ASSERT_TRUE(ReadSfen(kMateSearchLimitSfen, position));
  RepeatedRequest asker;
  ASSERT_TRUE(asker.started());
  for (int i = 0; i < times; ++i) {
    Sashite move;
    // The allotment is 1 s; a think that answers 20 s later is stuck, and so
    // is the thread: the test ends the process instead of waiting for it.
    if (!asker.Ask(position, 100, level, 20000, &move)) {
      std::fprintf(stderr, "request %d never answered\n", i + 1);
      std::_Exit(1);
    }
    ASSERT_TRUE(legal_answer(position, move)) << "request " << i + 1;
  }
}
