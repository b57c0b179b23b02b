// The program's own voice files: every one of the 197 is listed in the
// reading list, is a plain PCM RIFF file of the common format, says something
// (not silence) and is short; and the player loads the copies in the install
// folder. Sound properties are measured with sox.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>

#include "frontend/sound/wave_file.h"
#include "frontend/sound/wave_player.h"
#include "platform/fake_audio_output.h"
#include "platform/fake_message_post.h"

namespace {

// The source tree's copies; the last test loads the installed ones instead.
const std::string kAssets = std::string(KORVANE2_SOURCE_DIR) + "/assets/";

// Returns what the command prints on standard output. The exit status is not looked at, so a
// command that fails without printing gives an empty string.
std::string run(const std::string& command) {
  // The deleter closes the pipe on return; it is not called when popen gave null.
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  std::string out;
  char buffer[512];
  while (pipe && fgets(buffer, sizeof buffer, pipe.get())) out += buffer;
  return out;
}

// A number from sox's "stat" report, e.g. "Maximum amplitude".
double stat_value(const std::string& report, const std::string& name) {
  // The search for the colon starts at the name, which skips the padding between label and number.
  // A missing label gives -1, which fails the lower bounds the callers test.
  size_t at = report.find(name);
  if (at == std::string::npos) return -1;
  return std::stod(report.substr(report.find(':', at) + 1));
}

TEST(WaveVoices, TheReadingListCoversEveryNumberOnce) {
  std::ifstream list(kAssets + "wave_readings.tsv");
  ASSERT_TRUE(list);
  std::set<int> numbers;
  std::string line;
  while (std::getline(list, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string number, meaning, reading;
    // The third read has no tab delimiter, so the reading takes the rest of the line.
    ASSERT_TRUE(std::getline(fields, number, '\t') && std::getline(fields, meaning, '\t') &&
                std::getline(fields, reading))
        << line;
    EXPECT_FALSE(meaning.empty() || reading.empty()) << line;
    EXPECT_TRUE(numbers.insert(std::stoi(number)).second) << "listed twice: " << number;
  }
  // 197 different whole numbers with 0 as the smallest and 196 as the largest leave no room for a
  // gap.
  ASSERT_EQ(numbers.size(), 197u);
  EXPECT_EQ(*numbers.begin(), 0);
  EXPECT_EQ(*numbers.rbegin(), 196);
}

TEST(WaveVoices, EveryFileIsShortAudiblePcmOfTheCommonFormat) {
  // Checked first, since without sox each file would fail its measurements with a misleading
  // message.
  ASSERT_EQ(run("command -v sox").empty(), false) << "sox is needed (tools/deps.sh)";
  // Mono PCM with 16-bit samples: 2 bytes a block, and 22050 * 2 = 44100 bytes a second.
  const AudioFormat common{1, 1, 22050, 44100, 2, 16, 0};
  for (int wave = 0; wave < kWaveCount; ++wave) {
    const std::string file = wave_file_name(kAssets + "wave/", wave);
    std::ifstream in(file, std::ios::binary);
    ASSERT_TRUE(in) << file;
    std::optional<WaveFileInfo> info = read_wave_file_info(in);
    ASSERT_TRUE(info) << file;
    EXPECT_TRUE(info->format.SameSamples(common)) << file;
    in.seekg(0, std::ios::end);
    const int64_t size = in.tellg();
    EXPECT_EQ(size % 2, 0) << file;
    EXPECT_EQ(info->data_offset + info->data_size, size) << file << ": nothing after the samples";

    // With -n sox writes no sound file. Its report goes to standard error, which the pipe does not
    // carry, hence the redirection.
    const std::string report = run("sox '" + file + "' -n stat 2>&1");
    const double seconds = stat_value(report, "Length (seconds)");
    EXPECT_GT(seconds, 0.05) << file;
    EXPECT_LT(seconds, 2.0) << file;
    EXPECT_GT(stat_value(report, "Maximum amplitude"), 0.3) << file << " is silent";
    // The run of spaces is part of sox's label; with a single space the search would find nothing
    // and give -1.
    EXPECT_GT(stat_value(report, "RMS     amplitude"), 0.02) << file << " is silent";
  }
}

TEST(WaveVoices, ThePlayerLoadsTheInstalledCopies) {
  FakeMessagePoster poster;
  // The fake output lets this run on a machine without a sound card; the clip files are the real
  // ones.
  CWavePlayer player(KORVANE2_HOME_DIR "/", poster, std::make_unique<FakeAudioOutput>());
  player.TestDevice();
  EXPECT_EQ(player.Status(), kWaveReady);
  EXPECT_EQ(player.Format().samples_per_second, 22050u);
}

}  // namespace
