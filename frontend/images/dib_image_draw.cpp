// Showing a CDibImage through Qt: a Format_Indexed8 QImage with the image's
// colour table, its rows turned top row first. Palette realisation has no
// counterpart here; the colour table travels with every image.
#include <QImage>
#include <QList>
#include <QPainter>
#include <algorithm>
#include <cstring>

#include "frontend/images/dib_image.h"

namespace {

// The part (x, y, width, height) of an image, already inside it, as an
// Indexed8 QImage with the image's colour table.
QImage indexed_part(const CDibImage& source, int x, int y, int width, int height) {
  QImage image(width, height, QImage::Format_Indexed8);
  QList<QRgb> table(256);
  for (int i = 0; i < 256; ++i) {
    table[i] = qRgb(source.Colors()[i].red, source.Colors()[i].green, source.Colors()[i].blue);
  }
  image.setColorTable(table);
  for (int row = 0; row < height; ++row) {
    std::memcpy(image.scanLine(row), source.Row(y + row) + x, width);
  }
  return image;
}

}  // namespace

QImage CDibImage::ToQImage() const {
  if (IsEmpty()) return QImage();
  return indexed_part(*this, 0, 0, Width(), Height());
}

void CDibImage::Draw(QPainter& painter, int x, int y) const {
  if (IsEmpty()) return;
  painter.drawImage(QPoint(x, y), ToQImage());
}

void CDibImage::DrawPart(QPainter& painter, int x, int y, int source_x, int source_y, int width,
                         int height) const {
  if (IsEmpty()) return;
  width = std::min(width, Width());
  height = std::min(height, Height());
  // Only the part is converted, so a small copy stays small.
  if (source_x < 0) {
    x -= source_x;
    width += source_x;
    source_x = 0;
  }
  if (source_y < 0) {
    y -= source_y;
    height += source_y;
    source_y = 0;
  }
  width = std::min(width, Width() - source_x);
  height = std::min(height, Height() - source_y);
  if (width <= 0 || height <= 0) return;
  painter.drawImage(QPoint(x, y), indexed_part(*this, source_x, source_y, width, height));
}
