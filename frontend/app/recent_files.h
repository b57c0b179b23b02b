// The recent-file list of the File menu: the four records last opened or
// saved, newest first, kept in the settings as "Recent File List" / "File1"
// to "File4".
#pragma once

#include <string>
#include <vector>

#include "platform/settings.h"

inline constexpr int kRecentFileCount = 4;

class RecentFiles {
 public:
  // Puts `path` first (moving it up when it is already listed).
  void Add(const std::string& path);
  void Remove(int index);
  const std::vector<std::string>& Entries() const { return entries_; }

  void Load(Settings& settings);
  void Save(Settings& settings) const;

 private:
  std::vector<std::string> entries_;
};
