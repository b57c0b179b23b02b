/*
 * Loads and checks the wave files once, then plays each request as a single joined buffer. A
 * request becomes wave numbers, Join makes their samples into a buffer in waiting_, and a posted
 * message leads to OnPlayNext, which moves the buffer to handed_ and starts the device. When it
 * has played out, the device's callback posts a message for OnWomDone, which frees the buffer and
 * posts for the next one. playing_ is set from the moment OnPlayNext claims the device until
 * OnWomDone or a failed attempt clears it.
 */
#include "frontend/sound/wave_player.h"

#include <fstream>

#include "frontend/sound/wave_file.h"
#include "frontend/sound/wave_reading.h"

namespace {

// Formats the player can join and the device can take.
bool playable(const AudioFormat& f) {
  // 16-bit stereo needs a block_align of 2 * 16 / 8 = 4. These conditions also keep block_align
  // above 0, which LoadFile relies on when it divides by it.
  return f.format_tag == 1 && f.channels >= 1 && (f.bits_per_sample == 8 || f.bits_per_sample == 16) &&
         f.block_align == f.channels * f.bits_per_sample / 8;
}

bool is_wave(int wave) { return wave >= 0 && wave < kWaveCount; }

}  // namespace

// install_folder must end with a separator, as "wave/" is appended directly.
CWavePlayer::CWavePlayer(const std::string& install_folder, MessagePoster& poster,
                         std::unique_ptr<AudioOutput> output)
    : wave_folder_(install_folder + "wave/"), poster_(poster), output_(std::move(output)) {
  target_ = poster_.AddTarget([this](const PostedMessage& message) { OnMessage(message); });
  LoadFiles();
}

CWavePlayer::~CWavePlayer() {
  // The target's handler holds a plain pointer to this player, so it is removed before anything is
  // torn down.
  poster_.RemoveTarget(target_);
  // The device may still be reading a buffer: stop it before the buffers go.
  output_->Close();
  waiting_.Clear();
  handed_.Clear();
}

void CWavePlayer::OnMessage(const PostedMessage& message) {
  if (message.message == kWaveBufferDoneMessage) OnWomDone();
  if (message.message == kWavePlayNextMessage) OnPlayNext();
}

// Every file must be there, readable, and of wave 0's format; the first that
// is not stops the loading and leaves nothing loaded.
void CWavePlayer::LoadFiles() {
  // Wave 0 must come first: it sets format_, against which the others are compared.
  for (int wave = 0; wave < kWaveCount; ++wave) {
    if (!LoadFile(wave)) {
      // Zero sizes make later requests join into empty buffers, which OnPlayNext drops without
      // opening the device.
      sizes_.fill(0);
      offsets_.fill(0);
      for (auto& clip : clips_) clip = {};
      status_ = kWaveFilesFailed;
      return;
    }
  }
  status_ = kWaveReady;
}

bool CWavePlayer::LoadFile(int wave) {
  std::ifstream file(wave_file_name(wave_folder_, wave), std::ios::binary);
  if (!file) return false;
  std::optional<WaveFileInfo> info = read_wave_file_info(file);
  if (!info || info->data_size == 0) return false;
  if (wave == 0) {
    if (!playable(info->format)) return false;
    format_ = info->format;
  } else if (!info->format.SameSamples(format_)) {
    return false;
  }
  // Whole samples only, so that joined waves stay aligned.
  if (info->data_size % format_.block_align != 0) return false;
  sizes_[wave] = info->data_size;
  offsets_[wave] = info->data_offset;
  if (wave < kWavesInMemory) {
    std::vector<uint8_t>& clip = clips_[wave];
    clip.resize(info->data_size);
    file.clear();
    file.seekg(info->data_offset);
    file.read(reinterpret_cast<char*>(clip.data()), static_cast<std::streamsize>(clip.size()));
    if (static_cast<size_t>(file.gcount()) != clip.size()) return false;
  }
  return true;
}

void CWavePlayer::TestDevice() {
  if (status_ == kWaveFilesFailed) return;
  if (!output_->Open(format_, nullptr)) {
    // This only records the result: OnPlayNext does not look at status_ and still tries to open
    // the device.
    status_ = kWaveNoDevice;
    return;
  }
  output_->Close();
}

// The waves' samples in order: the first ones from memory, the others read
// again from their files. A file that has since grown short leaves silence.
std::vector<uint8_t> CWavePlayer::Join(std::span<const int> waves) const {
  size_t total = 0;
  for (int wave : waves) total += sizes_[wave];
  // Silence is the midpoint 0x80 in unsigned 8-bit samples and 0 in signed 16-bit ones.
  std::vector<uint8_t> buffer(total, format_.bits_per_sample == 8 ? 0x80 : 0);
  size_t at = 0;
  for (int wave : waves) {
    const size_t size = sizes_[wave];
    if (wave < kWavesInMemory) {
      std::copy(clips_[wave].begin(), clips_[wave].end(), buffer.begin() + at);
    } else if (size > 0) {
      std::ifstream file(wave_file_name(wave_folder_, wave), std::ios::binary);
      file.seekg(offsets_[wave]);
      file.read(reinterpret_cast<char*>(buffer.data() + at), static_cast<std::streamsize>(size));
    }
    at += size;
  }
  return buffer;
}

void CWavePlayer::Queue(std::span<const int> waves) {
  waiting_.Push(Join(waves));
  // While a buffer is playing no message is needed, because OnWomDone posts one when it ends.
  if (!IsPlaying()) poster_.Post(target_, kWavePlayNextMessage);
}

void CWavePlayer::Play(std::span<const int> waves) {
  for (int wave : waves) {
    // One bad number rejects the whole request before Join uses the numbers as array indexes.
    if (!is_wave(wave)) return;
  }
  Queue(waves);
}

void CWavePlayer::PlayOne(int wave) {
  const int waves[] = {wave};
  Play(waves);
}

int CWavePlayer::PlayPieceSound(int flag) {
  if (int busy = IsBusy()) return busy;
  PlayOne(piece_sound_wave(flag));
  return 0;
}

void CWavePlayer::PlayTimeUp(int byoyomi_seconds, int extra_minutes) {
  std::vector<int> waves = time_up_waves(byoyomi_seconds, extra_minutes);
  // An empty list would pass Play's check and queue an empty buffer, so it is stopped here.
  if (!waves.empty()) Play(waves);
}

int CWavePlayer::PlayCountdown(int elapsed, int limit, int extra_minutes) {
  if (int busy = IsBusy()) return busy;
  if (std::optional<int> wave = countdown_wave(elapsed, limit, extra_minutes)) PlayOne(*wave);
  // 0 means the player was idle, even if this second has no call.
  return 0;
}

void CWavePlayer::PlayExtraMinute(int left, int set, int side) {
  std::vector<int> waves = extra_minute_waves(left, set, side);
  if (!waves.empty()) Play(waves);
}

void CWavePlayer::PlayPhrase(int k) {
  if (std::optional<int> wave = phrase_wave(k)) PlayOne(*wave);
}

int CWavePlayer::PlayRemaining(int seconds) {
  if (int busy = IsBusy()) return busy;
  if (std::optional<int> wave = remaining_wave(seconds)) PlayOne(*wave);
  return 0;
}

void CWavePlayer::ReadMove(std::string_view notation, int teaiwari) {
  std::vector<int> waves = move_reading_waves(notation, teaiwari);
  if (!waves.empty()) Play(waves);
}

// A play-next message already posted then finds the queue empty and does nothing.
void CWavePlayer::Stop() { waiting_.Clear(); }

void CWavePlayer::OnPlayNext() {
  if (IsPlaying() || WaitingCount() == 0) return;
  bool idle = false;
  // Once the flag is claimed, each way out must either clear it or lead to a buffer-done message,
  // or nothing would play again.
  if (!playing_.compare_exchange_strong(idle, true)) return;

  // Empty buffers (nothing loaded) are passed over and freed.
  std::unique_ptr<WaveBuffer> next;
  while ((next = waiting_.Pop()) && next->length() == 0) {
  }
  if (!next) {
    playing_.store(false, std::memory_order_release);
    // Queue posts nothing while the flag is set, so this message picks up a buffer added
    // meanwhile. With none waiting, the handler returns at once.
    poster_.Post(target_, kWavePlayNextMessage);
    return;
  }
  // The device stays open from the first sound to the player's end.
  if (!output_->IsOpen() &&
      !output_->Open(format_, [this] { poster_.Post(target_, kWaveBufferDoneMessage); })) {
    waiting_.Clear();
    playing_.store(false, std::memory_order_release);
    poster_.Post(target_, kWavePlayNextMessage);
    return;
  }
  // Moving the unique_ptr leaves the buffer at the same address, so this pointer stays good while
  // handed_ owns it.
  const WaveBuffer* playing = next.get();
  handed_.PushNode(std::move(next));
  if (!output_->Start(playing->data.data(), playing->length())) {
    // A failed start is treated as a buffer played out, so OnWomDone clears the flag and frees the
    // buffer.
    poster_.Post(target_, kWaveBufferDoneMessage);
  }
}

void CWavePlayer::OnWomDone() {
  if (!IsPlaying()) return;
  // The device is halted before the buffer it was given is freed.
  output_->Halt();
  playing_.store(false, std::memory_order_release);
  handed_.Pop();
  poster_.Post(target_, kWavePlayNextMessage);
}
