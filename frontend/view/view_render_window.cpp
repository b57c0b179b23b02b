// What the board window shows: the back buffer, and over it the two things
// that are drawn on the window alone, the carried piece (composed in the
// piece sheet's scratch cell, so moving it costs two cell-sized copies) and
// the keyboard cursor's frame.
#include <QPainter>

#include "frontend/view/kvs2_view.h"
#include "frontend/view/view_render_palette.h"
#include "model/koma.h"

namespace {

constexpr int kCursorWidth = 2;

QColor color_of(const RgbQuad& entry) { return QColor(entry.red, entry.green, entry.blue); }

}  // namespace

ViewRect CKVS2View::DragImageRect() const {
  const int c = CellSize();
  const int x = (drag_point_x_ & ~1) - c / 2;
  const int y = (drag_point_y_ & ~1) - c / 2;
  return {x, y, x + c, y + c};
}

void CKVS2View::PaintWindow(QPainter& painter, const ViewRect& dirty) const {
  if (!back_buffer_) return;
  back_buffer_->DrawPart(painter, dirty.left, dirty.top, dirty.left, dirty.top, dirty.Width(),
                         dirty.Height());
  if (key_frame_on_window_) {
    const ViewRect r = PlaceRect(key_cursor_x_, key_cursor_y_);
    if (r.Width() > 0) {
      const QColor ink = color_of(colors_[kCursorEntry]);
      painter.fillRect(r.left, r.top, r.Width(), kCursorWidth, ink);
      painter.fillRect(r.left, r.bottom - kCursorWidth, r.Width(), kCursorWidth, ink);
      painter.fillRect(r.left, r.top, kCursorWidth, r.Height(), ink);
      painter.fillRect(r.right - kCursorWidth, r.top, kCursorWidth, r.Height(), ink);
    }
  }
  if (drag_image_shown_ && piece_sheet_) {
    const ViewRect r = DragImageRect();
    piece_sheet_->DrawPart(painter, r.left, r.top, 0, 0, r.Width(), r.Height());
  }
}

void CKVS2View::BlitAll() {
  if (services_.host) services_.host->Repaint();
}

void CKVS2View::DrawDragImage(int x, int y) {
  if (!Layout() || !back_buffer_ || !piece_sheet_) return;
  if (x == drag_point_x_ && y == drag_point_y_) return;
  if (drag_point_x_ >= 0) {
    drag_image_shown_ = false;
    CopyToWindow(DragImageRect());
  }
  drag_point_x_ = x;
  drag_point_y_ = y;
  if (x < 0) return;
  const int c = CellSize();
  const ViewRect r = DragImageRect();
  piece_sheet_->CopyRect(0, 0, c, c, *back_buffer_, r.left, r.top);
  const int kind = HiddenPieces() ? kBlankPieceKind : koma_type(carried_piece_);
  piece_sheet_->CopyRectTransparent(0, 0, c, c, *piece_sheet_, kind * c,
                                    PieceRow(carried_piece_) * c);
  drag_image_shown_ = true;
  CopyToWindow(r);
}
