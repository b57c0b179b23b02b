// Painting helpers the picture generator shares: the fonts the kanji come
// from, text as filled outlines (so no hinting or screen settings enter the
// pictures), value noise and wood grain with fixed seeds, and the turn of an
// antialiased picture into one with a hard-edged transparency key.
#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>
#include <QString>

#include "tools/make_design_sources.h"

namespace design_paint {

// The families registered from the font files given on the command line.
struct Fonts {
  QString gothic;
  QString serif;  // the gothic family when no serif file was given
  const QString& Family(const std::string& which) const { return which == "serif" ? serif : gothic; }
};

// Registers the font files; throws SourceError when one cannot be loaded.
Fonts load_fonts(const std::string& gothic_file, const std::string& serif_file);

QColor colour(design_source::Rgb rgb);
QColor mix(QColor a, QColor b, double t);  // a at 0, b at 1

// The outline of `text` scaled so that it fits `box` (keeping its shape) and
// centred in it by its ink; `fill` is the share of the box it may take.
QPainterPath fitted_text(const QString& text, const QString& family, int weight,
                         const QRectF& box, double fill = 1.0);
// The outline of `text` at a pixel size with its baseline at `baseline`,
// centred on `centre_x`.
QPainterPath text_at(const QString& text, const QString& family, int weight, double pixel_size,
                     double centre_x, double baseline);

// Smooth noise in [0, 1) on a lattice of cells of size 1, repeating every
// `period` cells when period > 0 (for seamless tiles).
double value_noise(double x, double y, uint32_t seed, int period = 0);
double fractal_noise(double x, double y, uint32_t seed, int octaves, int period = 0);

// Straight wood grain running down the picture; `scale` makes the grain of a
// larger board as coarse as that of a smaller one.
struct Grain {
  QColor light, dark, line;
  double scale = 1.0;
  uint32_t seed = 1;
};
QRgb wood_at(const Grain& grain, double x, double y);
void fill_wood(QImage& image, const QRect& area, const Grain& grain);

// Shades the pixels of `area` towards `towards` by `amount` (0-1).
void tint(QImage& image, const QRect& area, QColor towards, double amount);

// An ARGB picture flattened for a transparency key: pixels at least
// `threshold` opaque become opaque (their soft edge blended with `edge`),
// the others become `key`.
QImage keyed(const QImage& argb, QRgb key, QColor edge, int threshold = 112);

// A painter over an image with antialiasing on.
void begin_smooth(QPainter& painter, QImage& image);

}  // namespace design_paint
