// The board designs and piece sets of "data/configV2.dat", read once at
// start-up. A design holds its pictures and, for six window sizes, the pixel
// layout of board, hands, clocks, names and record window (the numbers k0 to
// k36, whose meaning the board view gives them), plus its start-menu panel.
// Designs are chained in file order; the piece sets are a list of picture
// sheets with the names the design page shows.
//
// The file is CP932 text of keyword lines:
//   %total T                      the number of designs
//   %number f background name     design f (0 to T - 1), then for it:
//   %data k0 board k1 ... k30 clock k31 k32 k33 k35 k34 k36   six times
//   %menufile image width height
//   %menuitem left top right bottom                           13 times
//   %koma N                       after the designs, N piece sets:
//   %data sheet name
// Any line that is not the keyword looked for next is passed over, so blank
// and comment lines may stand anywhere.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

inline constexpr char kDesignConfigFile[] = "data/configV2.dat";

// Start-up shows this and ends when the configuration cannot be read.
inline constexpr char kDesignConfigFailureMessage[] =
    "デザインデータの読み込みに失敗しました。メモリが足りないか、data\\configV2.dat "
    "ファイルが壊れている可能性があります。";

inline constexpr int kDesignSizeCount = 6;
inline constexpr int kDesignLayoutNumbers = 37;  // k0 .. k36
inline constexpr int kMenuItemCount = 13;
// Picture names and design names are kept to this many CP932 bytes.
inline constexpr size_t kDesignNameBytes = 63;

// The piece cell of size variant `index`: 24, 32, ... 64 pixels.
constexpr int design_cell_size(int index) { return 24 + 8 * index; }

// One size variant of a design. Picture names are below "bitmaps/".
struct DesignSize {
  std::string board_image;
  std::string clock_image;
  // k1, k2 board picture size; k3, k4 smallest client size (the view's current
  // copy holds the centring offsets there); k5, k6 square size; k7, k8 corner
  // of the squares; k9-k12 hand boxes 0 and 1; k15-k20 clock areas A and B and
  // their size; k21-k26 name boxes A and B and their size; k27-k30 record
  // window place and size; k31-k36 clock glyph widths and row height.
  // k0, k13 and k14 are kept but unused.
  std::array<int, kDesignLayoutNumbers> k{};
};

struct MenuItemRect {
  int left = 0, top = 0, right = 0, bottom = 0;
};

struct DesignRecord {
  DesignRecord() = default;
  DesignRecord(const DesignRecord&) = delete;
  DesignRecord& operator=(const DesignRecord&) = delete;
  // Frees the rest of the chain first, one record at a time.
  ~DesignRecord();

  std::string display_name;
  std::string background_image;
  std::array<DesignSize, kDesignSizeCount> sizes;
  DesignSize current;  // the variant in use, copied and centred by the view
  std::string menu_image;
  int menu_width = 0, menu_height = 0;
  std::array<MenuItemRect, kMenuItemCount> menu_items{};
  std::unique_ptr<DesignRecord> next;  // null at the end of the chain
};

struct PieceSet {
  std::string sheet_name;    // the view loads "bitmaps/<sheet_name><cell size>.bmp"
  std::string display_name;  // shown in the design page's list
};

struct DesignConfig {
  std::unique_ptr<DesignRecord> designs;  // head of the chain
  int design_count = 0;
  std::vector<PieceSet> piece_sets;
};

// Reads the configuration from its CP932 text into `config`, replacing what it
// held. 1 on success; 0 when a line is malformed or the text ends early, and
// `config` is then empty (no designs, no piece sets).
int ReadDesignConfig(std::string_view text, DesignConfig& config);

// The same from install folder (ending with '/') + "data/configV2.dat"; 0 as
// well when the file cannot be read.
int LoadDesignConfig(const std::string& install_folder, DesignConfig& config);
