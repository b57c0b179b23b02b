// Showing a CDibImage through Qt: a Format_Indexed8 QImage with the image's
// colour table, its rows turned top row first. Palette realisation has no
// counterpart here; the colour table travels with every image.
#include <QImage>
#include <QList>
#include <QPainter>
#include <algorithm>
#include <cstring>

#include "frontend/images/dib_image.h"

QImage CDibImage::ToQImage() const {
  if (IsEmpty()) return QImage();
  QImage image(Width(), Height(), QImage::Format_Indexed8);
  QList<QRgb> table(256);
  for (int i = 0; i < 256; ++i) table[i] = qRgb(Colors()[i].red, Colors()[i].green, Colors()[i].blue);
  image.setColorTable(table);
  for (int y = 0; y < Height(); ++y) std::memcpy(image.scanLine(y), Row(y), Width());
  return image;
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
  painter.drawImage(QPoint(x, y), ToQImage(), QRect(source_x, source_y, width, height));
}
