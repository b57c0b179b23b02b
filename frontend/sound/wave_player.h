// CWavePlayer: the program's voice. Piece sounds, clock calls, move readings
// and greetings are made by joining numbered wave files of one common format
// into one buffer per request. Buffers wait in a queue and play one at a time;
// the player moves on to the next through messages it posts to itself (a
// buffer played out, play the next), so everything but the device's own
// thread runs on the user-interface thread. The voice-wait worker may ask
// IsBusy from its own thread.
#pragma once

#include <array>
#include <atomic>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/sound/wave_buffer_queue.h"
#include "frontend/sound/wave_numbers.h"
#include "platform/audio_output.h"
#include "platform/message_post.h"

// Status after loading and the device test.
enum WaveStatus : int {
  kWaveFilesFailed = 0,  // a wave file is missing or damaged
  kWaveNoDevice = 1,     // no sound device can play the files' format
  kWaveReady = 2,
};

// The player's messages to itself, posted to its own target: the front end's
// private message 0x488 starts the next waiting buffer, and a number of the
// player's own says the device has played a buffer out.
inline constexpr unsigned kWavePlayNextMessage = 0x488;
inline constexpr unsigned kWaveBufferDoneMessage = 0x490;

class CWavePlayer {
 public:
  // Loads the files "<install folder>wave/00000.wav" .. "00196.wav".
  CWavePlayer(const std::string& install_folder, MessagePoster& poster,
              std::unique_ptr<AudioOutput> output);
  // Stops the device, then frees every buffer; no message reaches it after.
  ~CWavePlayer();
  CWavePlayer(const CWavePlayer&) = delete;
  CWavePlayer& operator=(const CWavePlayer&) = delete;

  int Status() const { return status_; }
  // Opens the device for the files' format and closes it again; status
  // kWaveNoDevice when that fails. Nothing when the files did not load.
  void TestDevice();

  // The requests. Those that need the player idle (nothing playing or
  // waiting) do nothing otherwise and return the busy value (nonzero).
  int PlayPieceSound(int flag);
  void PlayTimeUp(int byoyomi_seconds, int extra_minutes);
  int PlayCountdown(int elapsed, int limit, int extra_minutes);
  void PlayExtraMinute(int left, int set, int side);
  void PlayPhrase(int k);
  int PlayRemaining(int seconds);
  void ReadMove(std::string_view notation, int teaiwari);
  // Drops every waiting buffer; the one playing finishes.
  void Stop();
  void PlayOne(int wave);
  // One buffer joining the waves in order; nothing when a number is not a wave.
  void Play(std::span<const int> waves);

  bool IsPlaying() const { return playing_.load(std::memory_order_acquire); }
  int WaitingCount() const { return waiting_.Count(); }
  bool IsBusy() const { return IsPlaying() || WaitingCount() > 0; }
  const AudioFormat& Format() const { return format_; }
  // Data bytes of each wave file (all 0 when loading failed).
  uint32_t WaveSize(int wave) const { return sizes_[wave]; }

  // Message handlers.
  void OnWomDone();
  void OnPlayNext();

 private:
  void LoadFiles();
  bool LoadFile(int wave);
  std::vector<uint8_t> Join(std::span<const int> waves) const;
  void Queue(std::span<const int> waves);
  void OnMessage(const PostedMessage& message);

  std::string wave_folder_;
  MessagePoster& poster_;
  std::unique_ptr<AudioOutput> output_;
  MessageTarget target_ = 0;
  BufferQueue waiting_;
  BufferQueue handed_;  // given to the device, oldest first
  std::array<uint32_t, kWaveCount> sizes_{};
  std::array<uint32_t, kWaveCount> offsets_{};
  std::array<std::vector<uint8_t>, kWavesInMemory> clips_;
  AudioFormat format_;
  int status_ = kWaveFilesFailed;
  std::atomic<bool> playing_{false};
};
