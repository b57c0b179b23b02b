// The board widget: paint, resize, mouse and keys forwarded to the view.
#include "frontend/widgets/board_widget.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>

#include "frontend/view/kvs2_view.h"
#include "frontend/widgets/windows_keys.h"

namespace {

// Passes Qt events to the view and the view's repaint requests back to Qt. Requests only mark
// areas with update(); the drawing happens later in paintEvent, where the view paints from its
// back buffer. Mouse positions go over in widget coordinates, which are also the view's client
// coordinates.
ViewRect view_rect(const QRect& r) {
  // QRect::right() is left + width - 1, while ViewRect's right edge is exclusive: left 10 and
  // width 5 must give 15, not 14.
  return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

}  // namespace

BoardWidget::BoardWidget(CKVS2View& view, QWidget* parent) : QWidget(parent), view_(view) {
  // Qt then does not erase the background before each paint.
  setAttribute(Qt::WA_OpaquePaintEvent);
  // Without tracking, moves would arrive only while a button is held.
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
}

void BoardWidget::RepaintAll() { update(); }

void BoardWidget::RepaintRect(const ViewRect& rect) {
  update(QRect(rect.left, rect.top, rect.Width(), rect.Height()));
}

ViewRect BoardWidget::ClientRect() const { return {0, 0, width(), height()}; }

ViewRect BoardWidget::ClientRectOnScreen() const {
  const QPoint origin = mapToGlobal(QPoint(0, 0));
  return {origin.x(), origin.y(), origin.x() + width(), origin.y() + height()};
}

void BoardWidget::paintEvent(QPaintEvent* event) {
  // Must precede PaintWindow, as the first call builds the back buffer that it draws from.
  view_.OnPaint(view_rect(event->rect()));
  QPainter painter(this);
  for (const QRect& r : event->region()) view_.PaintWindow(painter, view_rect(r));
}

void BoardWidget::resizeEvent(QResizeEvent* event) {
  view_.OnSize(event->size().width(), event->size().height());
  QWidget::resizeEvent(event);
}

void BoardWidget::mousePressEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  if (event->button() == Qt::LeftButton) view_.OnLButtonDown(p.x(), p.y(), 0);
  if (event->button() == Qt::RightButton) view_.OnRButtonDown(p.x(), p.y(), 0);
}

void BoardWidget::mouseReleaseEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  if (event->button() == Qt::LeftButton) view_.OnLButtonUp(p.x(), p.y(), 0);
  if (event->button() == Qt::RightButton) view_.OnRButtonUp(p.x(), p.y(), 0);
}

void BoardWidget::mouseDoubleClickEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  if (event->button() == Qt::RightButton) {
    view_.OnRButtonDblClk(p.x(), p.y(), 0);
  } else if (event->button() == Qt::LeftButton) {
    // Qt sends this event in place of the second press, so a quick second left click still counts
    // as a press.
    view_.OnLButtonDown(p.x(), p.y(), 0);
  }
}

void BoardWidget::mouseMoveEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  view_.OnMouseMove(p.x(), p.y(), 0);
}

void BoardWidget::keyPressEvent(QKeyEvent* event) {
  const int vk = windows_key_code(event->key(), event->modifiers());
  // Keys without a code, or refused by the view, go on to Qt's default handling.
  if (vk == 0 || !view_.OnKeyDown(vk)) QWidget::keyPressEvent(event);
}
