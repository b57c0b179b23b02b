/*
 * Drives the player on one thread against a fake message poster and a fake device, so each step
 * happens when the test says so. A request only posts a message; Run delivers it and the device
 * starts, and FinishSound ends the buffer and delivers the done notice that starts the next one
 * waiting. Results are judged by comparing the device's finished buffers, byte for byte, with the
 * fixture's samples for the expected clip numbers.
 */
#include "frontend/sound/wave_player.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "platform/fake_audio_output.h"
#include "platform/fake_message_post.h"
#include "wave_fixture.h"

namespace {

class WavePlayerTest : public ::testing::Test {
 protected:
  std::unique_ptr<CWavePlayer> MakePlayer() {
    // The device is lent, not given: it stays a member of the fixture, so a test can set its
    // failure flags and still read what was played after the player is gone.
    auto player = std::make_unique<CWavePlayer>(waves.Home(), poster,
                                                std::make_unique<LentDevice>(device));
    player->TestDevice();
    return player;
  }
  // Lets the user-interface thread handle what was posted.
  void Run() { poster.DeliverAll(); }
  // The device plays its buffer out, and the player hears of it.
  void FinishSound() {
    // A failed assertion here returns from this helper only, so the calling test goes on. It fails
    // when no buffer is playing, which makes each call also a check that a sound had started.
    ASSERT_TRUE(device.FinishBuffer());
    Run();
  }

  WaveFixture waves;
  FakeMessagePoster poster;
  FakeAudioOutput device;
};

TEST_F(WavePlayerTest, JoinsEachRequestIntoOneBufferFromMemoryAndFromFiles) {
  auto player = MakePlayer();
  ASSERT_EQ(player->Status(), kWaveReady);
  EXPECT_TRUE(player->Format().SameSamples(program_wave_format()));

  player->ReadMove("▲７六歩", 0);
  Run();
  FinishSound();
  // Clip 3 is held in memory. Mixing it with other clips must still give one buffer, with the
  // clips in the order asked for.
  const int mixed[] = {3, 150, 0};
  player->Play(mixed);
  Run();
  FinishSound();
  auto played = device.Played();
  ASSERT_EQ(played.size(), 2u);
  EXPECT_EQ(played[0], fixture_bytes({61, 154, 76}));
  EXPECT_EQ(played[1], fixture_bytes({3, 150, 0}));
  EXPECT_FALSE(player->IsBusy());
  EXPECT_EQ(device.OpenCount(), 2);  // the device test, then once for playing
}

TEST_F(WavePlayerTest, ARequestWhilePlayingWaitsForTheDoneMessage) {
  auto player = MakePlayer();
  player->ReadMove("△同　銀成", 0);
  Run();
  ASSERT_TRUE(device.IsPlaying());
  player->PlayPhrase(0);
  player->PlayTimeUp(30, 0);
  Run();
  // The count leaves out the buffer being played: three requests were made, one sounds and two
  // wait.
  EXPECT_EQ(player->WaitingCount(), 2);
  // The fake lists a buffer once it has ended, so a sound still playing is not there yet.
  EXPECT_EQ(device.Played().size(), 0u);

  // Each call ends one buffer and lets the next start, so three calls empty the queue in request
  // order: the move, phrase 0 (clip 176), then the time call (clips 45 and 48).
  FinishSound();
  FinishSound();
  FinishSound();
  auto played = device.Played();
  ASSERT_EQ(played.size(), 3u);
  EXPECT_EQ(played[0], fixture_bytes({62, 84, 71, 86}));
  EXPECT_EQ(played[1], fixture_bytes({176}));
  EXPECT_EQ(played[2], fixture_bytes({45, 48}));
  EXPECT_FALSE(player->IsBusy());
}

TEST_F(WavePlayerTest, StopDropsTheWaitingBuffersAndLetsTheCurrentOneFinish) {
  auto player = MakePlayer();
  player->ReadMove("▲２三歩成", 0);
  Run();
  player->PlayPhrase(1);
  player->PlayPhrase(2);
  player->Stop();
  EXPECT_EQ(player->WaitingCount(), 0);
  // The reading is still in the device, so the player stays busy with an empty queue until that
  // buffer ends.
  EXPECT_TRUE(player->IsBusy());
  FinishSound();
  EXPECT_FALSE(player->IsBusy());
  ASSERT_EQ(device.Played().size(), 1u);
  EXPECT_EQ(device.Played()[0], fixture_bytes({61, 106, 76, 86}));
}

TEST_F(WavePlayerTest, RequestsThatNeedQuietDoNothingWhileAReadingPlays) {
  auto player = MakePlayer();
  player->ReadMove("▲７六歩", 0);
  Run();
  // A nonzero result means the request was refused. The same countdown call returns 0 below, once
  // the reading has ended, and plays clip 6.
  EXPECT_NE(player->PlayCountdown(25, 30, 0), 0);
  EXPECT_NE(player->PlayPieceSound(0), 0);
  EXPECT_NE(player->PlayRemaining(10), 0);
  EXPECT_EQ(player->WaitingCount(), 0);
  player->PlayTimeUp(45, 0);        // no call for a 45-second byoyomi
  player->PlayExtraMinute(0, 11, 0);  // out of range
  // Clips are numbered 0 to 196, so 197 is the first number past the end.
  player->PlayOne(197);
  EXPECT_EQ(player->WaitingCount(), 0);

  FinishSound();
  EXPECT_EQ(player->PlayCountdown(25, 30, 0), 0);
  Run();
  FinishSound();
  EXPECT_EQ(device.Played().back(), fixture_bytes({6}));
}

TEST_F(WavePlayerTest, AMissingOrDamagedFileMeansTheFilesFailedNotTheDevice) {
  struct Case {
    const char* what;
    int wave;
    std::vector<uint8_t> bytes;  // empty: the file is removed
  };
  // The dependent fields are changed along with the channel count: 2 channels of 2 bytes make a
  // block of 4, and 22050 blocks a second make 88200 bytes. The header is thus consistent and
  // differs only in being another format.
  AudioFormat stereo = program_wave_format();
  stereo.channels = 2;
  stereo.block_align = 4;
  stereo.bytes_per_second = 88200;
  std::vector<uint8_t> no_data = wave_file_bytes(program_wave_format(), {1, 2});
  // Counted from the end: 2 data bytes, 4 bytes of chunk size and 4 of chunk name, so size - 10 is
  // the "d".
  no_data[no_data.size() - 10] = 'x';  // "data" becomes "xata"
  std::vector<uint8_t> short_data = wave_file_bytes(program_wave_format(), {1, 2, 3, 4});
  // The header still announces 4 data bytes, but only 2 are left in the file.
  short_data.erase(short_data.end() - 2, short_data.end());
  std::vector<uint8_t> not_riff = wave_file_bytes(program_wave_format(), {1, 2});
  not_riff[3] = 'X';
  const Case cases[] = {
      {"missing", 100, {}},
      {"missing clip", 5, {}},
      {"not RIFF", 7, not_riff},
      {"no data chunk", 150, no_data},
      {"data past the end", 2, short_data},
      {"no samples", 196, wave_file_bytes(program_wave_format(), {})},
      {"another format", 50, wave_file_bytes(stereo, {1, 2, 3, 4})},
      {"half a sample", 120, wave_file_bytes(program_wave_format(), {1, 2, 3})},
  };
  for (const Case& c : cases) {
    // A new fixture for each case, so that exactly one file is bad at a time.
    WaveFixture broken;
    if (c.bytes.empty()) {
      std::filesystem::remove(broken.File(c.wave));
    } else {
      broken.Write(c.wave, c.bytes);
    }
    auto output = std::make_unique<FakeAudioOutput>();
    output->fail_open = true;  // a device test must not turn this into "no sound card"
    // Ownership moves to the player below; this pointer is good for as long as that player lives.
    FakeAudioOutput* failing = output.get();
    CWavePlayer player(broken.Home(), poster, std::move(output));
    player.TestDevice();
    EXPECT_EQ(player.Status(), kWaveFilesFailed) << c.what;
    // Clip 0 is intact in all the cases, yet has no size: one bad file is enough to leave the
    // player without clips.
    EXPECT_EQ(player.WaveSize(0), 0u) << c.what;
    // Requests queue nothing that can be heard.
    player.ReadMove("▲７六歩", 0);
    Run();
    EXPECT_FALSE(failing->IsPlaying()) << c.what;
    EXPECT_FALSE(player.IsBusy()) << c.what;
  }
}

TEST_F(WavePlayerTest, WithoutADeviceTheStatusSaysSo) {
  // Must be set before MakePlayer, which runs the device test.
  device.fail_open = true;
  auto player = MakePlayer();
  EXPECT_EQ(player->Status(), kWaveNoDevice);
}

TEST_F(WavePlayerTest, ADeviceThatWillNotOpenOrStartLeavesThePlayerIdle) {
  auto player = MakePlayer();
  // Set after MakePlayer, so the device test has passed and the failure comes at the first real
  // request.
  device.fail_open = true;
  player->ReadMove("▲７六歩", 0);
  player->PlayPhrase(0);
  Run();
  EXPECT_FALSE(player->IsBusy());
  EXPECT_TRUE(device.Played().empty());

  device.fail_open = false;
  device.fail_start = true;
  player->PlayPhrase(3);
  player->PlayPhrase(4);
  Run();  // each buffer fails to start, is freed and the next is tried
  EXPECT_FALSE(player->IsBusy());
  device.fail_start = false;
  player->PlayPhrase(5);
  Run();
  FinishSound();
  // Phrases 3 and 4 were given up, not kept for a retry: only phrase 5 is heard, as clip 176 + 5 =
  // 181.
  ASSERT_EQ(device.Played().size(), 1u);
  EXPECT_EQ(device.Played()[0], fixture_bytes({181}));
}

TEST_F(WavePlayerTest, DestroyedWhilePlayingStopsTheDeviceAndIgnoresLateMessages) {
  auto player = MakePlayer();
  player->ReadMove("▲７六歩", 0);
  // Taken from the message the request has just posted, so it must be read before Run empties the
  // queue.
  const MessageTarget target = poster.Pending().at(0).target;
  Run();
  player->PlayPhrase(0);
  poster.Post(target, kWaveBufferDoneMessage);  // a notice still on its way
  player.reset();
  EXPECT_FALSE(device.IsOpen());
  // The device went on reading the buffer until it was closed.
  ASSERT_EQ(device.Played().size(), 1u);
  EXPECT_EQ(device.Played()[0], fixture_bytes({61, 154, 76}));
  poster.Post(target, kWavePlayNextMessage);
  EXPECT_EQ(poster.DeliverAll(), 2);  // both dropped: the player's target is gone
}

}  // namespace
