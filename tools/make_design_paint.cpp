/*
 * Turns text into outlines, computes repeatable noise and wood grain, and flattens soft-edged
 * pictures for a transparency key. The noise is built in layers: hash gives a number for a lattice
 * point, lattice wraps and scales it, value_noise blends four of them, fractal_noise adds octaves,
 * and wood_at turns the result into a colour for fill_wood. The only state kept between calls is
 * the fonts registered with Qt, so load_fonts must run before text is outlined by family name. The
 * functions that write pixels in place need 32-bit images.
 */
#include "tools/make_design_paint.h"

#include <QFont>
#include <QFontDatabase>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace design_paint {

namespace {

// Qt needs its application object before fonts can be registered. A negative id and an empty
// family list both count as failure, so front() below has an element to return.
QString register_font(const std::string& file) {
  int id = QFontDatabase::addApplicationFont(QString::fromStdString(file));
  QStringList families = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
  if (families.isEmpty()) throw design_source::SourceError(file + ": the font cannot be loaded");
  // A collection lists its Japanese face among others; take it when it is there.
  for (const QString& family : families) {
    if (family.contains("JP")) return family;
  }
  return families.front();
}

// Unsigned arithmetic wraps by definition, so negative coordinates are fine and the same input
// gives the same value everywhere. Changing a constant or a shift changes every picture that uses
// noise.
uint32_t hash(int x, int y, uint32_t seed) {
  uint32_t h = seed * 0x9E3779B1u ^ static_cast<uint32_t>(x) * 0x85EBCA77u ^
               static_cast<uint32_t>(y) * 0xC2B2AE3Du;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  return h;
}

double lattice(int x, int y, uint32_t seed, int period) {
  if (period > 0) {
    // The remainder of a negative number is negative in C++, so the period is added and the
    // remainder taken again: with period 8, -1 becomes 7.
    x = ((x % period) + period) % period;
    y = ((y % period) + period) % period;
  }
  // Dropping 8 bits leaves 24, and dividing by 2^24 keeps the result below 1.
  return (hash(x, y, seed) >> 8) / double(1 << 24);
}

double smooth(double t) { return t * t * (3 - 2 * t); }

QFont font_of(const QString& family, int weight, double pixel_size) {
  QFont font(family);
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixel_size))));
  font.setWeight(static_cast<QFont::Weight>(weight));
  // Without merging, Qt does not fill in missing characters from other installed fonts, which
  // would make the pictures depend on the machine.
  font.setStyleStrategy(QFont::NoFontMerging);
  return font;
}

}  // namespace

Fonts load_fonts(const std::string& gothic_file, const std::string& serif_file) {
  Fonts fonts;
  fonts.gothic = register_font(gothic_file);
  // An empty name or "-" means no serif file. The gothic family must already be set, since it
  // stands in here.
  fonts.serif = serif_file.empty() || serif_file == "-" ? fonts.gothic : register_font(serif_file);
  return fonts;
}

QColor colour(design_source::Rgb rgb) { return QColor(rgb.r, rgb.g, rgb.b); }

// Each component is rounded to the nearest integer: 100 towards 200 at 0.25 gives 125. Keep t
// within 0-1, or a component can leave 0-255. The result is opaque whatever the alpha of a and b.
QColor mix(QColor a, QColor b, double t) {
  auto m = [t](int x, int y) { return static_cast<int>(std::lround(x + (y - x) * t)); };
  return QColor(m(a.red(), b.red()), m(a.green(), b.green()), m(a.blue(), b.blue()));
}

QPainterPath fitted_text(const QString& text, const QString& family, int weight,
                         const QRectF& box, double fill) {
  QPainterPath path;
  path.addText(0, 0, font_of(family, weight, 100), text);
  const QRectF ink = path.boundingRect();
  // Empty text or text of spaces has no ink, and the scale below would divide by zero.
  if (ink.isEmpty()) return path;
  // The tighter direction decides: ink of 200 by 100 in a box of 100 by 80 gives min(0.5, 0.8) =
  // 0.5. The transform then acts on points from its last call to its first: ink centre to the
  // origin, scale, move to the box centre.
  const double scale =
      std::min(box.width() * fill / ink.width(), box.height() * fill / ink.height());
  QTransform t;
  t.translate(box.center().x(), box.center().y());
  t.scale(scale, scale);
  t.translate(-ink.center().x(), -ink.center().y());
  return t.map(path);
}

QPainterPath text_at(const QString& text, const QString& family, int weight, double pixel_size,
                     double centre_x, double baseline) {
  QPainterPath path;
  path.addText(0, 0, font_of(family, weight, 100), text);
  const double scale = pixel_size / 100.0;
  QTransform t;
  t.translate(centre_x, baseline);
  t.scale(scale, scale);
  t.translate(-path.boundingRect().center().x(), 0);
  return t.map(path);
}

double value_noise(double x, double y, uint32_t seed, int period) {
  // floor, unlike a cast, rounds negative values down, so the fractions stay in [0, 1) left of and
  // above the origin too.
  const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  const double fx = smooth(x - x0), fy = smooth(y - y0);
  const double a = lattice(x0, y0, seed, period), b = lattice(x0 + 1, y0, seed, period);
  const double c = lattice(x0, y0 + 1, seed, period), d = lattice(x0 + 1, y0 + 1, seed, period);
  return (a + (b - a) * fx) * (1 - fy) + (c + (d - c) * fx) * fy;
}

double fractal_noise(double x, double y, uint32_t seed, int octaves, int period) {
  double sum = 0, weight = 0.5, total = 0;
  for (int o = 0; o < octaves; ++o) {
    sum += weight * value_noise(x, y, seed + o * 101, period);
    total += weight;
    x *= 2;
    y *= 2;
    // The coordinates have doubled, so the period must double too for the tile to repeat at the
    // same place.
    period *= 2;
    weight *= 0.5;
  }
  return sum / total;
}

QRgb wood_at(const Grain& grain, double x, double y) {
  const double u = x / grain.scale, v = y / grain.scale;
  // Gently wandering growth lines, closer in some places than in others.
  const double warp = fractal_noise(u * 0.010, v * 0.003, grain.seed, 3) * 5.0;
  const double g = u * 0.22 + warp;
  double line = 0.5 + 0.5 * std::sin(g * 2 * M_PI);
  // The sixth power narrows the sine's broad waves to thin lines: a peak stays 1, while 0.5 falls
  // to about 0.016.
  line = std::pow(line, 6.0);
  const double fibre = value_noise(u * 0.9, v * 0.05, grain.seed + 7);
  const double patch = fractal_noise(u * 0.02, v * 0.02, grain.seed + 13, 2);
  const double t = std::clamp(0.15 + 0.55 * patch + 0.25 * fibre, 0.0, 1.0);
  QColor base = mix(grain.light, grain.dark, t);
  return mix(base, grain.line, line * 0.5).rgb();
}

void fill_wood(QImage& image, const QRect& area, const Grain& grain) {
  const QRect r = area.intersected(image.rect());
  for (int y = r.top(); y <= r.bottom(); ++y) {
    QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    // Coordinates count from the corner of the unclipped area, so the grain does not shift when
    // part of the area lies outside the image.
    for (int x = r.left(); x <= r.right(); ++x) row[x] = wood_at(grain, x - area.left(), y - area.top());
  }
}

void tint(QImage& image, const QRect& area, QColor towards, double amount) {
  const QRect r = area.intersected(image.rect());
  for (int y = r.top(); y <= r.bottom(); ++y) {
    QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = r.left(); x <= r.right(); ++x) row[x] = mix(QColor(row[x]), towards, amount).rgb();
  }
}

QImage keyed(const QImage& argb, QRgb key, QColor edge, int threshold) {
  QImage source = argb.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  QImage out(source.size(), QImage::Format_RGB32);
  for (int y = 0; y < source.height(); ++y) {
    const QRgb* from = reinterpret_cast<const QRgb*>(source.constScanLine(y));
    QRgb* to = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < source.width(); ++x) {
      const int a = qAlpha(from[x]);
      if (a < threshold) {
        to[x] = key;
        continue;
      }
      // The source is premultiplied, so only the edge colour is weighted: 128 at alpha 128 over an
      // edge of 100 gives 128 + 49 = 177. A premultiplied component is at most a, so the sum stays
      // within 255.
      auto over = [&](int premultiplied, int back) { return premultiplied + back * (255 - a) / 255; };
      to[x] = qRgb(over(qRed(from[x]), edge.red()), over(qGreen(from[x]), edge.green()),
                   over(qBlue(from[x]), edge.blue()));
    }
  }
  return out;
}

void begin_smooth(QPainter& painter, QImage& image) {
  painter.begin(&image);
  painter.setRenderHint(QPainter::Antialiasing, true);
}

}  // namespace design_paint
