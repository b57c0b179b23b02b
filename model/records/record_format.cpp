/*
 * Chooses a record format from a path's extension, with one table serving both loading and saving.
 * Saving passes over the rows that cannot be saved, so kifu, dat and kvs can be loaded but give no
 * format to save in. Extensions are lower-cased before the comparison, so table rows must be in
 * lower case.
 */
#include "model/records/record_format.h"

#include <array>
#include <string>

namespace {

struct ExtensionEntry {
  const char* extension;
  RecordFormat format;
  bool can_save;
};

constexpr std::array<ExtensionEntry, 6> kExtensions{{
    {"kif", Taikyoku::kFormatKif, true},
    {"kifu", Taikyoku::kFormatKif, false},  // UTF-8 KIF; the writers write CP932 only
    {"csa", Taikyoku::kFormatCsa, true},
    {"zpx", Taikyoku::kFormatZpx, true},
    {"dat", Taikyoku::kFormatZpx, false},
    {"kvs", Taikyoku::kFormatKvs, false},
}};

// The lower-cased extension, or nothing when it is missing or longer than 4.
std::optional<std::string> extension_of(std::string_view path) {
  size_t dot = path.rfind('.');
  if (dot == std::string_view::npos) return std::nullopt;
  std::string_view extension = path.substr(dot + 1);
  // Four is the length of kifu, the longest row; a longer extension in the table would need a
  // higher limit.
  if (extension.empty() || extension.size() > 4) return std::nullopt;
  std::string lower(extension);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

std::optional<RecordFormat> lookup(std::string_view path, bool saving) {
  auto extension = extension_of(path);
  if (!extension) return std::nullopt;
  for (const auto& entry : kExtensions) {
    if (*extension == entry.extension && (entry.can_save || !saving)) return entry.format;
  }
  return std::nullopt;
}

}  // namespace

std::optional<RecordFormat> RecordFormatForLoading(std::string_view path) { return lookup(path, false); }

std::optional<RecordFormat> RecordFormatForSaving(std::string_view path) { return lookup(path, true); }

// An empty optional is unequal to any string, so a path without an extension gives false.
bool RecordExtensionIsUtf8(std::string_view path) { return extension_of(path) == "kifu"; }
