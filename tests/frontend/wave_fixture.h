// A scratch install folder with 197 small wave files of the program's format
// (16-bit mono 22050 Hz PCM). Every sample is non-zero and tells which wave
// it belongs to, so a test can check exactly which samples were played, and
// in what order, even where a device adds silence between buffers.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <string>
#include <vector>

#include "frontend/sound/wave_file.h"
#include "frontend/sound/wave_numbers.h"
#include "platform/audio_output.h"

inline AudioFormat program_wave_format() {
  return {1, 1, 22050, 44100, 2, 16, 0};
}

// The samples of fixture wave `wave`: 8 to 12 of them, all non-zero.
inline std::vector<int16_t> fixture_samples(int wave) {
  std::vector<int16_t> samples(8 + wave % 5);
  for (size_t j = 0; j < samples.size(); ++j) {
    samples[j] = static_cast<int16_t>((wave + 1) * 64 + static_cast<int>(j) + 1);
  }
  return samples;
}

inline std::vector<uint8_t> sample_bytes(const std::vector<int16_t>& samples) {
  std::vector<uint8_t> bytes(samples.size() * 2);
  std::memcpy(bytes.data(), samples.data(), bytes.size());
  return bytes;
}

// The joined bytes of several fixture waves.
inline std::vector<uint8_t> fixture_bytes(std::initializer_list<int> waves) {
  std::vector<uint8_t> bytes;
  for (int wave : waves) {
    std::vector<uint8_t> one = sample_bytes(fixture_samples(wave));
    bytes.insert(bytes.end(), one.begin(), one.end());
  }
  return bytes;
}

inline void put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
inline void put16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}
inline void put_tag(std::vector<uint8_t>& out, const char* tag) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}

// A RIFF wave file; `extra_chunk` puts a 4-byte "LIST" chunk before the data.
inline std::vector<uint8_t> wave_file_bytes(const AudioFormat& f, const std::vector<uint8_t>& data,
                                            bool extra_chunk = false) {
  std::vector<uint8_t> out;
  put_tag(out, "RIFF");
  put32(out, 0);  // patched below
  put_tag(out, "WAVE");
  put_tag(out, "fmt ");
  put32(out, 16);
  put16(out, f.format_tag);
  put16(out, f.channels);
  put32(out, f.samples_per_second);
  put32(out, f.bytes_per_second);
  put16(out, f.block_align);
  put16(out, f.bits_per_sample);
  if (extra_chunk) {
    put_tag(out, "LIST");
    put32(out, 4);
    put_tag(out, "INFO");
  }
  put_tag(out, "data");
  put32(out, static_cast<uint32_t>(data.size()));
  out.insert(out.end(), data.begin(), data.end());
  uint32_t riff_size = static_cast<uint32_t>(out.size() - 8);
  std::memcpy(out.data() + 4, &riff_size, 4);
  return out;
}

class WaveFixture {
 public:
  WaveFixture() {
    static int serial = 0;
    home_ = std::filesystem::temp_directory_path() /
            ("korvane2-waves-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
    std::filesystem::create_directories(home_ / "wave");
    for (int wave = 0; wave < kWaveCount; ++wave) {
      Write(wave, wave_file_bytes(program_wave_format(), sample_bytes(fixture_samples(wave)),
                                  wave % 3 == 0));
    }
  }
  ~WaveFixture() { std::filesystem::remove_all(home_); }

  // The install folder, ending with '/'.
  std::string Home() const { return home_.string() + "/"; }
  std::filesystem::path File(int wave) const {
    return wave_file_name(Home() + "wave/", wave);
  }
  void Write(int wave, const std::vector<uint8_t>& bytes) const {
    std::ofstream(File(wave), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }

 private:
  std::filesystem::path home_;
};

// A device the test keeps, lent to the wave player, so that it can be looked
// at after the player is gone.
class LentDevice final : public AudioOutput {
 public:
  explicit LentDevice(AudioOutput& device) : device_(device) {}
  bool Open(const AudioFormat& format, DoneHandler on_done) override { return device_.Open(format, std::move(on_done)); }
  bool IsOpen() const override { return device_.IsOpen(); }
  bool Start(const uint8_t* data, size_t length) override { return device_.Start(data, length); }
  void Halt() override { device_.Halt(); }
  void Close() override { device_.Close(); }

 private:
  AudioOutput& device_;
};
