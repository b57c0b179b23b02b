/*
 * Runs a function on a pthread whose stack size the caller picks, and waits for it to end. Start
 * puts the body and a running flag in a block that the Thread and the new thread both own; Run
 * clears the flag once the body returns, IsRunning reads it, and Join waits on the handle.
 */
#include "platform/thread.h"

#include <limits.h>
#include <unistd.h>

#include <algorithm>

namespace {

// pthread wants a stack of at least PTHREAD_STACK_MIN, in whole pages.
size_t usable_stack_size(size_t requested) {
  const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  size_t size = std::max<size_t>(requested, PTHREAD_STACK_MIN);
  // Rounds up to whole pages: with 4096-byte pages, 10000 becomes 3 * 4096 = 12288.
  return (size + page - 1) / page * page;
}

}  // namespace

Thread::~Thread() { Join(); }

bool Thread::Start(std::function<void()> body, size_t stack_bytes) {
  // A thread whose body has returned is still held until Join, so Join must come before another
  // Start.
  if (joinable_) return false;
  auto shared = std::make_shared<Shared>();
  shared->body = std::move(body);

  pthread_attr_t attr;
  if (pthread_attr_init(&attr) != 0) return false;
  bool ok = pthread_attr_setstacksize(&attr, usable_stack_size(stack_bytes)) == 0;
  // The new thread holds its own reference until it has finished with it.
  auto* handover = new std::shared_ptr<Shared>(shared);
  ok = ok && pthread_create(&handle_, &attr, &Thread::Run, handover) == 0;
  pthread_attr_destroy(&attr);
  if (!ok) {
    delete handover;
    return false;
  }
  shared_ = std::move(shared);
  joinable_ = true;
  return true;
}

void* Thread::Run(void* handover) {
  std::shared_ptr<Shared> shared = std::move(*static_cast<std::shared_ptr<Shared>*>(handover));
  delete static_cast<std::shared_ptr<Shared>*>(handover);
  shared->body();
  // Pairs with the acquire in IsRunning: a caller that reads false also sees what the body wrote.
  shared->running.store(false, std::memory_order_release);
  return nullptr;
}

bool Thread::IsRunning() const {
  return shared_ && shared_->running.load(std::memory_order_acquire);
}

void Thread::Join() {
  if (!joinable_) return;
  pthread_join(handle_, nullptr);
  joinable_ = false;
}

size_t current_thread_stack_bytes() {
  pthread_attr_t attr;
  if (pthread_getattr_np(pthread_self(), &attr) != 0) return 0;
  size_t size = 0;
  pthread_attr_getstacksize(&attr, &size);
  pthread_attr_destroy(&attr);
  return size;
}
