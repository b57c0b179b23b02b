// The clock glyph sheets: labels, two sizes of digits, slash, colon, the
// extra-minute mark and the state marker, on the clock key colour.
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "tools/make_design_draw.h"

namespace design_draw {

using design_paint::colour;
using design_source::DesignSource;
using design_source::SizeSource;

namespace {

struct Row {
  double top, height;
};

// Digits, slash and colon of one row, each centred in its cell; every glyph
// of the row shares the baseline that centres the digit 0 in the row.
void draw_digit_row(QPainter& p, const QString& family, const Row& row, int cell, double size) {
  // The gothic face's digits are thin for a clock: their strokes are thickened.
  p.setPen(QPen(p.brush().color(), std::max(0.6, size / 22.0), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  QPainterPath zero = design_paint::text_at("0", family, 700, size, 0, 0);
  const QRectF ink = zero.boundingRect();
  const double baseline = row.top + (row.height - ink.height()) / 2 - ink.top();
  for (int n = 0; n <= 11; ++n) {
    const QString glyph = n < 10 ? QString::number(n) : n == 10 ? QString("/") : QString(":");
    const double width = n == 11 ? cell / 2.0 : cell;
    p.drawPath(design_paint::text_at(glyph, family, 700, size, n * cell + width / 2, baseline));
  }
  p.setPen(Qt::NoPen);
}

// The largest size whose digit 0 fits a cell `width` wide and `height` high.
double digit_size(const QString& family, int width, double height) {
  QPainterPath zero = design_paint::text_at("0", family, 700, 100, 0, 0);
  const QRectF ink = zero.boundingRect();
  return std::min(100.0 * (width - 2.5) / ink.width(), 100.0 * (height - 3.0) / ink.height());
}

}  // namespace

QImage draw_clock_sheet(const DesignSource& d, const SizeSource& s,
                        const design_source::CommonSource& common, const design_paint::Fonts& fonts) {
  const auto& k = s.k;
  const int mark = k[31], hour = k[32], minute = k[33], label = k[34], marker = k[35], rows = k[36];
  const int width = std::max({5 * label, 13 * minute + marker, 12 * hour});
  QImage sheet(width, 3 * rows, QImage::Format_ARGB32_Premultiplied);
  sheet.fill(Qt::transparent);
  QPainter p;
  design_paint::begin_smooth(p, sheet);
  p.setPen(Qt::NoPen);

  p.setBrush(colour(d.colours["clock_label"]));
  for (int n = 0; n < 5; ++n) {
    const QRectF box(n * label + 1, 1.5, label - 2, rows - 3);
    p.drawPath(design_paint::fitted_text(QString::fromStdString(common.clock_labels[n]),
                                         fonts.gothic, 700, box, 0.92));
  }

  p.setBrush(colour(d.colours["clock_digit"]));
  const double minute_size = digit_size(fonts.gothic, minute, rows * 0.9);
  const double hour_size = digit_size(fonts.gothic, hour, rows * 0.9);
  draw_digit_row(p, fonts.gothic, {double(rows), double(rows)}, minute, minute_size);
  draw_digit_row(p, fonts.gothic, {2.0 * rows, double(rows)}, hour, hour_size);

  const double centre_y = rows * 1.5;
  p.setBrush(colour(d.colours["clock_mark"]));
  const double radius = std::min(mark, rows) * 0.3;
  p.drawEllipse(QPointF(12 * minute + mark / 2.0, centre_y), radius, radius);

  p.setBrush(colour(d.colours["clock_marker"]));
  const double x0 = 13 * minute;
  const QPointF triangle[3] = {{x0 + marker * 0.22, centre_y - rows * 0.28},
                               {x0 + marker * 0.22, centre_y + rows * 0.28},
                               {x0 + marker * 0.86, centre_y}};
  p.drawPolygon(triangle, 3);
  p.end();
  return design_paint::keyed(sheet, kClockKey, colour(d.colours["clock_face"]), 88);
}

}  // namespace design_draw
