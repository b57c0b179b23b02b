/*
 * Keeps an indexed-colour surface and its table for a control. The first Paint calls CreateSurface
 * with the client size and then Render, so SetClientSize has to come before it; later paints reuse
 * the surface. Subclasses reach the host through Invalidate and EndDialog, which do nothing while
 * no callback is set.
 */
#include "frontend/dialogs/palette_static.h"

#include <fstream>

CPaletteStatic::CPaletteStatic() {
  for (int i = 0; i < 256; ++i) {
    colors_[i].red = 0;
    colors_[i].green = static_cast<uint8_t>(i);
    colors_[i].blue = static_cast<uint8_t>(255 - i);
    colors_[i].reserved = 0;
  }
  IdentityPalette scratch;
  CreateIdentityPalette(scratch, colors_);
}

CPaletteStatic::~CPaletteStatic() = default;

void CPaletteStatic::SetClientSize(int width, int height) {
  client_width_ = width;
  client_height_ = height;
}

int CPaletteStatic::CreateSurface(int width, int height) {
  if (!CreateIdentityPalette(palette_, colors_)) return 0;
  // The statics draw their dark edges and text in entry 15, outside every
  // merged range; it is black whatever table the host copied in.
  colors_[kPaletteBlack] = RgbQuad{0, 0, 0, 0};
  auto surface = std::make_unique<CDibImage>();
  if (!surface->Create(width, height)) {
    // With the old surface dropped, the next Paint tries to make one again.
    surface_.reset();
    return 0;
  }
  surface->Colors() = colors_;
  surface_ = std::move(surface);
  return 1;
}

const CDibImage* CPaletteStatic::Paint() {
  if (!surface_) {
    if (!CreateSurface(client_width_, client_height_)) return nullptr;
    Render();
  }
  // Pixels hold table indices, so copying the table at each paint shows the host's colour changes
  // without a new Render.
  surface_->Colors() = colors_;
  return surface_.get();
}

void CPaletteStatic::Invalidate() {
  if (invalidate_) invalidate_();
}

void CPaletteStatic::EndDialog() {
  if (end_dialog_) end_dialog_();
}

std::unique_ptr<CDibImage> ReadBitmapFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return nullptr;
  auto image = std::make_unique<CDibImage>();
  if (!image->Read(file)) return nullptr;
  return image;
}
