// CMenuPanelStatic: the start menu's panel, 13 image buttons cut out of a
// normal and a highlighted picture of the design. Buttons 0 (normal game),
// 9 (certification), 10 (settings) and 11 (exit) choose; 12 toggles the
// show-at-start flag; 1 to 8 have places but never react. The mouse comes
// from the host dialog in the panel's coordinates.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "frontend/data/design_config.h"
#include "frontend/dialogs/palette_static.h"

inline constexpr int kMenuToggleButton = 12;

// The first button whose rectangle holds the point, or -1; the buttons that
// never react count as none unless `inert_too`.
int MenuButtonAt(const std::array<MenuItemRect, kMenuItemCount>& rects, int x, int y,
                 bool inert_too);

class CMenuPanelStatic final : public CPaletteStatic {
 public:
  int show_at_start = 0;
  std::array<MenuItemRect, kMenuItemCount> rects{};
  std::string install_folder;  // ends with '/'
  std::string image_base;      // the design's menu image name
  int chosen = -1;

  // Loads "<base>0.bmp" (normal) and "<base>3.bmp" (highlighted) below
  // bitmaps/ into entries 118..245 of the own table; a picture that cannot
  // be read is reported and the panel stays black.
  void LoadImages();
  void Render() override;
  void DrawButton(int button, bool highlighted);

  void OnHover(unsigned flags, int x, int y);
  void OnPress(unsigned flags, int x, int y);
  void OnRelease(unsigned flags, int x, int y);

  int Hovered() const { return hovered_; }
  int PressedButton() const { return pressed_; }
  bool HasImages() const { return normal_ && highlighted_; }

 private:
  std::unique_ptr<CDibImage> normal_;
  std::unique_ptr<CDibImage> highlighted_;
  int hovered_ = -1;
  int pressed_ = -1;
};
