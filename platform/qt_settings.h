// Settings over QSettings, for the current user, under the organisation
// "Ostrel" and the application's title (on Linux a file below
// $XDG_CONFIG_HOME/Ostrel/). A group written with a backslash
// ("ControlBars\State") is a subgroup.
#pragma once

#include <QSettings>

#include "platform/settings.h"

inline constexpr const char* kSettingsOrganisation = "Ostrel";

class QtSettings final : public Settings {
 public:
  explicit QtSettings(const std::string& application_title);

  std::optional<std::string> Read(std::string_view group, std::string_view name) override;
  // Written through to the file at once, as the values are few.
  void Write(std::string_view group, std::string_view name, std::string_view value) override;

 private:
  QSettings settings_;
};
