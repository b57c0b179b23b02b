/*
 * Passes sound buffers on in first-in, first-out order under a mutex, handing ownership over with
 * each push and pop and storing the new length in an atomic count before the lock is released.
 */
#include "frontend/sound/wave_buffer_queue.h"

void BufferQueue::Push(std::vector<uint8_t> data) {
  auto node = std::make_unique<WaveBuffer>();
  node->data = std::move(data);
  PushNode(std::move(node));
}

void BufferQueue::PushNode(std::unique_ptr<WaveBuffer> node) {
  std::lock_guard lock(mutex_);
  nodes_.push_back(std::move(node));
  count_.store(static_cast<int>(nodes_.size()), std::memory_order_release);
}

std::unique_ptr<WaveBuffer> BufferQueue::Pop() {
  std::lock_guard lock(mutex_);
  if (nodes_.empty()) return nullptr;
  std::unique_ptr<WaveBuffer> node = std::move(nodes_.front());
  nodes_.pop_front();
  count_.store(static_cast<int>(nodes_.size()), std::memory_order_release);
  return node;
}

int BufferQueue::Clear() {
  std::deque<std::unique_ptr<WaveBuffer>> dropped;
  {
    std::lock_guard lock(mutex_);
    // Swapping keeps the lock short: the dropped buffers are freed when the function returns,
    // after the mutex is released.
    dropped.swap(nodes_);
    count_.store(0, std::memory_order_release);
  }
  return static_cast<int>(dropped.size());
}
