// BoardWidget: the window of the board view. It shows the view's window
// picture (the 8-bit back buffer through the Indexed8 conversion, with the
// carried piece and the keyboard cursor over it), repaints only the
// rectangles the view asks for, and forwards resizes, mouse and keys to the
// view (keys as Windows key codes).
#pragma once

#include <QWidget>

#include "frontend/ui/view_host.h"

class CKVS2View;

class BoardWidget : public QWidget {
 public:
  BoardWidget(CKVS2View& view, QWidget* parent);

  void RepaintAll();
  void RepaintRect(const ViewRect& rect);
  ViewRect ClientRect() const;
  ViewRect ClientRectOnScreen() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  CKVS2View& view_;
};
