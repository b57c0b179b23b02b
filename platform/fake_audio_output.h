// An AudioOutput for tests. It keeps what it was asked to play and plays it
// out only when the test says so (FinishBuffer), so tests choose when a sound
// ends. It can refuse to open or to start. Like a real device it goes on
// reading the buffer it was given until it is halted or closed, so a player
// that frees a buffer too early is caught by the address sanitizer.
#pragma once

#include <mutex>
#include <vector>

#include "platform/audio_output.h"

class FakeAudioOutput final : public AudioOutput {
 public:
  bool fail_open = false;
  bool fail_start = false;

  bool Open(const AudioFormat& format, DoneHandler on_done) override;
  bool IsOpen() const override;
  bool Start(const uint8_t* data, size_t length) override;
  void Halt() override;
  void Close() override;

  // Reads the rest of the current buffer and sends its done notice; false
  // when nothing was playing.
  bool FinishBuffer();
  bool IsPlaying() const;
  // Every buffer started so far, as it was read.
  std::vector<std::vector<uint8_t>> Played() const;
  AudioFormat OpenedFormat() const;
  int OpenCount() const;

 private:
  mutable std::mutex mutex_;
  bool open_ = false;
  int open_count_ = 0;
  AudioFormat format_;
  DoneHandler on_done_;
  const uint8_t* data_ = nullptr;
  size_t length_ = 0;
  std::vector<std::vector<uint8_t>> played_;
};
