#include "frontend/data/design_config.h"

#include <cstdio>
#include <optional>

#include "common/cp932.h"
#include "frontend/data/data_file_words.h"

namespace {

// A picture or design name: a longer one is cut to kDesignNameBytes, between
// characters; nullopt when it is not CP932.
std::optional<std::string> design_name(std::string_view cp932) {
  if (cp932.size() > kDesignNameBytes) cp932 = cp932_bytes_truncate(cp932, kDesignNameBytes);
  return cp932_to_utf8(cp932);
}

// The name word that leads `line`, or "0" when the line has none left.
std::optional<std::string> next_design_name(std::string_view& line) {
  std::string_view word;
  if (!NextWordToken(line, word)) return "0";
  return design_name(word);
}

// "%data" of a size: the line must give all 39 items. The two picture names
// are scanned into buffers as long as the line, so no name can overrun one.
bool scan_design_size(std::string_view rest, DesignSize& size) {
  const std::string text(rest);
  std::string board(text.size() + 1, '\0'), clock(text.size() + 1, '\0');
  std::array<int, kDesignLayoutNumbers>& k = size.k;
  // The line gives k35 before k34.
  int items =
      std::sscanf(text.c_str(),
                  "%i %s %i %i %i %i  %i %i  %i %i  %i %i %i %i %i %i  %i %i %i %i %i %i  "
                  "%i %i %i %i %i %i  %i %i %i %i  %s %i %i %i %i %i %i",
                  &k[0], board.data(), &k[1], &k[2], &k[3], &k[4], &k[5], &k[6], &k[7], &k[8],
                  &k[9], &k[10], &k[11], &k[12], &k[13], &k[14], &k[15], &k[16], &k[17], &k[18],
                  &k[19], &k[20], &k[21], &k[22], &k[23], &k[24], &k[25], &k[26], &k[27], &k[28],
                  &k[29], &k[30], clock.data(), &k[31], &k[32], &k[33], &k[35], &k[34], &k[36]);
  if (items != 39) return false;
  auto board_name = design_name(board.c_str());
  auto clock_name = design_name(clock.c_str());
  if (!board_name || !clock_name) return false;
  size.board_image = std::move(*board_name);
  size.clock_image = std::move(*clock_name);
  return true;
}

bool read_menu_file(std::string_view rest, DesignRecord& design) {
  std::string_view word;
  if (!NextWordToken(rest, word)) return false;
  auto image = design_name(word);
  if (!image) return false;
  design.menu_image = std::move(*image);
  const std::string numbers(rest);
  return std::sscanf(numbers.c_str(), "%i %i", &design.menu_width, &design.menu_height) == 2;
}

bool scan_menu_item(std::string_view rest, MenuItemRect& item) {
  const std::string numbers(rest);
  return std::sscanf(numbers.c_str(), "%i %i %i %i", &item.left, &item.top, &item.right,
                     &item.bottom) == 4;
}

// Design f from the "%number" line that carries f onward; lines with another
// number are passed over.
std::unique_ptr<DesignRecord> read_design(DataFileLines& lines, int f) {
  std::string_view rest;
  for (;;) {
    if (!lines.NextWithKeyword("%number", rest)) return nullptr;
    int number = 0;
    if (NextIntToken(rest, number) && number == f) break;
  }
  auto design = std::make_unique<DesignRecord>();
  auto background = next_design_name(rest);
  auto display = next_design_name(rest);
  if (!background || !display) return nullptr;
  design->background_image = std::move(*background);
  design->display_name = std::move(*display);

  for (DesignSize& size : design->sizes) {
    if (!lines.NextWithKeyword("%data", rest) || !scan_design_size(rest, size)) return nullptr;
  }
  if (!lines.NextWithKeyword("%menufile", rest) || !read_menu_file(rest, *design)) return nullptr;
  for (MenuItemRect& item : design->menu_items) {
    if (!lines.NextWithKeyword("%menuitem", rest) || !scan_menu_item(rest, item)) return nullptr;
  }
  return design;
}

// The "%koma" list. The count is not trusted for an allocation: the list grows
// only by the lines that are really there.
bool read_piece_sets(DataFileLines& lines, std::vector<PieceSet>& piece_sets) {
  std::string_view rest;
  int count = 0;
  if (!lines.NextWithKeyword("%koma", rest) || !NextIntToken(rest, count)) return false;
  for (int i = 0; i < count; ++i) {
    std::string_view sheet, name;
    if (!lines.NextWithKeyword("%data", rest) || !NextWordToken(rest, sheet) ||
        !NextWordToken(rest, name)) {
      return false;
    }
    auto sheet_text = cp932_to_utf8(sheet);
    auto name_text = cp932_to_utf8(name);
    if (!sheet_text || !name_text) return false;
    piece_sets.push_back({std::move(*sheet_text), std::move(*name_text)});
  }
  return true;
}

bool read_config(std::string_view text, DesignConfig& config) {
  DataFileLines lines(text);
  std::string_view rest;
  int total = 0;
  // A configuration without a design leaves the board view nothing to draw.
  if (!lines.NextWithKeyword("%total", rest) || !NextIntToken(rest, total) || total == 0) {
    return false;
  }
  std::unique_ptr<DesignRecord>* tail = &config.designs;
  for (int f = 0; f < total; ++f) {
    *tail = read_design(lines, f);
    if (!*tail) return false;
    tail = &(*tail)->next;
  }
  config.design_count = total;
  return read_piece_sets(lines, config.piece_sets);
}

}  // namespace

DesignRecord::~DesignRecord() {
  std::unique_ptr<DesignRecord> rest = std::move(next);
  while (rest) rest = std::move(rest->next);
}

int ReadDesignConfig(std::string_view text, DesignConfig& config) {
  config = DesignConfig();
  DesignConfig read;
  if (!read_config(text, read)) return 0;
  config = std::move(read);
  return 1;
}

int LoadDesignConfig(const std::string& install_folder, DesignConfig& config) {
  config = DesignConfig();
  std::optional<std::string> text = read_data_file(install_folder + kDesignConfigFile);
  if (!text) return 0;
  return ReadDesignConfig(*text, config);
}
