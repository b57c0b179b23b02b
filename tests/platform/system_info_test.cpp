/*
 * Asks the real machine and environment, so the limits are loose and the system name must begin
 * with Linux. The install folder test changes KORVANE2_HOME for the whole process.
 */
#include "platform/system_info.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/install_folder.h"

namespace {

TEST(SystemInfo, AnswersForThisMachineAndFailsForAMissingPath) {
  SystemInfo& info = system_info();
  EXPECT_GT(info.PhysicalMemoryBytes(), int64_t{32} << 20);
  EXPECT_GE(info.FreeDiskBytes("/"), 0);
  EXPECT_EQ(info.FreeDiskBytes("/no/such/folder/here"), -1);
  EXPECT_EQ(info.SystemName().rfind("Linux", 0), 0u) << info.SystemName();
}

TEST(InstallFolder, IsTheHomeVariableOrElseTheExecutablesFolder) {
  const char* saved = std::getenv("KORVANE2_HOME");
  // Copied now, because the pointer from getenv may not survive setenv or unsetenv.
  std::string saved_value = saved ? saved : "";

  setenv("KORVANE2_HOME", "/opt/korvane2", 1);
  // The result ends in one slash either way, so a file name can be appended directly.
  EXPECT_EQ(find_install_folder(), "/opt/korvane2/");
  setenv("KORVANE2_HOME", "/opt/korvane2/", 1);
  EXPECT_EQ(find_install_folder(), "/opt/korvane2/");

  unsetenv("KORVANE2_HOME");
  std::optional<std::string> folder = find_install_folder();
  ASSERT_TRUE(folder);
  EXPECT_EQ(folder->back(), '/');
  EXPECT_TRUE(std::filesystem::exists(*folder + "platform_system_info"));

  if (saved) setenv("KORVANE2_HOME", saved_value.c_str(), 1);
}

}  // namespace
