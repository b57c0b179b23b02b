// CPaletteStatic: a control that draws its content itself into an 8-bit
// surface of its client size, with a 256-entry colour table of its own that
// the host overwrites with the board view's shared table. The surface is
// made and rendered on the first paint; later changes draw into it directly
// and ask for a repaint. The problem grid and the start-menu panel derive
// from it. No window here: PaletteStaticWidget shows one on screen.
#pragma once

#include <functional>
#include <memory>

#include "frontend/images/dib_image.h"
#include "frontend/images/palette_tools.h"

// Palette indices the statics draw with. Entry 15 lies outside every
// merged range and is made black with the surface.
inline constexpr int kPaletteBlack = 15;
inline constexpr int kPaletteGrey = 248;
inline constexpr int kPaletteRed = 249;
inline constexpr int kPaletteWhite = 255;

class CPaletteStatic {
 public:
  // Entry i is (red 0, green i, blue 255 - i), with the fixed colours at the
  // ends of the table.
  CPaletteStatic();
  virtual ~CPaletteStatic();
  CPaletteStatic(const CPaletteStatic&) = delete;
  CPaletteStatic& operator=(const CPaletteStatic&) = delete;

  ColorTable& Colors() { return colors_; }
  const ColorTable& Colors() const { return colors_; }

  // The control's client size, told by the window that shows it.
  void SetClientSize(int width, int height);
  int ClientWidth() const { return client_width_; }
  int ClientHeight() const { return client_height_; }

  // A new surface of width x height with the own colour table: 1, or 0
  // (no surface then) for a size it cannot make.
  int CreateSurface(int width, int height);
  // Draws the content into the surface.
  virtual void Render() {}

  // What a paint needs: the surface, made (client size) and rendered the
  // first time, with the current colour table; null when there is none.
  const CDibImage* Paint();
  CDibImage* Surface() { return surface_.get(); }
  const CDibImage* Surface() const { return surface_.get(); }

  // The window's repaint, and the host dialog's end with OK.
  void SetInvalidate(std::function<void()> invalidate) { invalidate_ = std::move(invalidate); }
  void SetEndDialog(std::function<void()> end_dialog) { end_dialog_ = std::move(end_dialog); }

 protected:
  void Invalidate();
  void EndDialog();

 private:
  ColorTable colors_{};
  IdentityPalette palette_;
  std::unique_ptr<CDibImage> surface_;
  int client_width_ = 0;
  int client_height_ = 0;
  std::function<void()> invalidate_;
  std::function<void()> end_dialog_;
};

// Reads an 8-bit bitmap file into a new image; null when it cannot.
std::unique_ptr<CDibImage> ReadBitmapFile(const std::string& path);
