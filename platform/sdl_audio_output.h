// The sound device over SDL2's audio subsystem. SDL pulls samples from a
// callback on its own audio thread; the callback copies from the buffer being
// played and, once it has handed over the last byte, sends the done notice
// and plays silence until the buffer is halted. The device is opened once and
// kept, paused whenever nothing plays. Tests run it with SDL_AUDIODRIVER=dummy
// or disk (which writes exactly the samples played to a file).
#pragma once

#include <SDL2/SDL.h>

#include "platform/audio_output.h"

class SdlAudioOutput final : public AudioOutput {
 public:
  SdlAudioOutput() = default;
  SdlAudioOutput(const SdlAudioOutput&) = delete;
  SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;
  ~SdlAudioOutput() override;

  bool Open(const AudioFormat& format, DoneHandler on_done) override;
  bool IsOpen() const override { return device_ != 0; }
  bool Start(const uint8_t* data, size_t length) override;
  void Halt() override;
  void Close() override;

 private:
  static void Pull(void* self, Uint8* stream, int length);
  void Fill(Uint8* stream, size_t length);

  bool audio_started_ = false;
  SDL_AudioDeviceID device_ = 0;
  Uint8 silence_ = 0;
  DoneHandler on_done_;
  // Shared with the audio thread; changed only under SDL's device lock.
  const uint8_t* data_ = nullptr;
  size_t length_ = 0;
  size_t position_ = 0;
  bool done_sent_ = false;
};
