// The piece sheets: pentagon pieces of boxwood with their kanji, promoted
// kinds in red, row 0 pointing up and row 1 turned round.
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "tools/make_design_draw.h"

namespace design_draw {

using design_paint::colour;
using design_paint::mix;
using design_source::PieceSetSource;

namespace {

// Real pieces grow with their rank: the king is the largest, the pawn the
// smallest. By kind 0-15 (0 unused, 13 the blank piece).
constexpr double kPieceScale[16] = {1.0,  0.86, 0.89, 0.90, 0.93, 0.93, 0.97, 0.97,
                                    1.0,  0.86, 0.89, 0.90, 0.93, 0.93, 0.97, 0.97};

bool promoted(int kind) { return kind >= 9 && kind != 13; }

QPainterPath pentagon(double w, double h) {
  QPainterPath path;
  path.moveTo(0, -h / 2);
  path.lineTo(w * 0.40, -h / 2 + h * 0.24);
  path.lineTo(w / 2, h / 2);
  path.lineTo(-w / 2, h / 2);
  path.lineTo(-w * 0.40, -h / 2 + h * 0.24);
  path.closeSubpath();
  return path;
}

QImage face_wood(const PieceSetSource& set, int width, int height, double cell, int kind) {
  QImage wood(width, height, QImage::Format_ARGB32_Premultiplied);
  design_paint::Grain grain{colour(set.colours["face_light"]), colour(set.colours["face_dark"]),
                            colour(set.colours["face_grain"]), cell / 40.0,
                            static_cast<uint32_t>(101 + kind)};
  design_paint::fill_wood(wood, wood.rect(), grain);
  // Lit from above: the lower part is a little deeper in tone.
  for (int y = 0; y < height; ++y) {
    design_paint::tint(wood, QRect(0, y, width, 1), colour(set.colours["face_dark"]),
                       0.35 * y / std::max(1, height - 1));
  }
  return wood;
}

}  // namespace

void paint_piece(QPainter& p, const PieceSetSource& set, int kind, const QString& text,
                 double cell, const design_paint::Fonts& fonts) {
  const double scale = kPieceScale[kind];
  const double w = cell * 0.84 * scale, h = cell * 0.93 * scale;
  const QPainterPath shape = pentagon(w, h);
  const int iw = static_cast<int>(std::ceil(w)) + 2, ih = static_cast<int>(std::ceil(h)) + 2;
  p.save();
  p.setClipPath(shape);
  p.drawImage(QPointF(-iw / 2.0, -ih / 2.0), face_wood(set, iw, ih, cell, kind));
  p.restore();
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(colour(set.colours["edge"]), std::max(1.0, cell / 30.0)));
  p.drawPath(shape);
  if (text.isEmpty()) return;
  const QColor ink = colour(set.colours[promoted(kind) ? "red" : "ink"]);
  const QString& family = fonts.Family(set.font);
  const QRectF box(-w * 0.36, -h * 0.22, w * 0.72, h * 0.62);
  QPainterPath letters = design_paint::fitted_text(text, family, set.weight, box);
  p.setPen(Qt::NoPen);
  p.setBrush(ink);
  p.drawPath(letters);
  // A gothic face has no bold cut of its own, and a serif one is thin on the
  // small pieces: thicken their strokes a little.
  const double thicken = set.font == "gothic" ? (set.weight >= 700 ? cell / 36.0 : 0.0)
                                              : std::max(0.0, (44.0 - cell) / 40.0);
  if (thicken > 0) {
    p.setPen(QPen(ink, thicken, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(letters);
  }
}

QImage draw_piece_sheet(const PieceSetSource& set, int cell, const design_paint::Fonts& fonts) {
  QImage sheet(16 * cell, 2 * cell, QImage::Format_ARGB32_Premultiplied);
  sheet.fill(Qt::transparent);
  QPainter p;
  design_paint::begin_smooth(p, sheet);
  for (int row = 0; row < 2; ++row) {
    for (int kind = 1; kind <= 15; ++kind) {
      const std::string& text = row == 0 ? set.up[kind] : set.down[kind];
      p.save();
      p.translate(kind * cell + cell / 2.0, row * cell + cell / 2.0);
      if (row == 1) p.rotate(180);
      paint_piece(p, set, kind, QString::fromStdString(text), cell, fonts);
      p.restore();
    }
  }
  p.end();
  return design_paint::keyed(sheet, kPieceKey, colour(set.colours["board_mean"]));
}

}  // namespace design_draw
