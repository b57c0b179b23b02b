// The window of a palette static: shows its surface inside an optional
// sunken frame (the client edge) and hands the mouse, in client coordinates,
// to the host dialog. It owns nothing but the frame.
#pragma once

#include <QFrame>
#include <functional>

class CPaletteStatic;

class PaletteStaticWidget final : public QFrame {
 public:
  // Mouse handlers get (flags, x, y) in the client area.
  using MouseHandler = std::function<void(unsigned, int, int)>;

  PaletteStaticWidget(CPaletteStatic& content, bool client_edge, QWidget* parent);

  void SetPressHandler(MouseHandler handler) { on_press_ = std::move(handler); }
  void SetReleaseHandler(MouseHandler handler) { on_release_ = std::move(handler); }
  void SetMoveHandler(MouseHandler handler) { on_move_ = std::move(handler); }
  // The outer size for a client area of width x height.
  QSize OuterSizeFor(int width, int height) const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  void Forward(const MouseHandler& handler, QMouseEvent* event);

  CPaletteStatic& content_;
  MouseHandler on_press_;
  MouseHandler on_release_;
  MouseHandler on_move_;
};
