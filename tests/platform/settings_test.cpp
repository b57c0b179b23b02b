/*
 * Runs the same writes and reads against the store in memory and the one on QSettings, so that
 * both keep the same rules, and then checks that values of the second last on disk. Tests call
 * config_home before they make a QtSettings, because it redirects the user's folder through
 * XDG_CONFIG_HOME.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "platform/qt_settings.h"
#include "platform/settings.h"

namespace {

const std::string kTitle = "Korvane２VeskTarnel";

// QSettings finds the user's folder once: point it at a scratch folder
// before any test runs.
const std::filesystem::path& config_home() {
  static const std::filesystem::path path = [] {
    // The process number keeps runs at the same time apart, and the folder is emptied in case an
    // earlier process had the same number.
    auto dir = std::filesystem::temp_directory_path() /
               ("korvane2-settings-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
    return dir;
  }();
  return path;
}

void expect_keeps_values(Settings& settings) {
  // The store must start out empty, or this first read would find a value.
  EXPECT_EQ(settings.Read("Settings", "User1"), std::nullopt);
  settings.Write("Settings", "User1", "4:0:0:1:1:1:1:500:1:0:3:0:992");
  settings.Write("Settings", "UserName", "先手 太郎");
  settings.Write("Battle", "MeasureRank", std::string(162, '0'));
  settings.Write("ControlBars\\State", "Toolbar", "docked");
  settings.Write("Settings", "Sound", "");
  EXPECT_EQ(settings.Read("Settings", "User1"), "4:0:0:1:1:1:1:500:1:0:3:0:992");
  EXPECT_EQ(settings.Read("Settings", "UserName"), "先手 太郎");
  EXPECT_EQ(settings.Read("Battle", "MeasureRank"), std::string(162, '0'));
  EXPECT_EQ(settings.Read("ControlBars\\State", "Toolbar"), "docked");
  EXPECT_EQ(settings.Read("Settings", "Sound"), "");  // empty is not missing
  EXPECT_EQ(settings.Read("Battle", "User1"), std::nullopt);
}

TEST(Settings, BothStoresKeepStringValuesByGroupAndName) {
  config_home();
  MemorySettings memory;
  expect_keeps_values(memory);
  QtSettings qt(kTitle);
  expect_keeps_values(qt);
}

TEST(QtSettings, LastsInTheUsersConfigFolderUnderTheOrganisationAndTitle) {
  const auto& home = config_home();
  {
    // The scope ends this store before the file is looked for, and the title of its own keeps its
    // values apart from the other test's.
    QtSettings settings(kTitle + "-persist");
    settings.Write("Settings", "User2", "1");
  }
  EXPECT_TRUE(std::filesystem::exists(home / "Ostrel" / (kTitle + "-persist.conf")));
  QtSettings again(kTitle + "-persist");
  EXPECT_EQ(again.Read("Settings", "User2"), "1");
}

}  // namespace
