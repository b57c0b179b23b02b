// What the tests of the application share: a QApplication on the offscreen
// platform, a scratch install folder holding the smallest data files the
// start-up reads (one design, the two problem lists, the voices of the
// build's install folder), a computer engine that answers nothing, and the
// application's platform made of fakes.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <filesystem>
#include <memory>

#include "computer/comp_call_engine.h"
#include "frontend/app/kvs2_app.h"
#include "platform/fake_audio_output.h"
#include "platform/fake_message_post.h"
#include "platform/settings.h"
#include "platform/system_info.h"
#include "tests/frontend/data_file_fixture.h"
#include "tests/support/widgets_test_app.h"
#include "tools/problem_text_encoder.h"

inline QApplication& test_app() { return widgets_app(); }

// One design of six sizes and one piece set.
inline std::string fixture_design_config() {
  std::string text = "%total 1\n%number 0 back.bmp " + sj("木目盤") + "\n";
  for (int s = 0; s < kDesignSizeCount; ++s) {
    text += "%data 0 ban.bmp";
    for (int i = 1; i <= 30; ++i) text += " " + std::to_string(i);
    text += " clock.bmp 31 32 33 35 34 36\n";
  }
  text += "%menufile menu.bmp 300 240\n";
  for (int m = 0; m < kMenuItemCount; ++m) text += "%menuitem 0 0 10 10\n";
  return text + "%koma 1\n%data koma " + sj("標準駒") + "\n";
}

inline std::string fixture_jochuban_list() {
  const std::string explanation = EncodeProblemText(sj("正解 悪手 惜しい")).value_or("");
  std::string text;
  for (int i = 0; i < kNinteiProblemCount; ++i) {
    text += "%data " + sj("７六歩") + " q.kif a.kif b.kif c.kif " + explanation + "\n";
  }
  return text;
}

// The scratch install folder with the files start-up needs.
class FixtureInstall : public ScratchInstallFolder {
 public:
  FixtureInstall() { Restore(); }
  // Writes every file again (a test may have removed some).
  void Restore() const {
    Write("data/configV2.dat", fixture_design_config());
    Write("nintei/jochuban.dat", fixture_jochuban_list());
    std::error_code error;
    std::filesystem::remove(Folder() + "wave", error);
    std::filesystem::create_directory_symlink(KORVANE2_HOME_DIR "/wave", Folder() + "wave");
  }
};

class SilentEngine final : public CompEngine {
 public:
  void Open() override {}
  void Close() override {}
  bool Load(const std::string&, const std::string&, int, int) override { return false; }
  void Unload() override {}
  ChubanResult Chuban(CompRequest&, const Kifu&, const Sashite*) override { return ChubanResult::kCancelled; }
  Sashite UnpackYosoku(uint32_t) override { return {}; }
  void Stop() override {}
  void TsumeStop() override {}
  void SakiyomiContinue(int, int, int, int) override {}
  int SpeedTest() override { return 1000; }
  int Tsume(CompRequest&) override { return 0; }
  TaisenResult Taisen(CompRequest&) override { return TaisenResult::kNoMove; }
};

// Settings the test keeps after the application has gone.
class SharedSettings final : public Settings {
 public:
  explicit SharedSettings(MemorySettings& store) : store_(store) {}
  std::optional<std::string> Read(std::string_view group, std::string_view name) override {
    return store_.Read(group, name);
  }
  void Write(std::string_view group, std::string_view name, std::string_view value) override {
    ++writes;
    store_.Write(group, name, value);
  }
  static inline int writes = 0;

 private:
  MemorySettings& store_;
};

// The platform of fakes over `install` and `settings`; the sound device
// opens unless `no_device`.
struct FakePlatform {
  FakeSystemInfo system;
  FakeMessagePoster poster;
  SilentEngine engine;
  MemorySettings settings;
  bool no_device = false;

  AppPlatform Make(const std::string& install_folder) {
    AppPlatform p;
    p.system = &system;
    p.poster = &poster;
    p.engine = &engine;
    p.single_instance = false;
    p.home_folder = "/";
    p.user_data_folder = install_folder + "data-home/";
    p.find_install_folder = [install_folder] { return std::optional<std::string>(install_folder); };
    p.open_settings = [this] { return std::make_unique<SharedSettings>(settings); };
    p.open_audio = [this]() -> std::unique_ptr<AudioOutput> {
      auto output = std::make_unique<FakeAudioOutput>();
      output->fail_open = no_device;
      return output;
    };
    p.open_page = [](const std::string&) { return true; };
    return p;
  }
};
