// Glyph masks stamped into 8-bit pictures.
#include "frontend/images/fitted_text.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QString>
#include <algorithm>

namespace {

// A mask pixel at least this grey counts as ink.
constexpr int kInkThreshold = 128;

// Left and top have the value 0, so no bit can be tested for them and they are the fall-through
// cases. Where both bits of a pair are set, centring wins over right or bottom.
int qt_alignment(int format) {
  int flags = 0;
  if (format & kTextCenter) {
    flags |= Qt::AlignHCenter;
  } else if (format & kTextRight) {
    flags |= Qt::AlignRight;
  } else {
    flags |= Qt::AlignLeft;
  }
  if (format & kTextVCenter) {
    flags |= Qt::AlignVCenter;
  } else if (format & kTextBottom) {
    flags |= Qt::AlignBottom;
  } else {
    flags |= Qt::AlignTop;
  }
  if (format & kTextWordBreak) flags |= Qt::TextWordWrap;
  return flags;
}

// Counts separators plus one, so "a\nb" gives 2, a trailing newline adds an empty last line, and
// empty text gives 1. The result is therefore usable as a divisor.
int count_lines(std::string_view text) {
  return 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

}  // namespace

QFont GothicFont(int pixel_height, bool bold, bool proportional) {
  QFont font;
  font.setFamilies(proportional
                       ? QStringList{"IPAPGothic", "IPAGothic", "Noto Sans CJK JP", "Noto Sans JP"}
                       : QStringList{"IPAGothic", "IPAPGothic", "Noto Sans Mono CJK JP",
                                     "Noto Sans CJK JP"});
  font.setStyleHint(QFont::SansSerif);
  // Qt accepts only pixel sizes above zero, hence the lower bound of 1.
  font.setPixelSize(std::max(1, pixel_height));
  font.setWeight(bold ? QFont::Black : QFont::Normal);
  font.setHintingPreference(QFont::PreferFullHinting);
  return font;
}

void StampText(CDibImage& image, const TextBox& box, const QFont& font, std::string_view text,
               int format, int index, int dx, int dy) {
  const int width = box.right - box.left;
  const int height = box.bottom - box.top;
  if (image.IsEmpty() || width <= 0 || height <= 0 || text.empty()) return;

  // Unclipped text may spill out of its box: render into a mask with a margin.
  const int margin = (format & kTextNoClip) ? height : 0;
  // With kTextNoClip a 100 x 20 box gets a 140 x 60 mask, one box height of room on each side;
  // otherwise the mask is the box itself and its edge does the clipping.
  QImage mask(width + 2 * margin, height + 2 * margin, QImage::Format_Grayscale8);
  mask.fill(0);
  {
    // Glyphs are stamped as one palette index: rendered without smoothing,
    // so thin strokes keep their pixels instead of falling below the cut.
    QFont crisp = font;
    crisp.setStyleStrategy(QFont::NoAntialias);
    QPainter painter(&mask);
    painter.setPen(QColor(255, 255, 255));
    painter.setFont(crisp);
    painter.drawText(QRect(margin, margin, width, height), qt_alignment(format),
                     QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
  }

  // Mask pixel (margin, margin) lands on the box's top left corner, shifted by (dx, dy).
  const int origin_x = box.left - margin + dx;
  const int origin_y = box.top - margin + dy;
  for (int my = 0; my < mask.height(); ++my) {
    const int y = origin_y + my;
    // The mask may hang over any edge of the picture, so rows and columns outside it are skipped
    // before anything is written.
    if (y < 0 || y >= image.Height()) continue;
    const uchar* ink = mask.constScanLine(my);
    uint8_t* row = image.Row(y);
    for (int mx = 0; mx < mask.width(); ++mx) {
      const int x = origin_x + mx;
      if (x < 0 || x >= image.Width() || ink[mx] < kInkThreshold) continue;
      row[x] = static_cast<uint8_t>(index);
    }
  }
}

void DrawFittedText(CDibImage& image, const TextBox& box, bool bold, std::string_view text,
                    int format, int index) {
  // Integer division: a box 50 high with three lines gives 16 pixel glyphs. More lines than pixel
  // rows gives 0, and nothing is drawn.
  const int height = (box.bottom - box.top) / count_lines(text);
  if (height <= 0) return;
  StampText(image, box, GothicFont(height, bold, true), text, format, index);
}
