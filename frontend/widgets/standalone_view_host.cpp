// The stand-alone host of a board widget.
#include "frontend/widgets/standalone_view_host.h"

#include "frontend/widgets/board_widget.h"

// Forwards geometry queries and repaints to the widget, and stores pane texts. Until SetWidget
// supplies a widget, rectangles are empty and repaints do nothing; pane numbers out of range are
// ignored.
void StandaloneViewHost::SetStatusPane(int pane, const std::string& text) {
  if (pane >= 0 && pane < static_cast<int>(panes_.size())) panes_[pane] = text;
}

ViewRect StandaloneViewHost::ClientRect() const {
  return widget_ ? widget_->ClientRect() : ViewRect{};
}

ViewRect StandaloneViewHost::ClientRectOnScreen() const {
  return widget_ ? widget_->ClientRectOnScreen() : ViewRect{};
}

void StandaloneViewHost::Repaint() {
  if (widget_) widget_->RepaintAll();
}

void StandaloneViewHost::RepaintRect(const ViewRect& rect) {
  if (widget_) widget_->RepaintRect(rect);
}
