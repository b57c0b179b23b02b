// The start-menu panels: the title, four wooden plates for the buttons that
// act (0, 9, 10, 11), the eight piece plates 1-8, and the show-at-start
// switch (12), once as they rest and once highlighted (the switch then ticked).
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "tools/make_design_draw.h"

namespace design_draw {

using design_paint::colour;
using design_paint::mix;
using design_source::DesignSource;
using design_source::MenuItemSource;

namespace {

// Items store four edges, so the size comes from differences: left 20 and right 120 give a width
// of 100.
QRectF rect_of(const MenuItemSource& item) {
  return QRectF(item.left, item.top, item.right - item.left, item.bottom - item.top);
}

// Sets each pixel first and then draws the frame over them. The rows are written through QRgb
// pointers, so the image must have 32 bits per pixel, as draw_panel creates it. The local painter
// ends on return, which lets draw_panel start its own: Qt allows one active painter per image.
void paint_panel_ground(QImage& image, const DesignSource& d) {
  const QColor top = colour(d.colours["menu_top"]), bottom = colour(d.colours["menu_bottom"]);
  for (int y = 0; y < image.height(); ++y) {
    QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      // A step of 0.04 makes one noise cell 25 pixels wide. The fixed seed gives the same ground
      // in both panels, and the noise darkens the gradient by less than 15%.
      const double n = design_paint::fractal_noise(x * 0.04, y * 0.04, 23, 3);
      row[x] = mix(mix(top, bottom, double(y) / image.height()), QColor(0, 0, 0), 0.15 * n).rgb();
    }
  }
  QPainter p;
  design_paint::begin_smooth(p, image);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(colour(d.colours["menu_button"]), 2));
  p.drawRect(QRectF(6, 6, image.width() - 12, image.height() - 12));
}

// Both lines are fitted to a box 72 pixels narrower than the panel, so the lettering scales with
// the menu width and keeps margins of at least 36 pixels. The letters are filled outlines, hence
// no pen.
void paint_title(QPainter& p, const DesignSource& d, const design_paint::Fonts& fonts, int width) {
  p.setPen(Qt::NoPen);
  p.setBrush(colour(d.colours["menu_title"]));
  p.drawPath(design_paint::fitted_text("Korvane２", fonts.gothic, 700, QRectF(36, 22, width - 72, 44)));
  p.setBrush(colour(d.colours["menu_button"]));
  p.drawPath(design_paint::fitted_text("スタートメニュー", fonts.gothic, 400,
                                       QRectF(36, 70, width - 72, 18)));
}

void paint_plate(QPainter& p, const DesignSource& d, const MenuItemSource& item,
                 const design_paint::Fonts& fonts, bool highlighted) {
  // The half-pixel inset puts the 1-pixel outline of a resting plate on pixel centres, so its
  // straight sides stay sharp under antialiasing.
  const QRectF r = rect_of(item).adjusted(0.5, 0.5, -0.5, -0.5);
  p.setPen(QPen(colour(d.colours[highlighted ? "menu_hot" : "menu_text"]), highlighted ? 2.5 : 1.0));
  QLinearGradient wood(r.topLeft(), r.bottomLeft());
  const QColor face = colour(d.colours[highlighted ? "menu_glow" : "menu_button"]);
  wood.setColorAt(0, mix(face, QColor(255, 255, 255), 0.25));
  wood.setColorAt(1, mix(face, QColor(0, 0, 0), 0.15));
  p.setBrush(wood);
  p.drawRoundedRect(r, 6, 6);
  p.setPen(Qt::NoPen);
  p.setBrush(colour(d.colours[highlighted ? "menu_hot" : "menu_text"]));
  // The caption gets the middle 56% of the height: a plate 40 high has r.height() 39, loses about
  // 8.6 at top and bottom, and leaves about 21.8.
  p.drawPath(design_paint::fitted_text(QString::fromStdString(item.caption), fonts.gothic, 700,
                                       r.adjusted(12, r.height() * 0.22, -12, -r.height() * 0.22)));
}

void paint_switch(QPainter& p, const DesignSource& d, const MenuItemSource& item,
                  const design_paint::Fonts& fonts, bool ticked) {
  const QRectF r = rect_of(item);
  // The box is a square with 4 pixels free above and below, so an item must be more than 8 pixels
  // high. The tick's points and pen width are shares of this side and grow with it.
  const double side = r.height() - 8;
  const QRectF box(r.left() + 4, r.top() + 4, side, side);
  p.setPen(QPen(colour(d.colours["menu_button"]), 1.5));
  p.setBrush(colour(d.colours["menu_bottom"]));
  p.drawRect(box);
  if (ticked) {
    QPainterPath tick;
    tick.moveTo(box.left() + side * 0.18, box.top() + side * 0.52);
    tick.lineTo(box.left() + side * 0.42, box.top() + side * 0.78);
    tick.lineTo(box.left() + side * 0.86, box.top() + side * 0.2);
    p.setPen(QPen(colour(d.colours["menu_glow"]), side / 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(tick);
  }
  p.setPen(Qt::NoPen);
  p.setBrush(colour(d.colours[ticked ? "menu_glow" : "menu_title"]));
  // The room starts 10 pixels after the box and ends 4 before the item's right edge. An item 200
  // wide and 24 high has a box from 4 to 20 and a caption room from 30 to 196.
  const QRectF text(box.right() + 10, r.top() + 4, r.right() - box.right() - 14, side);
  QPainterPath caption =
      design_paint::fitted_text(QString::fromStdString(item.caption), fonts.gothic, 400, text);
  // Left-aligned: move the fitted caption to the start of its room.
  caption.translate(text.left() - caption.boundingRect().left(), 0);
  p.drawPath(caption);
}

void paint_piece_item(QPainter& p, const MenuItemSource& item,
                      const design_source::PieceSetSource& pieces, int kind,
                      const design_paint::Fonts& fonts) {
  const QRectF r = rect_of(item);
  p.save();
  p.translate(r.center());
  // Dividing by 0.84 and 0.93 undoes the factors paint_piece applies to its cell, so a piece of
  // full scale just fits the item. For 84 by 100 the cell is min(100, 107.5) = 100, and the piece
  // is 84 by 93 before its kind's own scale. paint_piece draws around the origin, hence the
  // translation to the centre, which restore then takes back for the next item.
  paint_piece(p, pieces, kind, QString::fromStdString(item.caption),
              std::min(r.width() / 0.84, r.height() / 0.93), fonts);
  p.restore();
}

QImage draw_panel(const DesignSource& d, const design_source::PieceSetSource& pieces,
                  const design_paint::Fonts& fonts, bool highlighted) {
  QImage image(d.menu_width, d.menu_height, QImage::Format_RGB32);
  paint_panel_ground(image, d);
  QPainter p;
  design_paint::begin_smooth(p, image);
  paint_title(p, d, fonts, d.menu_width);
  // The kinds of the eight piece plates, in the order of their captions.
  constexpr int kKinds[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  // The position in menu_items is the item's number, which read_design enforces together with the
  // count. The highlighted flag reaches the plates and the switch, while the piece items are
  // painted alike in both panels.
  for (int i = 0; i < design_source::kMenuItems; ++i) {
    const MenuItemSource& item = d.menu_items[i];
    if (i >= 1 && i <= 8) paint_piece_item(p, item, pieces, kKinds[i - 1], fonts);
    else if (i == 12) paint_switch(p, d, item, fonts, highlighted);
    else paint_plate(p, d, item, fonts, highlighted);
  }
  return image;
}

}  // namespace

// Element 0 is the panel at rest and element 1 the highlighted one. Both take their positions from
// the same items, so they line up.
std::array<QImage, 2> draw_menu(const DesignSource& d, const design_source::PieceSetSource& pieces,
                                const design_paint::Fonts& fonts) {
  return {draw_panel(d, pieces, fonts, false), draw_panel(d, pieces, fonts, true)};
}

}  // namespace design_draw
