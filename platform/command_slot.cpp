/*
 * Commands and completions each have an optional slot under one mutex, and taking a value empties
 * its slot. Both sides wait on the same condition, so senders notify all and each waiter tests its
 * own slot.
 */
#include "platform/command_slot.h"

void CommandSlot::Send(int command) {
  {
    std::lock_guard lock(mutex_);
    command_ = command;
  }
  changed_.notify_all();
}

int CommandSlot::WaitDone() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return completion_.has_value(); });
  int completion = *completion_;
  completion_.reset();
  return completion;
}

// A completion left untaken from an earlier Send would be returned here at once.
int CommandSlot::Run(int command) {
  Send(command);
  return WaitDone();
}

int CommandSlot::WaitCommand() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return command_.has_value(); });
  int command = *command_;
  command_.reset();
  return command;
}

std::optional<int> CommandSlot::TakeCommand() {
  std::lock_guard lock(mutex_);
  std::optional<int> command = command_;
  command_.reset();
  return command;
}

void CommandSlot::SignalDone(int completion) {
  {
    std::lock_guard lock(mutex_);
    completion_ = completion;
  }
  changed_.notify_all();
}
