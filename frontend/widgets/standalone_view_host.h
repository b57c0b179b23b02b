// A ViewHost for a board widget on its own, without a main frame: repaints
// go to the widget, the status-bar panes are kept as texts, and the frame
// requests do nothing. The snapshot tool and the widget tests use it.
#pragma once

#include <array>
#include <string>

#include "frontend/ui/view_host.h"

class BoardWidget;

class StandaloneViewHost final : public ViewHost {
 public:
  void SetWidget(BoardWidget* widget) { widget_ = widget; }
  const std::string& StatusPane(int pane) const { return panes_.at(pane); }

  void SetStatusPane(int pane, const std::string& text) override;
  ViewRect ClientRect() const override;
  ViewRect ClientRectOnScreen() const override;
  void Repaint() override;
  void RepaintRect(const ViewRect& rect) override;
  bool FrameWantsMaximize() const override { return false; }
  void MaximizeFrame() override {}
  void RedockToolBar() override {}
  void CloseFrame() override {}

 private:
  BoardWidget* widget_ = nullptr;
  std::array<std::string, 4> panes_;
};
