// The start-up sequence, step by step: each failing step shows its own
// message and ends with its own status, writing no settings; a missing sound
// device or missing voices leave the program running silent after one
// message; a clean exit after a complete start-up writes the settings.
#include <gtest/gtest.h>

#include <QAction>

#include "frontend/app/main_frame.h"
#include "frontend/ui/texts.h"
#include "platform/fake_message_boxes.h"
#include "tests/frontend/app/app_fixture.h"

namespace {

// Answers the application with whatever the test has put in its result fields and keeps a record
// of what it was asked, so a test can steer an open or a save question without a real record file.
class StandInDocument final : public AppDocument {
 public:
  int open_result = 1;
  int save_modified_result = 1;
  std::vector<std::string> opened;
  int save_questions = 0;

  bool OnCommand(int) override { return false; }
  int OpenDocument(const std::string& path) override {
    opened.push_back(path);
    // A failing open shows its own box before it returns, so the unreadable-record case finds
    // exactly one new box, with the text "read failure". Any result other than 1 counts as a
    // failure.
    if (open_result != 1) show_exclamation("read failure");
    return open_result;
  }
  int SaveModified() override {
    ++save_questions;
    return save_modified_result;
  }
};

// Holds a reference to the fixture's document and does not own it. Each application builds its own
// contents, but the document behind them is the same, so its counters and opened paths run on from
// one application to the next within a test.
class StandInContents final : public MainWindowContents {
 public:
  explicit StandInContents(StandInDocument& document) : document_(document) {}
  CommandTarget* View() override { return nullptr; }
  AppDocument* Document() override { return &document_; }
  void AddViewFacts(CommandContext&) const override {}
  void RunAboutBox() override {}

 private:
  StandInDocument& document_;
};

class StartUp : public testing::Test {
 protected:
  StartUp() { test_app(); }

  // Makes a fresh platform for each application, so a hook that a case overrides goes away with
  // its copy. The lambda captures the fixture, which must therefore outlive the application.
  AppPlatform Platform() {
    AppPlatform p = fake.Make(install.Folder());
    p.build_contents = [this](CKVS2App&, CMainFrame&) {
      return std::make_unique<StandInContents>(document);
    };
    return p;
  }

  // Gives the texts of all boxes since the fixture was built, oldest first. Tests that loop over
  // cases therefore compare with a count taken before the start, not with zero.
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const auto& shown : boxes.Boxes()) texts.push_back(shown.request.text);
    return texts;
  }

 public:
  // These are public because the case lambdas reach them through a StartUp reference, and a
  // derived test class may not use protected members of its base that way.
  FixtureInstall install;
  FakePlatform fake;
  StandInDocument document;
  FakeMessageBoxes boxes;
};

TEST_F(StartUp, EachFailingStepShowsItsMessageAndEndsWithItsStatus) {
  struct Case {
    const char* name;
    std::function<void(StartUp&, AppPlatform&)> arrange;
    int status;
    std::string message;
  };
  // Each case breaks one thing. Some replace a hook in the platform copy; others delete a file or
  // change the document, and those changes would last into the next pass if the loop did not undo
  // them.
  const Case cases[] = {
      {"install folder unknown",
       [](StartUp&, AppPlatform& p) { p.find_install_folder = [] { return std::optional<std::string>(); }; },
       kExitNoInstallFolder, kNoInstallFolderText},
      {"no data/configV2.dat",
       [](StartUp& t, AppPlatform&) { std::filesystem::remove(t.install.Folder() + kDesignConfigFile); },
       kExitDesignConfig, kDesignConfigFailureMessage},
      {"no nintei/ folder",
       [](StartUp& t, AppPlatform&) { std::filesystem::remove_all(t.install.Folder() + "nintei"); },
       kExitNinteiProblems, kNinteiFailureMessage},
      {"computer thread not created",
       [](StartUp&, AppPlatform& p) { p.start_computer = [](CompCall&) { return false; }; },
       kExitComputerThread, kThreadCreateFailedText},
      {"record on the command line unreadable",
       [](StartUp& t, AppPlatform&) { t.document.open_result = 0; },
       kExitRecordUnreadable, "read failure"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Earlier cases delete files from the folder that all of them share, so it is put back before
    // the next failure is arranged.
    install.Restore();
    AppPlatform platform = Platform();
    c.arrange(*this, platform);
    const size_t before = boxes.Boxes().size();
    SharedSettings::writes = 0;
    {
      // The application is destroyed at the end of this block, before the checks, so a settings
      // write made by Shutdown or by the destructor would be counted too.
      CKVS2App app(platform);
      EXPECT_EQ(app.InitInstance({"record.kif"}), c.status);
      app.Shutdown();
    }
    const auto texts = Texts();
    // Exactly one more box: a silent failure and a second message for the same failure both break
    // this.
    ASSERT_EQ(texts.size(), before + 1);
    EXPECT_EQ(texts.back(), c.message);
    EXPECT_EQ(SharedSettings::writes, 0) << "no settings written after an early end";
    document.open_result = 1;
  }
}

TEST_F(StartUp, ACompleteStartUpRunsAndItsCleanExitWritesTheSettings) {
  SharedSettings::writes = 0;
  {
    CKVS2App app(Platform());
    ASSERT_EQ(app.InitInstance({}), kStartUpRunning);
    EXPECT_TRUE(Texts().empty());
    ASSERT_NE(app.Wave(), nullptr);
    ASSERT_NE(app.Computer(), nullptr);
    EXPECT_TRUE(app.Computer()->HasThread());
    EXPECT_TRUE(app.Frame()->isVisible());
    EXPECT_EQ(app.RecordFolder(), install.Folder() + "user/");
    EXPECT_EQ(SharedSettings::writes, 0) << "nothing is written while the program runs";
    // These values are set after the start-up, so finding them in the next start shows that they
    // went through the settings written at shutdown.
    app.Game().max_level = 6;
    app.Game().user_name = "佐藤";
    app.Frame()->setGeometry(50, 60, 720, 540);
    app.Frame()->Action(kCmdAppExit)->trigger();  // the menu's exit closes the window
    EXPECT_FALSE(app.Frame()->isVisible());
    app.Shutdown();
    EXPECT_EQ(app.Computer(), nullptr);
    EXPECT_EQ(app.Wave(), nullptr);
  }
  // The level leads the value, followed by a colon: level 6 gives "6:". A missing entry becomes an
  // empty string and fails the comparison.
  EXPECT_EQ(fake.settings.Read("Settings", "User1").value_or("").substr(0, 2), "6:");
  EXPECT_TRUE(fake.settings.Read("Settings", "WindowPos").has_value());
  EXPECT_TRUE(fake.settings.Read("ControlBars", "State").has_value());

  // The next start reads them back.
  CKVS2App again(Platform());
  // Both applications get their platform from the same fake, so this one finds the settings that
  // the first left there.
  ASSERT_EQ(again.InitInstance({}), kStartUpRunning);
  EXPECT_EQ(again.Game().max_level, 6);
  EXPECT_EQ(again.Game().user_name, "佐藤");
  EXPECT_EQ(again.Frame()->geometry(), QRect(50, 60, 720, 540));
  again.Shutdown();
}

TEST_F(StartUp, WithoutSoundTheProgramRunsSilentAfterOneMessage) {
  struct Case {
    const char* name;
    bool no_device;
    bool remove_voices;
    std::string message;
  };
  const Case cases[] = {
      {"no sound device", true, false, kNoSoundDeviceText},
      {"voice files missing", false, true, kSoundMemoryText},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fake.no_device = c.no_device;
    // Unlike remove_all, remove takes a single entry, so this works while "wave" is a file, a link
    // or an empty folder. It is the last case, so nothing has to be put back.
    if (c.remove_voices) std::filesystem::remove(install.Folder() + "wave");
    const size_t before = boxes.Boxes().size();
    CKVS2App app(Platform());
    ASSERT_EQ(app.InitInstance({}), kStartUpRunning);
    ASSERT_EQ(Texts().size(), before + 1);
    EXPECT_EQ(Texts().back(), c.message);
    EXPECT_EQ(app.Wave(), nullptr);
    app.Shutdown();
  }
}

TEST_F(StartUp, TheMemoryAndDiskWarningAsksAndNoEnds) {
  struct Case {
    const char* name;
    int64_t memory_mb;
    int64_t free_mb;  // -1: the query failed
    bool warned;
  };
  // The cases bracket the two limits: 29 MB of memory warns and 31 does not, 49 MB free warns and
  // 60 does not. An unknown free space is no reason to warn.
  const Case cases[] = {
      {"31 MB and 60 MB free", 31, 60, false},
      {"29 MB of memory", 29, 60, true},
      {"49 MB free", 64, 49, true},
      {"free space unknown", 64, -1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fake.system.memory_bytes = c.memory_mb << 20;
    // The failure mark goes through unshifted, since -1 shifted like the other values would become
    // -1048576. A real value turns from megabytes into bytes: 49 becomes 51380224.
    fake.system.free_bytes = c.free_mb < 0 ? -1 : c.free_mb << 20;
    const size_t before = boxes.Boxes().size();
    // The answer has to be ready before InitInstance, which asks its question and acts on the
    // reply within the one call.
    boxes.Answer({MessageBoxResult::kNo});
    CKVS2App app(Platform());
    const int status = app.InitInstance({});
    app.Shutdown();
    const auto shown = boxes.Boxes();
    if (c.warned) {
      EXPECT_EQ(status, kExitLowResources);
      ASSERT_EQ(shown.size(), before + 1);
      EXPECT_EQ(shown.back().request.buttons, MessageBoxButtons::kYesNo);
      EXPECT_EQ(shown.back().request.default_button, MessageBoxResult::kNo);
      // The text must name the memory found, so the case with 49 MB free looks for "64MB、"
      // although memory is not what is short there.
      EXPECT_NE(shown.back().request.text.find(std::to_string(c.memory_mb) + "MB、"), std::string::npos);
    } else {
      EXPECT_EQ(status, kStartUpRunning);
      EXPECT_EQ(shown.size(), before);
      // No box was shown, so the No prepared above is unused. The empty list keeps it from
      // answering a later question.
      boxes.Answer({});
    }
  }
  // Yes goes on.
  fake.system.memory_bytes = int64_t{20} << 20;
  // The free space is still -1 from the last case, so the 20 MB of memory alone brings up the
  // question.
  boxes.Answer({MessageBoxResult::kYes});
  CKVS2App app(Platform());
  EXPECT_EQ(app.InitInstance({}), kStartUpRunning);
  app.Shutdown();
}

TEST_F(StartUp, ARecordOnTheCommandLineIsOpenedThroughTheDocument) {
  CKVS2App app(Platform());
  ASSERT_EQ(app.InitInstance({"/tmp/game.kif"}), kStartUpRunning);
  ASSERT_EQ(document.opened.size(), 1u);
  EXPECT_EQ(document.opened[0], "/tmp/game.kif");
  app.Shutdown();
}

TEST_F(StartUp, DroppedAndRecentRecordsGoThroughTheDocument) {
  CKVS2App app(Platform());
  ASSERT_EQ(app.InitInstance({}), kStartUpRunning);
  // Browsing: the save question comes first, and "stop" keeps the record.
  document.save_modified_result = 0;
  EXPECT_EQ(app.OpenRecord("/tmp/a.kif"), 0);
  EXPECT_EQ(document.save_questions, 1);
  EXPECT_TRUE(document.opened.empty());
  document.save_modified_result = 1;
  EXPECT_EQ(app.OpenRecord("/tmp/a.kif"), 1);
  EXPECT_EQ(document.opened.size(), 1u);
  // In a game the document refuses with its own message; nothing is asked.
  app.Game().mode = 2;
  document.open_result = 0;
  app.OpenRecord("/tmp/b.kif");
  // Still the two questions from the browsing steps above: the call made during the game has not
  // added one.
  EXPECT_EQ(document.save_questions, 2);
  EXPECT_EQ(document.opened.back(), "/tmp/b.kif");
  // A recent file that has gone is taken off the list when it fails to open.
  app.Game().mode = 0;
  app.Recent().Add("/tmp/korvane2-no-such-record.kif");
  app.Recent().Add(install.Folder() + "kept.kif");
  install.Write("kept.kif", "x");
  // The document still refuses every open here, so both picks fail. The higher number goes first,
  // so that taking an entry off the list cannot shift the one still to be picked.
  app.OnCommand(kCmdRecentFirst + 1);
  app.OnCommand(kCmdRecentFirst);
  EXPECT_EQ(app.Recent().Entries(), (std::vector<std::string>{install.Folder() + "kept.kif"}));
  app.Shutdown();
}

TEST_F(StartUp, AnUnwritableInstallFolderKeepsRecordsInTheUsersDataFolder) {
  // A file where user/ should be: the folder cannot be made there.
  install.Write("user", "not a folder");
  CKVS2App app(Platform());
  ASSERT_EQ(app.InitInstance({}), kStartUpRunning);
  // With a plain file in the way of user/, the folder moves to the user's data folder and the
  // start-up still succeeds without it.
  EXPECT_EQ(app.RecordFolder(), install.Folder() + "data-home/user/");
  EXPECT_TRUE(std::filesystem::is_directory(app.RecordFolder()));
  app.Shutdown();
}

}  // namespace
