// The program's stored settings: string values by group ("Settings",
// "Battle", ...) and name, kept as the program writes them. Qt's QSettings
// stores them at run time (QtSettings); MemorySettings stands in for tests.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

class Settings {
 public:
  virtual ~Settings() = default;
  // The value, or nullopt when it was never written.
  virtual std::optional<std::string> Read(std::string_view group, std::string_view name) = 0;
  virtual void Write(std::string_view group, std::string_view name, std::string_view value) = 0;
};

class MemorySettings final : public Settings {
 public:
  std::optional<std::string> Read(std::string_view group, std::string_view name) override;
  void Write(std::string_view group, std::string_view name, std::string_view value) override;

 private:
  std::map<std::pair<std::string, std::string>, std::string> values_;
};
