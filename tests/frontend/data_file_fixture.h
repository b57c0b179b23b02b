// Helpers for the tests of the front end's data files: CP932 text from UTF-8
// literals, and a scratch install folder that the files are written into.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "common/cp932.h"

// CP932 bytes of UTF-8 text the test writes.
inline std::string sj(std::string_view utf8) {
  auto bytes = utf8_to_cp932(utf8);
  EXPECT_TRUE(bytes.has_value()) << utf8;
  return bytes.value_or("");
}

// A folder of its own for each test, removed with everything in it.
class ScratchInstallFolder {
 public:
  ScratchInstallFolder() {
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    path_ = std::filesystem::temp_directory_path() /
            ("korvane2-" + std::string(test->test_suite_name()) + "-" + test->name() + "-" +
             std::to_string(::getpid()));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~ScratchInstallFolder() { std::filesystem::remove_all(path_); }

  // The folder as the readers take it, ending with '/'.
  std::string Folder() const { return path_.string() + "/"; }

  void Write(const std::string& name, const std::string& bytes) const {
    std::filesystem::path file = path_ / name;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
  }

 private:
  std::filesystem::path path_;
};

// `text` with the first `from` replaced by `to`; the test fails when there is none.
inline std::string replaced(std::string text, const std::string& from, const std::string& to) {
  size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}
