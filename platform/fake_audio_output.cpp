/*
 * Stands in for a sound device without playing anything. Start keeps the caller's pointer, and
 * FinishBuffer or Close copies the bytes into the played list. Nothing finishes by itself: the
 * test calls FinishBuffer to end a buffer and raise the done notice.
 */
#include "platform/fake_audio_output.h"

bool FakeAudioOutput::Open(const AudioFormat& format, DoneHandler on_done) {
  std::lock_guard lock(mutex_);
  if (fail_open) return false;
  open_ = true;
  ++open_count_;
  format_ = format;
  on_done_ = std::move(on_done);
  return true;
}

bool FakeAudioOutput::IsOpen() const {
  std::lock_guard lock(mutex_);
  return open_;
}

bool FakeAudioOutput::Start(const uint8_t* data, size_t length) {
  std::lock_guard lock(mutex_);
  if (!open_ || fail_start) return false;
  // Only the pointer is kept, so the bytes must stay valid until the buffer is finished, halted or
  // closed.
  data_ = data;
  length_ = length;
  return true;
}

void FakeAudioOutput::Halt() {
  std::lock_guard lock(mutex_);
  // A halted buffer is dropped without being added to the played list, unlike one cut off by
  // Close.
  data_ = nullptr;
  length_ = 0;
}

void FakeAudioOutput::Close() {
  std::lock_guard lock(mutex_);
  // A device drains what it holds until it is stopped.
  if (data_) played_.emplace_back(data_, data_ + length_);
  data_ = nullptr;
  length_ = 0;
  open_ = false;
  on_done_ = nullptr;
}

bool FakeAudioOutput::FinishBuffer() {
  DoneHandler on_done;
  {
    std::lock_guard lock(mutex_);
    if (!data_) return false;
    played_.emplace_back(data_, data_ + length_);
    data_ = nullptr;
    length_ = 0;
    on_done = on_done_;
  }
  // Called after the lock is released and the buffer cleared, so the handler can call Start for
  // the next buffer without deadlocking on the mutex.
  if (on_done) on_done();
  return true;
}

bool FakeAudioOutput::IsPlaying() const {
  std::lock_guard lock(mutex_);
  return data_ != nullptr;
}

std::vector<std::vector<uint8_t>> FakeAudioOutput::Played() const {
  std::lock_guard lock(mutex_);
  return played_;
}

AudioFormat FakeAudioOutput::OpenedFormat() const {
  std::lock_guard lock(mutex_);
  return format_;
}

int FakeAudioOutput::OpenCount() const {
  std::lock_guard lock(mutex_);
  return open_count_;
}
