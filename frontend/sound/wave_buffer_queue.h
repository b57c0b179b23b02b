// A queue of joined sound buffers, oldest first, with its own lock. The wave
// player keeps two: the buffers waiting to be played and the ones handed to
// the device. The count can be read without the lock, by the worker that
// waits for the voice to end.
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

struct WaveBuffer {
  std::vector<uint8_t> data;
  size_t length() const { return data.size(); }
};

class BufferQueue {
 public:
  // Adds a new buffer holding `data` at the newest end.
  void Push(std::vector<uint8_t> data);
  // Adds an existing buffer at the newest end.
  void PushNode(std::unique_ptr<WaveBuffer> node);
  // Removes and returns the oldest buffer; null when empty.
  std::unique_ptr<WaveBuffer> Pop();
  // Frees every buffer; returns how many there were.
  int Clear();
  int Count() const { return count_.load(std::memory_order_acquire); }

 private:
  std::mutex mutex_;
  std::deque<std::unique_ptr<WaveBuffer>> nodes_;
  std::atomic<int> count_{0};
};
