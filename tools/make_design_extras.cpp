// The pictures outside the designs: the certification grid pictures, the
// toolbar strip and the program icon.
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <map>

#include "tools/make_design_draw.h"

namespace design_draw {

using design_paint::mix;

namespace {

// hills runs from the farthest range to the nearest, the order in which paint_sky lays them over
// each other.
struct Sky {
  QColor top, horizon, sun, hills[3];
};

// The keys are the values a certification source may give as its sky; draw_nintei refuses others.
const std::map<std::string, Sky> kSkies = {
    {"dawn", {QColor(28, 44, 104), QColor(250, 176, 96), QColor(255, 236, 170),
              {QColor(120, 96, 120), QColor(74, 62, 96), QColor(36, 32, 60)}}},
    {"dusk", {QColor(18, 14, 44), QColor(214, 84, 56), QColor(255, 196, 110),
              {QColor(104, 48, 64), QColor(62, 28, 48), QColor(26, 14, 30)}}},
};

// Needs a square image with 32-bit pixels: the width serves as the height too, and the rows are
// written as QRgb. The gradient is written before the painter opens, then glow, sun and hills go
// over it.
void paint_sky(QImage& image, const Sky& sky) {
  const int size = image.width();
  for (int y = 0; y < size; ++y) {
    QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    // t reaches 1 at 0.7 of the height, row 252 of 360, and is capped from there down. The power
    // makes the change slow at the top: row 126 gives 0.5 to the 1.4, about 0.38 instead of 0.5.
    const double t = std::pow(double(y) / (size * 0.7), 1.4);
    const QColor c = mix(sky.top, sky.horizon, std::min(1.0, t));
    for (int x = 0; x < size; ++x) row[x] = c.rgb();
  }
  QPainter p;
  design_paint::begin_smooth(p, image);
  // The glow shares its centre with the sun disc and fades from alpha 200 to 0, so filling the
  // whole image leaves the sky beyond the radius unchanged.
  QRadialGradient glow(QPointF(size * 0.68, size * 0.42), size * 0.45);
  glow.setColorAt(0, QColor(sky.sun.red(), sky.sun.green(), sky.sun.blue(), 200));
  glow.setColorAt(1, QColor(sky.sun.red(), sky.sun.green(), sky.sun.blue(), 0));
  p.fillRect(image.rect(), glow);
  p.setPen(Qt::NoPen);
  p.setBrush(sky.sun);
  p.drawEllipse(QPointF(size * 0.68, size * 0.42), size * 0.08, size * 0.08);
  // Three ranges of hills, the nearest the darkest.
  for (int layer = 0; layer < 3; ++layer) {
    QPainterPath hill;
    // Each range starts 0.09 of the size lower than the one behind it: 208.8, 241.2 and 273.6 for
    // size 360.
    const double base = size * (0.58 + 0.09 * layer);
    // The outline begins and ends in the bottom corners, so the fill reaches down to the lower
    // edge.
    hill.moveTo(0, size);
    for (int x = 0; x <= size; x += 2) {
      // The layer enters the coordinates as well as the third argument, so the ranges do not
      // sample the same noise.
      const double n = design_paint::fractal_noise(x * 0.012 + layer * 7, layer * 3.0, 41 + layer, 4);
      // y grows downwards, so more noise means a higher ridge: n 0.5 at size 360 lifts it 0.13 x
      // 360 = 46.8 pixels above base.
      hill.lineTo(x, base - size * (0.05 + 0.16 * n));
    }
    hill.lineTo(size, size);
    hill.closeSubpath();
    p.setBrush(sky.hills[layer]);
    p.drawPath(hill);
  }
}

// The stroke goes first and the fill covers its inner half, so the letters keep their full weight
// and a width of 5 shows as a rim of 2.5.
void outlined_text(QPainter& p, const QPainterPath& text, QColor fill, QColor outline, double width) {
  p.setPen(QPen(outline, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
  p.drawPath(text);
  p.setPen(Qt::NoPen);
  p.setBrush(fill);
  p.drawPath(text);
}

// Toolbar shapes on a 24 x 24 button.
using Shape = void (*)(QPainter&);

// x and y are the upper left corner of the bounding box for both directions; right only decides
// which side the tip is on.
QPainterPath triangle(double x, double y, double w, double h, bool right) {
  QPainterPath path;
  if (right) {
    path.moveTo(x, y);
    path.lineTo(x + w, y + h / 2);
    path.lineTo(x, y + h);
  } else {
    path.moveTo(x + w, y);
    path.lineTo(x, y + h / 2);
    path.lineTo(x + w, y + h);
  }
  path.closeSubpath();
  return path;
}

const QColor kTransport(44, 66, 112);

void transport(QPainter& p, std::initializer_list<QPainterPath> parts) {
  p.setPen(QPen(QColor(20, 30, 56), 1.0));
  p.setBrush(kTransport);
  for (const QPainterPath& part : parts) p.drawPath(part);
}

// Spans y 6 to 18 like the triangles of shape_first and shape_last, which it stands beside.
QPainterPath bar(double x) {
  QPainterPath path;
  path.addRect(QRectF(x, 6, 2.5, 12));
  return path;
}

void shape_pause(QPainter& p) {
  p.setPen(QPen(QColor(120, 60, 0), 1.0));
  p.setBrush(QColor(240, 150, 30));
  // A pen of width 1 centred on a half coordinate covers a whole pixel column, 6 to 7 here. With
  // their outlines the two bars cover 6 to 11 and 13 to 18, leaving 6 pixels free on either side
  // of the button.
  p.drawRoundedRect(QRectF(6.5, 5.5, 4, 13), 1, 1);
  p.drawRoundedRect(QRectF(13.5, 5.5, 4, 13), 1, 1);
}
void shape_resume(QPainter& p) {
  p.setPen(QPen(QColor(20, 90, 30), 1.0));
  p.setBrush(QColor(60, 170, 70));
  p.drawEllipse(QRectF(3.5, 3.5, 17, 17));
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  // The triangle's centre of gravity, 10 + 6.5 / 3 or about 12.2, lies close to the circle's
  // centre at 12, so it looks centred though its box is not.
  p.drawPath(triangle(10, 7.5, 6.5, 9, true));
}
void shape_resign(QPainter& p) {
  p.setPen(QPen(QColor(70, 50, 30), 1.6));
  p.drawLine(QPointF(6.5, 3.5), QPointF(6.5, 21));
  QPainterPath flag;
  flag.moveTo(7.5, 4.5);
  flag.cubicTo(11, 3, 14, 7, 19.5, 5);
  flag.lineTo(19.5, 13);
  flag.cubicTo(14, 15, 11, 11, 7.5, 12.5);
  flag.closeSubpath();
  p.setPen(QPen(QColor(90, 90, 90), 1.0));
  p.setBrush(Qt::white);
  p.drawPath(flag);
}
void shape_undo(QPainter& p) {
  p.setPen(QPen(QColor(30, 80, 170), 2.6, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  // Qt counts arc angles in sixteenths of a degree, from three o'clock, with negative spans
  // clockwise. The arc starts at the top, where the arrow head joins it, and runs 250 degrees over
  // the right and the bottom to the left side.
  p.drawArc(QRectF(6, 6, 13, 12), 90 * 16, -250 * 16);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(30, 80, 170));
  QPainterPath head;
  head.moveTo(4, 6);
  head.lineTo(12, 1.5);
  head.lineTo(12, 10.5);
  head.closeSubpath();
  p.drawPath(head);
}
void shape_hint(QPainter& p) {
  p.setPen(QPen(QColor(140, 110, 0), 1.0));
  p.setBrush(QColor(255, 220, 60));
  p.drawEllipse(QRectF(6.5, 2.5, 11, 11));
  p.setBrush(QColor(150, 150, 150));
  p.drawRect(QRectF(9.5, 13.5, 5, 6));
  p.setPen(QPen(QColor(90, 90, 90), 1.0));
  p.drawLine(QPointF(9.5, 16.5), QPointF(14.5, 16.5));
}
void shape_first(QPainter& p) { transport(p, {bar(4), triangle(7, 6, 6, 12, false), triangle(13, 6, 6, 12, false)}); }
void shape_rewind(QPainter& p) { transport(p, {triangle(5, 6, 7, 12, false), triangle(12, 6, 7, 12, false)}); }
void shape_back(QPainter& p) { transport(p, {triangle(8, 5, 8, 14, false)}); }
void shape_stop(QPainter& p) {
  QPainterPath square;
  square.addRect(QRectF(7, 7, 10, 10));
  transport(p, {square});
}
void shape_forward(QPainter& p) { transport(p, {triangle(8, 5, 8, 14, true)}); }
void shape_fast(QPainter& p) { transport(p, {triangle(5, 6, 7, 12, true), triangle(12, 6, 7, 12, true)}); }
void shape_last(QPainter& p) { transport(p, {triangle(5, 6, 6, 12, true), triangle(11, 6, 6, 12, true), bar(17.5)}); }

// "menu" is absent because its button needs the piece set and the fonts, which a Shape does not
// receive; draw_toolbar paints it itself.
const std::map<std::string, Shape> kShapes = {
    {"pause", shape_pause},   {"resume", shape_resume},   {"resign", shape_resign},
    {"undo", shape_undo},     {"hint", shape_hint},       {"first", shape_first},
    {"rewind", shape_rewind}, {"back", shape_back},       {"stop", shape_stop},
    {"forward", shape_forward}, {"fast", shape_fast},     {"last", shape_last},
};

}  // namespace

QImage draw_nintei(const design_source::NinteiSource& nintei,
                   const design_source::PieceSetSource& pieces, const design_paint::Fonts& fonts) {
  auto sky = kSkies.find(nintei.sky);
  if (sky == kSkies.end()) {
    throw design_source::SourceError(nintei.file + ": unknown sky '" + nintei.sky + "'");
  }
  QImage image(kNinteiSize, kNinteiSize, QImage::Format_RGB32);
  paint_sky(image, sky->second);
  QPainter p;
  design_paint::begin_smooth(p, image);
  // Moving before turning makes the piece tilt about its own centre, at (108, 208.8). The restore
  // brings back plain image coordinates for the two texts.
  p.save();
  p.translate(kNinteiSize * 0.30, kNinteiSize * 0.58);
  p.rotate(-8);
  paint_piece(p, pieces, 8, QString::fromStdString(nintei.sign), kNinteiSize * 0.38, fonts);
  p.restore();
  QPainterPath title = design_paint::fitted_text(QString::fromStdString(nintei.title),
                                                 fonts.gothic, 700, QRectF(40, 36, 280, 70));
  outlined_text(p, title, QColor(255, 255, 255), QColor(20, 16, 30), 5);
  QPainterPath course = design_paint::fitted_text("棋力認定", fonts.gothic, 700,
                                                  QRectF(110, 300, 140, 34));
  outlined_text(p, course, QColor(255, 240, 200), QColor(20, 16, 30), 4);
  return image;
}

QImage draw_toolbar(const design_source::CommonSource& common,
                    const design_source::PieceSetSource& pieces, const design_paint::Fonts& fonts) {
  QImage strip(kToolbarButton * static_cast<int>(common.toolbar.size()), kToolbarButton,
               QImage::Format_ARGB32);
  strip.fill(Qt::transparent);
  QPainter p;
  design_paint::begin_smooth(p, strip);
  for (size_t i = 0; i < common.toolbar.size(); ++i) {
    const std::string& shape = common.toolbar[i].shape;
    // Saving and restoring around each button undoes its shift, so button 2 starts at 48 rather
    // than adding to earlier shifts, and also drops the pen and brush a shape leaves behind.
    p.save();
    p.translate(static_cast<double>(i * kToolbarButton), 0);
    if (shape == "menu") {
      p.translate(12, 12.5);
      // The empty text gives a blank piece, leaving its face free for the three menu lines, which
      // are placed relative to the piece's centre.
      paint_piece(p, pieces, 8, "", 24, fonts);
      p.setPen(QPen(QColor(90, 60, 30), 1.4));
      for (double y : {-3.0, 1.0, 5.0}) p.drawLine(QPointF(-4, y), QPointF(4, y));
    } else {
      auto it = kShapes.find(shape);
      if (it == kShapes.end()) throw design_source::SourceError("unknown toolbar shape '" + shape + "'");
      it->second(p);
    }
    p.restore();
  }
  return strip;
}

QImage draw_icon(const design_source::CommonSource& common,
                 const design_source::PieceSetSource& pieces, const design_paint::Fonts& fonts) {
  QImage icon(common.icon_size, common.icon_size, QImage::Format_ARGB32);
  icon.fill(Qt::transparent);
  QPainter p;
  design_paint::begin_smooth(p, icon);
  // paint_piece centres on the origin, so the origin moves to the middle; dividing by 2.0 keeps
  // the half pixel of an odd size, 16.5 for 33.
  p.translate(common.icon_size / 2.0, common.icon_size / 2.0);
  paint_piece(p, pieces, 8, QString::fromStdString(common.icon_text), common.icon_size, fonts);
  return icon;
}

}  // namespace design_draw
