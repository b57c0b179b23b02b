// The wave player through SDL's audio thread, on SDL's "disk" driver, which
// writes every sample it is given to a file: the file must hold exactly the
// clips played, in order (with the device's silence between them).
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "frontend/sound/wave_player.h"
#include "platform/fake_message_post.h"
#include "platform/sdl_audio_output.h"
#include "wave_fixture.h"

namespace {

class SdlWavePlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    output_file = std::filesystem::temp_directory_path() /
                  ("korvane2-disk-audio-" + std::to_string(::getpid()) + ".raw");
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", output_file.c_str(), 1);
  }
  void TearDown() override { std::filesystem::remove(output_file); }

  // Runs the user-interface side until the player has nothing left to play.
  bool PlayOut(CWavePlayer& player) {
    auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (player.IsBusy() || !poster.Pending().empty()) {
      if (std::chrono::steady_clock::now() > give_up) return false;
      poster.DeliverAll();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }

  // The samples the driver wrote, without its silence.
  std::vector<uint8_t> SoundWritten() const {
    std::ifstream file(output_file, std::ios::binary);
    std::vector<int16_t> samples;
    int16_t sample;
    while (file.read(reinterpret_cast<char*>(&sample), sizeof sample)) {
      if (sample != 0) samples.push_back(sample);
    }
    return sample_bytes(samples);
  }

  std::filesystem::path output_file;
  WaveFixture waves;
  FakeMessagePoster poster;
};

TEST_F(SdlWavePlayerTest, WritesExactlyTheClipsPlayedInOrder) {
  {
    CWavePlayer player(waves.Home(), poster, std::make_unique<SdlAudioOutput>());
    player.TestDevice();
    ASSERT_EQ(player.Status(), kWaveReady);
    player.ReadMove("▲７六歩", 0);
    player.PlayPhrase(0);  // queued behind the reading
    player.PlayOne(3);     // a clip held in memory
    ASSERT_TRUE(PlayOut(player));
    player.ReadMove("△同　銀成", 0);
    poster.DeliverAll();
    ASSERT_TRUE(player.IsPlaying());
    player.PlayPhrase(1);
    player.Stop();  // drops the phrase, the reading plays on
    ASSERT_TRUE(PlayOut(player));
  }
  EXPECT_EQ(SoundWritten(), fixture_bytes({61, 154, 76, 176, 3, 62, 84, 71, 86}));
}

TEST_F(SdlWavePlayerTest, CanBeDestroyedInTheMiddleOfASound) {
  std::vector<int> many(3000, 150);  // over a second of sound
  for (int round = 0; round < 3; ++round) {
    CWavePlayer player(waves.Home(), poster, std::make_unique<SdlAudioOutput>());
    player.Play(many);
    poster.DeliverAll();
    ASSERT_TRUE(player.IsPlaying());
    std::this_thread::sleep_for(std::chrono::milliseconds(20 * round));
  }
  poster.DeliverAll();  // notices from the audio thread reach no one
}

}  // namespace
