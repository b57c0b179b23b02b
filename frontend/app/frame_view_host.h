// The board view's ViewHost in the program: painting and the client area go
// to the board widget, the status bar and the frame requests to the main
// frame. The widget is attached once it exists, through four calls, so the
// host does not depend on the widget's class.
#pragma once

#include <functional>

#include "frontend/app/main_frame.h"
#include "frontend/ui/view_host.h"

struct BoardCalls {
  std::function<void()> repaint_all;
  std::function<void(const ViewRect&)> repaint_rect;
  std::function<ViewRect()> client_rect;
  std::function<ViewRect()> client_rect_on_screen;
};

class FrameViewHost final : public ViewHost {
 public:
  explicit FrameViewHost(CMainFrame& frame) : frame_(frame) {}
  void AttachBoard(BoardCalls board) { board_ = std::move(board); }

  void SetStatusPane(int pane, const std::string& text) override;
  ViewRect ClientRect() const override;
  ViewRect ClientRectOnScreen() const override;
  void Repaint() override;
  void RepaintRect(const ViewRect& rect) override;
  bool FrameWantsMaximize() const override;
  void MaximizeFrame() override;
  void RedockToolBar() override;
  void CloseFrame() override;

 private:
  CMainFrame& frame_;
  BoardCalls board_;
};
