/*
 * Keeps values in a map keyed by the exact group and name, so a backslash has no special meaning
 * and a second write replaces the first.
 */
#include "platform/settings.h"

std::optional<std::string> MemorySettings::Read(std::string_view group, std::string_view name) {
  auto it = values_.find({std::string(group), std::string(name)});
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

void MemorySettings::Write(std::string_view group, std::string_view name, std::string_view value) {
  values_[{std::string(group), std::string(name)}] = std::string(value);
}
