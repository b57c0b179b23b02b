#include "platform/command_slot.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "platform/thread.h"

namespace {

// A worker shaped like the computer thread: signals 0 once started, then runs
// one command at a time; 10 ends it. Synchronous commands answer code - 9.
struct Worker {
  CommandSlot slot;
  Thread thread;
  std::vector<int> ran;  // written by the worker, read after Join
  size_t stack_bytes = 0;
  std::atomic<int> asynchronous_done{0};

  void Body() {
    stack_bytes = current_thread_stack_bytes();
    slot.SignalDone(0);
    for (;;) {
      int command = slot.WaitCommand();
      ran.push_back(command);
      if (command == 15) {  // answered otherwise, not through the slot
        asynchronous_done.fetch_add(1);
        continue;
      }
      slot.SignalDone(command - 9);
      if (command == 10) return;
    }
  }
};

TEST(CommandSlot, RunsSynchronousCommandsInOrderOnAnEightMegabyteThread) {
  Worker worker;
  ASSERT_TRUE(worker.thread.Start([&] { worker.Body(); }, kComputerThreadStackBytes));
  EXPECT_FALSE(worker.thread.Start([] {}, kComputerThreadStackBytes));  // one thread per object
  EXPECT_EQ(worker.slot.WaitDone(), 0);
  EXPECT_TRUE(worker.thread.IsRunning());

  EXPECT_EQ(worker.slot.Run(11), 2);
  worker.slot.Send(15);  // returns at once
  while (worker.asynchronous_done.load() == 0) std::this_thread::yield();
  EXPECT_EQ(worker.slot.Run(14), 5);
  EXPECT_EQ(worker.slot.Run(12), 3);
  EXPECT_EQ(worker.slot.Run(10), 1);
  worker.thread.Join();

  EXPECT_FALSE(worker.thread.IsRunning());
  EXPECT_EQ(worker.ran, (std::vector<int>{11, 15, 14, 12, 10}));
  EXPECT_EQ(worker.asynchronous_done.load(), 1);
  EXPECT_GE(worker.stack_bytes, kComputerThreadStackBytes);
}

TEST(CommandSlot, ALaterCommandReplacesOneNotYetTaken) {
  CommandSlot slot;
  slot.Send(15);
  slot.Send(14);
  EXPECT_EQ(slot.TakeCommand(), 14);
  EXPECT_EQ(slot.TakeCommand(), std::nullopt);
}

TEST(CommandSlot, ManyRoundTripsBetweenTwoThreads) {
  CommandSlot slot;
  Thread thread;
  constexpr int kRounds = 2000;
  ASSERT_TRUE(thread.Start(
      [&] {
        for (int i = 0; i < kRounds; ++i) slot.SignalDone(slot.WaitCommand() * 2);
      },
      256 * 1024));
  long long sum = 0;
  for (int i = 0; i < kRounds; ++i) sum += slot.Run(i);
  thread.Join();
  EXPECT_EQ(sum, static_cast<long long>(kRounds) * (kRounds - 1));
}

}  // namespace
