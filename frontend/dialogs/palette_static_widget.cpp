/*
 * Puts a CPaletteStatic on screen: paintEvent reports the size inside the frame, asks the content
 * for its surface and draws that within the frame. Mouse events go through Forward, which shifts
 * them to the content's coordinates and calls the host's handler if one is set. Repaints are
 * requested through the callback registered in the constructor.
 */
#include "frontend/dialogs/palette_static_widget.h"

#include <QMouseEvent>
#include <QPainter>

#include "frontend/dialogs/palette_static.h"

PaletteStaticWidget::PaletteStaticWidget(CPaletteStatic& content, bool client_edge,
                                         QWidget* parent)
    : QFrame(parent), content_(content) {
  if (client_edge) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(2);
  } else {
    setFrameStyle(QFrame::NoFrame);
  }
  // Qt then does not erase the background, so paintEvent has to fill the contents itself, black
  // when there is no surface.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);
  // The content keeps this pointer, so it must not call Invalidate once the widget is gone.
  content_.SetInvalidate([this] { update(); });
}

QSize PaletteStaticWidget::OuterSizeFor(int width, int height) const {
  const int edge = frameWidth();
  return {width + 2 * edge, height + 2 * edge};
}

void PaletteStaticWidget::resizeEvent(QResizeEvent* event) {
  QFrame::resizeEvent(event);
  content_.SetClientSize(contentsRect().width(), contentsRect().height());
}

void PaletteStaticWidget::paintEvent(QPaintEvent* event) {
  QFrame::paintEvent(event);
  content_.SetClientSize(contentsRect().width(), contentsRect().height());
  QPainter painter(this);
  if (const CDibImage* surface = content_.Paint()) {
    painter.drawImage(contentsRect().topLeft(), surface->ToQImage());
  } else {
    painter.fillRect(contentsRect(), Qt::black);
  }
}

void PaletteStaticWidget::Forward(const MouseHandler& handler, QMouseEvent* event) {
  if (!handler) return;
  const QPoint p = event->position().toPoint() - contentsRect().topLeft();
  // On a release, buttons() no longer includes the button let go. The point may lie outside the
  // contents, since moves and releases are not clipped.
  handler(static_cast<unsigned>(event->buttons()), p.x(), p.y());
}

void PaletteStaticWidget::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const QPoint p = event->position().toPoint() - contentsRect().topLeft();
  // The frame is not the control's client area.
  if (p.x() < 0 || p.y() < 0 || p.x() >= contentsRect().width() ||
      p.y() >= contentsRect().height()) {
    return;
  }
  Forward(on_press_, event);
}

void PaletteStaticWidget::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) Forward(on_release_, event);
}

void PaletteStaticWidget::mouseMoveEvent(QMouseEvent* event) { Forward(on_move_, event); }
