#include "platform/sdl_audio_output.h"

#include <algorithm>
#include <cstring>

namespace {

// SDL's sample format for a PCM wave format; 0 when SDL has none.
SDL_AudioFormat sdl_format_of(const AudioFormat& format) {
  if (format.format_tag != 1) return 0;
  if (format.bits_per_sample == 8) return AUDIO_U8;
  if (format.bits_per_sample == 16) return AUDIO_S16LSB;
  return 0;
}

}  // namespace

SdlAudioOutput::~SdlAudioOutput() {
  Close();
  if (audio_started_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioOutput::Open(const AudioFormat& format, DoneHandler on_done) {
  Close();
  SDL_AudioFormat sample_format = sdl_format_of(format);
  if (sample_format == 0 || format.channels == 0 || format.channels > 8 ||
      format.samples_per_second == 0) {
    return false;
  }
  if (!audio_started_) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    audio_started_ = true;
  }
  SDL_AudioSpec wanted{};
  wanted.freq = static_cast<int>(format.samples_per_second);
  wanted.format = sample_format;
  wanted.channels = static_cast<Uint8>(format.channels);
  wanted.samples = 1024;
  wanted.callback = &SdlAudioOutput::Pull;
  wanted.userdata = this;
  SDL_AudioSpec obtained{};
  on_done_ = std::move(on_done);
  // No changes allowed: SDL converts to what the hardware takes. The device
  // starts paused, so the callback does not run before Start.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
  if (device_ == 0) {
    on_done_ = nullptr;
    return false;
  }
  silence_ = obtained.silence;
  return true;
}

bool SdlAudioOutput::Start(const uint8_t* data, size_t length) {
  if (device_ == 0) return false;
  SDL_LockAudioDevice(device_);
  data_ = data;
  length_ = length;
  position_ = 0;
  done_sent_ = false;
  SDL_UnlockAudioDevice(device_);
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void SdlAudioOutput::Halt() {
  if (device_ == 0) return;
  SDL_PauseAudioDevice(device_, 1);
  SDL_LockAudioDevice(device_);
  data_ = nullptr;
  length_ = 0;
  position_ = 0;
  SDL_UnlockAudioDevice(device_);
}

void SdlAudioOutput::Close() {
  if (device_ == 0) return;
  // Closing waits for the audio thread to end: no callback runs after it.
  SDL_CloseAudioDevice(device_);
  device_ = 0;
  data_ = nullptr;
  length_ = 0;
  position_ = 0;
  on_done_ = nullptr;
}

void SdlAudioOutput::Pull(void* self, Uint8* stream, int length) {
  static_cast<SdlAudioOutput*>(self)->Fill(stream, static_cast<size_t>(length));
}

// Runs on the audio thread with the device lock held.
void SdlAudioOutput::Fill(Uint8* stream, size_t length) {
  size_t copied = 0;
  if (data_) {
    copied = std::min(length, length_ - position_);
    std::memcpy(stream, data_ + position_, copied);
    position_ += copied;
  }
  std::memset(stream + copied, silence_, length - copied);
  if (data_ && position_ == length_ && !done_sent_) {
    done_sent_ = true;
    if (on_done_) on_done_();
  }
}
