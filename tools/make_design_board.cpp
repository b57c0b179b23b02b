// The board pictures and the background tiles.
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "tools/make_design_draw.h"

namespace design_draw {

using design_paint::colour;
using design_paint::mix;
using design_source::DesignSource;
using design_source::SizeSource;

namespace {

// Integer division with a floor: cell 24 gives 2 and is raised to 3, cell 40 gives 4. The floor
// also keeps at least three rings for the fade in draw_stand.
int stand_rim(int cell) { return std::max(3, cell / 10); }
int panel_padding(int cell) { return std::max(3, cell / 8); }

// Writes each row as QRgb, so the image must be a 32-bit one, as draw_board creates it.
void fill_table(QImage& image, const DesignSource& d) {
  const QColor top = colour(d.colours["table_light"]), bottom = colour(d.colours["table"]);
  for (int y = 0; y < image.height(); ++y) {
    QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    // t runs from 0 on the top row to 1 on the bottom row; a picture one row high takes 0 instead
    // of dividing by zero.
    const double t = image.height() > 1 ? double(y) / (image.height() - 1) : 0;
    for (int x = 0; x < image.width(); ++x) {
      const double n = design_paint::fractal_noise(x * 0.05, y * 0.05, 71, 3);
      row[x] = mix(mix(top, bottom, t), QColor(0, 0, 0), 0.12 * n).rgb();
    }
  }
  QPainter p(&image);
  p.setPen(QPen(colour(d.colours["table_edge"]), 2));
  p.setBrush(Qt::NoBrush);
  // The two-pixel pen is centred on the outline, so the inset of 1 keeps the whole stroke inside
  // the picture.
  p.drawRect(QRectF(1, 1, image.width() - 2, image.height() - 2));
}

// Tints depth copies of r, each one pixel further down and right. Where the copies overlap the
// tints add up, so the shadow fades outwards: with depth 3 the furthest edge is tinted once.
// Callers draw it before the object, whose own fill then covers the middle.
void shadow(QImage& image, const QRect& r, int depth, QColor dark) {
  for (int i = depth; i >= 1; --i) {
    design_paint::tint(image, r.translated(i, i), dark, 0.18);
  }
}

// k[7], k[8] is the first pixel inside the top left square and k[5], k[6] the step between
// squares; the lines lie one pixel before each square. With k[7] = 100 and k[5] = 40 they fall on
// x = 99, 139, ... 459, which leaves 100 to 138 for the first square.
void draw_grid(QImage& image, const DesignSource& d, const std::array<int, 37>& k) {
  const QRgb grid = colour(d.colours["grid"]).rgb();
  auto put = [&](int x, int y) {
    // scanLine does not check x, so a pixel outside the image is dropped here.
    if (image.rect().contains(x, y)) reinterpret_cast<QRgb*>(image.scanLine(y))[x] = grid;
  };
  const int left = k[7] - 1, top = k[8] - 1, right = k[7] + 9 * k[5] - 1, bottom = k[8] + 9 * k[6] - 1;
  for (int j = 0; j <= 9; ++j) {
    for (int y = top; y <= bottom; ++y) put(left + j * k[5], y);
    for (int x = left; x <= right; ++x) put(x, top + j * k[6]);
  }
  // The outer border is twice as strong.
  for (int y = top - 1; y <= bottom + 1; ++y) {
    put(left - 1, y);
    put(right + 1, y);
  }
  for (int x = left - 1; x <= right + 1; ++x) {
    put(x, top - 1);
    put(x, bottom + 1);
  }
}

// A light line just inside the top and left of the squares: the bevel the
// coordinate labels take their highlight from (the pixel at k7, k8).
void draw_bevel(QImage& image, const DesignSource& d, const std::array<int, 37>& k) {
  const QColor light = colour(d.colours["grid_light"]);
  // Unlike put in draw_grid this has no bounds check: the squares must lie wholly inside the
  // image.
  auto lighten = [&](int x, int y, double amount) {
    QRgb& p = reinterpret_cast<QRgb*>(image.scanLine(y))[x];
    p = mix(QColor(p), light, amount).rgb();
  };
  for (int x = k[7]; x < k[7] + 9 * k[5] - 1; ++x) {
    // Skips the pixels where a grid line crosses: with k[7] = 100 and k[5] = 40, x = 139 gives 40
    // % 40 = 0 and keeps the grid colour.
    if ((x - k[7] + 1) % k[5] != 0) lighten(x, k[8], 0.55);
  }
  for (int y = k[8]; y < k[8] + 9 * k[6] - 1; ++y) {
    if ((y - k[8] + 1) % k[6] != 0) lighten(k[7], y, 0.55);
  }
  // Both loops have lightened this corner by a part only; it is now set to the exact grid_light
  // colour.
  reinterpret_cast<QRgb*>(image.scanLine(k[8]))[k[7]] = light.rgb();
}

void draw_star_points(QImage& image, const DesignSource& d, const std::array<int, 37>& k, int cell) {
  QPainter p;
  design_paint::begin_smooth(p, image);
  p.setPen(Qt::NoPen);
  p.setBrush(colour(d.colours["grid"]));
  const double radius = 1.3 + cell / 22.0;
  for (int fx : {3, 6}) {
    for (int fy : {3, 6}) {
      // The added 0.5 moves the centre from the pixel's corner to its middle, so the dot sits
      // evenly on the crossing of the one-pixel lines. With k[7] = 100 and k[5] = 40 the first dot
      // is centred on x = 219.5, the middle of column 219.
      p.drawEllipse(QPointF(k[7] - 1 + fx * k[5] + 0.5, k[8] - 1 + fy * k[6] + 0.5), radius, radius);
    }
  }
}

void draw_wood_board(QImage& image, const DesignSource& d, const SizeSource& s) {
  const auto& k = s.k;
  const int c = s.cell;
  // The wood reaches one cell beyond the squares on every side, which leaves room for the label
  // strips.
  const QRect wood(k[7] - c, k[8] - c, 9 * k[5] + 2 * c, 9 * k[6] + 2 * c);
  shadow(image, wood, std::max(2, c / 8), colour(d.colours["table_edge"]));
  design_paint::Grain grain{colour(d.colours["wood_light"]), colour(d.colours["wood_dark"]),
                            colour(d.colours["wood_grain"]), c / 24.0, 11u + d.number};
  design_paint::fill_wood(image, wood, grain);
  // The label strips are a shade darker than the squares.
  const QRect squares(k[7] - 2, k[8] - 2, 9 * k[5] + 3, 9 * k[6] + 3);
  const QColor frame = colour(d.colours["frame_shade"]);
  // The upper and lower strips take the full width and the side strips only the height of the
  // squares, so no corner is tinted twice. QRect's right() and bottom() are the last pixel inside,
  // hence the + 1 for a start and the plain difference for a size.
  for (const QRect& strip : {QRect(wood.left(), wood.top(), wood.width(), squares.top() - wood.top()),
                             QRect(wood.left(), squares.bottom() + 1, wood.width(), wood.bottom() - squares.bottom()),
                             QRect(wood.left(), squares.top(), squares.left() - wood.left(), squares.height()),
                             QRect(squares.right() + 1, squares.top(), wood.right() - squares.right(), squares.height())}) {
    design_paint::tint(image, strip, frame, 0.7);
  }
  QPainter p(&image);
  p.setPen(colour(d.colours["wood_edge"]));
  p.drawRect(wood.adjusted(0, 0, -1, -1));
  // The painter must let go of the image before draw_star_points opens another on it; an image
  // takes one active painter at a time.
  p.end();
  draw_grid(image, d, k);
  draw_bevel(image, d, k);
  draw_star_points(image, d, k, c);
}

// x, y is the corner of the inner area of 4 by 5 cells; the rim is added outside it. At cell 40
// the rim is 4 and the whole stand 168 by 208 pixels.
void draw_stand(QImage& image, const DesignSource& d, int x, int y, int cell) {
  const int rim = stand_rim(cell);
  const QRect outer(x - rim, y - rim, 4 * cell + 2 * rim, 5 * cell + 2 * rim);
  shadow(image, outer, std::max(2, cell / 10), colour(d.colours["table_edge"]));
  design_paint::Grain grain{colour(d.colours["stand_light"]), colour(d.colours["stand_dark"]),
                            mix(colour(d.colours["stand_dark"]), colour(d.colours["stand_rim"]), 0.5),
                            cell / 24.0, 31u + d.number};
  design_paint::fill_wood(image, outer, grain);
  const QColor rim_colour = colour(d.colours["stand_rim"]);
  for (int i = 0; i < rim; ++i) {
    const QRect ring = outer.adjusted(i, i, -i, -i);
    // Fades from 0.55 on the outermost ring to 0.2 on the innermost. The top and left sides take
    // 0.6 of that amount, so the bottom and right sides carry more of the rim colour.
    const double amount = 0.55 - 0.35 * i / std::max(1, rim - 1);
    design_paint::tint(image, QRect(ring.left(), ring.top(), ring.width(), 1), rim_colour, amount * 0.6);
    design_paint::tint(image, QRect(ring.left(), ring.top(), 1, ring.height()), rim_colour, amount * 0.6);
    design_paint::tint(image, QRect(ring.left(), ring.bottom(), ring.width(), 1), rim_colour, amount);
    design_paint::tint(image, QRect(ring.right(), ring.top(), 1, ring.height()), rim_colour, amount);
  }
  QPainter p(&image);
  p.setPen(rim_colour);
  p.drawRect(outer.adjusted(0, 0, -1, -1));
}

void draw_plate(QImage& image, const DesignSource& d, int x, int y, int w, int h) {
  QPainter p(&image);
  p.fillRect(QRect(x, y, w, h), colour(d.colours["plate"]));
  p.setPen(colour(d.colours["plate_edge"]));
  // A one-pixel pen draws a rectangle one pixel wider and higher than its size, so 1 is taken off
  // to stay within the filled area.
  p.drawRect(QRect(x, y, w - 1, h - 1));
}

void draw_clock_panel(QImage& image, const DesignSource& d, int x, int y, int w, int h, int cell) {
  const int pad = panel_padding(cell);
  QPainter p;
  design_paint::begin_smooth(p, image);
  // The half-pixel offsets put the smoothed one-pixel outline on pixel centres, so it stays sharp.
  // The panel surrounds an area of w + 4 by h with pad pixels on each side.
  const QRectF panel(x - pad + 0.5, y - pad + 0.5, w + 4 + 2 * pad - 1, h + 2 * pad - 1);
  p.setPen(QPen(colour(d.colours["clock_edge"]), 1.0));
  p.setBrush(colour(d.colours["clock_face"]));
  p.drawRoundedRect(panel, pad, pad);
  p.end();
  // The glyphs' area itself is one flat colour, as the clock sheet expects.
  QPainter flat(&image);
  flat.fillRect(QRect(x, y, w + 4, h), colour(d.colours["clock_face"]));
}

void draw_record_place(QImage& image, const DesignSource& d, const std::array<int, 37>& k) {
  QPainter p(&image);
  p.fillRect(QRect(k[27], k[28], k[29], k[30]), colour(d.colours["record"]));
  p.setPen(colour(d.colours["table_edge"]));
  p.drawRect(QRect(k[27], k[28], k[29] - 1, k[30] - 1));
}

QImage tatami_tile(const DesignSource& d) {
  // 96 is a multiple of the 3-row bands and the 16-pixel thread spacing, so both continue unbroken
  // into the next tile.
  constexpr int kSize = 96;
  QImage tile(kSize, kSize, QImage::Format_RGB32);
  const QColor light = colour(d.colours["back_light"]), dark = colour(d.colours["back_dark"]);
  const QColor line = colour(d.colours["back_line"]);
  for (int y = 0; y < kSize; ++y) {
    QRgb* row = reinterpret_cast<QRgb*>(tile.scanLine(y));
    const int band = y / 3, in_band = y % 3;
    for (int x = 0; x < kSize; ++x) {
      // band is a whole number, so the three rows of a band share the same noise. The last
      // argument is the span of the x coordinate over the tile: x / 6.0 covers 16, x / 2.0 covers
      // 48.
      double t = design_paint::value_noise(x / 6.0, band, 5, kSize / 6) * 0.6 +
                 design_paint::value_noise(x / 2.0, band * 7.0, 9, kSize / 2) * 0.4;
      QColor c = mix(light, dark, t);
      if (in_band == 2) c = mix(c, line, 0.45);
      if (x % 16 == 0) c = mix(c, line, 0.3);  // the warp threads
      row[x] = c.rgb();
    }
  }
  return tile;
}

// The hemp-leaf pattern: every triangle of a triangle lattice joined to its
// centre, drawn three times over so that the tile repeats without a seam.
QImage asanoha_tile(const DesignSource& d) {
  constexpr int kWidth = 64, kHeight = 56;  // two triangles of 32 x 28 across, two rows down
  QImage tile(kWidth, kHeight, QImage::Format_RGB32);
  const QColor light = colour(d.colours["back_light"]), dark = colour(d.colours["back_dark"]);
  for (int y = 0; y < kHeight; ++y) {
    QRgb* row = reinterpret_cast<QRgb*>(tile.scanLine(y));
    for (int x = 0; x < kWidth; ++x) {
      double t = design_paint::fractal_noise(x / 8.0, y / 8.0, 17, 3, 8);
      row[x] = mix(dark, light, 0.25 + 0.3 * t).rgb();
    }
  }
  QPainter p;
  design_paint::begin_smooth(p, tile);
  p.setPen(QPen(colour(d.colours["back_line"]), 1.0));
  const double w = 32, h = 28;
  // The copies one tile away in each direction supply the parts of strokes that cross an edge;
  // save and restore keep the shifts from adding up.
  for (int oy = -1; oy <= 1; ++oy) {
    for (int ox = -1; ox <= 1; ++ox) {
      p.save();
      p.translate(ox * kWidth, oy * kHeight);
      for (int r = 0; r < 2; ++r) {
        for (int i = -1; i < 3; ++i) {
          // Odd rows move half a triangle, 16 pixels, so the pattern repeats only after two rows.
          // Starting i at -1 fills the gap this leaves at the left edge.
          const double shift = (r % 2) * w / 2;
          const double x0 = i * w + shift, y0 = r * h;
          // An upward triangle and the downward one beside it.
          const QPointF up[3] = {{x0, y0 + h}, {x0 + w, y0 + h}, {x0 + w / 2, y0}};
          const QPointF down[3] = {{x0 + w / 2, y0}, {x0 + w * 1.5, y0}, {x0 + w, y0 + h}};
          for (const QPointF* t : {up, down}) {
            const QPointF centre = (t[0] + t[1] + t[2]) / 3.0;
            p.drawPolygon(t, 3);
            for (int v = 0; v < 3; ++v) p.drawLine(t[v], centre);
          }
        }
      }
      p.restore();
    }
  }
  return tile;
}

}  // namespace

// Later parts paint over earlier ones, so the table comes first. The two stands, plates and clock
// panels differ only in position: each pair of plates or panels shares one size from k.
QImage draw_board(const DesignSource& d, const SizeSource& s) {
  const auto& k = s.k;
  QImage image(k[1], k[2], QImage::Format_RGB32);
  fill_table(image, d);
  draw_wood_board(image, d, s);
  draw_stand(image, d, k[9], k[10], s.cell);
  draw_stand(image, d, k[11], k[12], s.cell);
  draw_plate(image, d, k[21], k[22], k[25], k[26]);
  draw_plate(image, d, k[23], k[24], k[25], k[26]);
  draw_clock_panel(image, d, k[15], k[16], k[19], k[20], s.cell);
  draw_clock_panel(image, d, k[17], k[18], k[19], k[20], s.cell);
  draw_record_place(image, d, k);
  return image;
}

QImage draw_background(const DesignSource& d) {
  if (d.style == "tatami") return tatami_tile(d);
  if (d.style == "asanoha") return asanoha_tile(d);
  // The exception reaches main before write_all runs, so an unknown style leaves no picture
  // written.
  throw design_source::SourceError(d.file + ": unknown style '" + d.style + "'");
}

}  // namespace design_draw
