/*
 * Keeps a short list of distinct paths, newest first, and copies it to and from numbered settings
 * entries.
 */
#include "frontend/app/recent_files.h"

#include <algorithm>

namespace {

constexpr char kRecentGroup[] = "Recent File List";

std::string entry_name(int index) { return "File" + std::to_string(index + 1); }

}  // namespace

void RecentFiles::Add(const std::string& path) {
  if (path.empty()) return;
  // Removing the old copy first keeps each path listed once.
  std::erase(entries_, path);
  entries_.insert(entries_.begin(), path);
  if (entries_.size() > kRecentFileCount) entries_.resize(kRecentFileCount);
}

void RecentFiles::Remove(int index) {
  if (index >= 0 && index < static_cast<int>(entries_.size())) entries_.erase(entries_.begin() + index);
}

void RecentFiles::Load(Settings& settings) {
  entries_.clear();
  for (int i = 0; i < kRecentFileCount; ++i) {
    const auto path = settings.Read(kRecentGroup, entry_name(i));
    // Skips empty and repeated entries, so later ones move up and the list has no gaps.
    if (path && !path->empty() && std::find(entries_.begin(), entries_.end(), *path) == entries_.end()) {
      entries_.push_back(*path);
    }
  }
}

void RecentFiles::Save(Settings& settings) const {
  for (int i = 0; i < kRecentFileCount; ++i) {
    // Unused slots are written as empty text, so a removed path does not return at the next Load.
    settings.Write(kRecentGroup, entry_name(i),
                   i < static_cast<int>(entries_.size()) ? entries_[i] : std::string());
  }
}
