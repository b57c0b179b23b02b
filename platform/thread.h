// Threads with a chosen stack size. The computer thread runs the engine's deep
// recursion and needs 8 MB, more than a default thread may get, so threads are
// started through pthread attributes rather than std::thread.
#pragma once

#include <pthread.h>

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>

// Stack of the computer thread.
inline constexpr size_t kComputerThreadStackBytes = 8u << 20;

class Thread {
 public:
  Thread() = default;
  Thread(const Thread&) = delete;
  Thread& operator=(const Thread&) = delete;
  // Waits for a thread still running: a thread is never left detached.
  ~Thread();

  // Starts `body` on a new thread with a stack of at least `stack_bytes`.
  // False when a thread is already held or the system refuses to create one.
  bool Start(std::function<void()> body, size_t stack_bytes);

  // True from Start until `body` has returned (the thread's "still active").
  bool IsRunning() const;

  // Waits until the thread has ended; nothing when no thread was started.
  void Join();

 private:
  struct Shared {
    std::function<void()> body;
    std::atomic<bool> running{true};
  };
  static void* Run(void* shared);

  std::shared_ptr<Shared> shared_;
  pthread_t handle_{};
  bool joinable_ = false;
};

// The stack size the calling thread was given, in bytes (0 when unknown).
size_t current_thread_stack_bytes();
