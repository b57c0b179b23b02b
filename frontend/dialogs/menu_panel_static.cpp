/*
 * Paints the panel by copying button rectangles out of two pictures and turns mouse events into a
 * choice or a toggle. LoadImages has to run before Render for the pictures to appear. OnHover
 * decides which button OnPress captures, and OnRelease acts only when the mouse is still over that
 * button.
 */
#include "frontend/dialogs/menu_panel_static.h"

#include "frontend/ui/texts.h"
#include "platform/message_box.h"

namespace {

constexpr int kPanelStart = 118;
constexpr int kPanelCount = 128;  // entries 118..245

bool is_inert(int button) { return button >= 1 && button <= 8; }

// The right and bottom edges are outside, so two rectangles that share an edge never both claim a
// point.
bool contains(const MenuItemRect& r, int x, int y) {
  return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

}  // namespace

int MenuButtonAt(const std::array<MenuItemRect, kMenuItemCount>& rects, int x, int y,
                 bool inert_too) {
  for (int i = 0; i < kMenuItemCount; ++i) {
    if (contains(rects[i], x, y)) return (!inert_too && is_inert(i)) ? -1 : i;
  }
  return -1;
}

void CMenuPanelStatic::LoadImages() {
  const std::string base = install_folder + "bitmaps/" + image_base;
  normal_ = ReadBitmapFile(base + "0.bmp");
  highlighted_ = ReadBitmapFile(base + "3.bmp");
  // Both pictures are kept or neither, which is why Render can test normal_ alone.
  if (!normal_ || !highlighted_) {
    normal_.reset();
    highlighted_.reset();
    show_exclamation(kBackgroundImageFailed);
    return;
  }
  const int next = MergeImagePalette(Colors(), *normal_, kPanelStart, kPanelCount, 0);
  // The second merge continues where the first stopped: a return value of 150 gives the offset 150
  // - 118 = 32.
  MergeImagePalette(Colors(), *highlighted_, kPanelStart, kPanelCount, next - kPanelStart);
  // Copied only after both merges, so that each picture's table also holds the colours the other
  // one added.
  normal_->Colors() = Colors();
  highlighted_->Colors() = Colors();
}

void CMenuPanelStatic::Render() {
  CDibImage* surface = Surface();
  if (!surface) return;
  if (!normal_) {
    surface->FillRect(0, 0, surface->Width(), surface->Height(), kPaletteBlack);
    return;
  }
  surface->CopyRect(0, 0, surface->Width(), surface->Height(), *normal_, 0, 0);
  for (int i = 0; i < kMenuItemCount; ++i) DrawButton(i, false);
  if (show_at_start) DrawButton(kMenuToggleButton, true);
}

void CMenuPanelStatic::DrawButton(int button, bool highlighted) {
  CDibImage* surface = Surface();
  if (!surface || !HasImages() || button < 0 || button >= kMenuItemCount) return;
  const MenuItemRect& r = rects[button];
  surface->CopyRect(r.left, r.top, r.right - r.left, r.bottom - r.top,
                    highlighted ? *highlighted_ : *normal_, r.left, r.top);
}

void CMenuPanelStatic::OnHover(unsigned, int x, int y) {
  const int h = MenuButtonAt(rects, x, y, false);
  // While a button is held the highlight stays frozen on it, even when the mouse is dragged away.
  if (h == hovered_ || pressed_ != -1) return;
  // The toggle's picture shows the flag, so hovering must not redraw it.
  if (hovered_ != -1 && hovered_ != kMenuToggleButton) DrawButton(hovered_, false);
  hovered_ = h;
  if (h != -1 && h != kMenuToggleButton) DrawButton(h, true);
  Invalidate();
}

void CMenuPanelStatic::OnPress(unsigned, int, int) {
  if (hovered_ != -1) pressed_ = hovered_;
}

void CMenuPanelStatic::OnRelease(unsigned flags, int x, int y) {
  const int b = MenuButtonAt(rects, x, y, true);
  if (b != -1 && b == pressed_) {
    if (b == kMenuToggleButton) {
      show_at_start = show_at_start ? 0 : 1;
      DrawButton(kMenuToggleButton, show_at_start != 0);
      Invalidate();
    } else {
      chosen = b;
      EndDialog();
    }
  }
  pressed_ = -1;
  // Needs pressed_ cleared first, or OnHover would return early; it moves the highlight to
  // wherever the mouse was let go.
  OnHover(flags, x, y);
}
