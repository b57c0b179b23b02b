// The hand-over between the user-interface thread and a worker thread: one
// command code in, one completion code out, behind a mutex and a condition.
// It stands in for a pair of manual-reset events (request and done) with the
// command code field between them: a second command sent before the worker
// took the first replaces it, as rewriting the code under a set event would.
#pragma once

#include <condition_variable>
#include <mutex>
#include <optional>

class CommandSlot {
 public:
  // User-interface side: hand the worker a command.
  void Send(int command);
  // User-interface side: wait for the worker's completion code and take it.
  int WaitDone();
  // A synchronous command: Send, then WaitDone.
  int Run(int command);

  // Worker side: wait for a command and take it.
  int WaitCommand();
  // Worker side: take a command when one is waiting, without waiting.
  std::optional<int> TakeCommand();
  // Worker side: report that a command is done.
  void SignalDone(int completion);

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::optional<int> command_;
  std::optional<int> completion_;
};
