// The program's own contents in the frame: the real document opens records
// that the application hands it (command line, drops, recent files), the
// view's facts reach the command table, and the frame shows the board's
// window.
#include <gtest/gtest.h>

#include <QAction>

#include "frontend/app/main_frame.h"
#include "platform/fake_message_boxes.h"
#include "tests/frontend/app/app_fixture.h"
#include "model/records/record_files.h"

namespace {

TEST(ProgramContents, TheDocumentOpensRecordsAndTheViewFactsReachTheTable) {
  test_app();
  FixtureInstall install;
  FakePlatform fake;
  FakeMessageBoxes boxes;
  const std::string record = install.Folder() + "user/game.kif";
  {
    Taikyoku empty;
    int format = 0;
    std::filesystem::create_directories(install.Folder() + "user");
    ASSERT_EQ(SaveFile(empty, record, 0, format), 1);
  }
  CKVS2App app(fake.Make(install.Folder()));
  ASSERT_EQ(app.InitInstance({record}), kStartUpRunning);
  EXPECT_EQ(app.Game().path, record);
  EXPECT_EQ(app.Recent().Entries(), (std::vector<std::string>{record}));
  ASSERT_NE(app.Frame()->centralWidget(), nullptr);

  // A file the document cannot read: its message, the game as it was.
  install.Write("notes.txt", "not a record");
  EXPECT_EQ(app.OpenRecord(install.Folder() + "notes.txt"), 0);
  ASSERT_FALSE(boxes.Boxes().empty());
  EXPECT_EQ(app.Game().path, record);

  // The record window exists: ウィンドウ再配置 is enabled.
  app.Frame()->UpdateCommandStates();
  EXPECT_TRUE(app.Frame()->Action(kCmdArrangeWindows)->isEnabled());
  app.Shutdown();
}

}  // namespace
