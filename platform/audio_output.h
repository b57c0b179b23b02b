// The sound device, as the wave player uses it: open once for one sample
// format, play one buffer at a time, and hear back when a buffer has been
// played out. The buffer stays the caller's; the device reads it until the
// done notice, Halt or Close, and never after those return.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

// A wave file's sample format: the 18 bytes of its "fmt " chunk.
struct AudioFormat {
  uint16_t format_tag = 0;  // 1: PCM
  uint16_t channels = 0;
  uint32_t samples_per_second = 0;
  uint32_t bytes_per_second = 0;
  uint16_t block_align = 0;
  uint16_t bits_per_sample = 0;
  uint16_t extra_size = 0;

  // Equal as sample formats (the size of any extra format bytes aside).
  bool SameSamples(const AudioFormat& other) const {
    return format_tag == other.format_tag && channels == other.channels &&
           samples_per_second == other.samples_per_second &&
           bytes_per_second == other.bytes_per_second && block_align == other.block_align &&
           bits_per_sample == other.bits_per_sample;
  }
};

class AudioOutput {
 public:
  // Called once per buffer when it has been played out, on any thread.
  using DoneHandler = std::function<void()>;
  virtual ~AudioOutput() = default;

  // Opens the device for `format`; false when there is no device or it cannot
  // play that format.
  virtual bool Open(const AudioFormat& format, DoneHandler on_done) = 0;
  virtual bool IsOpen() const = 0;
  // Starts playing `length` bytes; false when the device is not open.
  virtual bool Start(const uint8_t* data, size_t length) = 0;
  // Stops the buffer playing, if any; it is not read after this returns.
  virtual void Halt() = 0;
  // Halts and releases the device; no done notice comes after this returns.
  virtual void Close() = 0;
};
