/*
 * Passes the view's requests on to the main frame or to the attached board's calls. A board call
 * that is not set makes a repaint do nothing and a rectangle come back as a default ViewRect, so
 * the view may ask before the board is attached.
 */
#include "frontend/app/frame_view_host.h"

#include <QMetaObject>

void FrameViewHost::SetStatusPane(int pane, const std::string& text) { frame_.SetStatusPane(pane, text); }

ViewRect FrameViewHost::ClientRect() const {
  return board_.client_rect ? board_.client_rect() : ViewRect{};
}

ViewRect FrameViewHost::ClientRectOnScreen() const {
  return board_.client_rect_on_screen ? board_.client_rect_on_screen() : ViewRect{};
}

void FrameViewHost::Repaint() {
  if (board_.repaint_all) board_.repaint_all();
}

void FrameViewHost::RepaintRect(const ViewRect& rect) {
  if (board_.repaint_rect) board_.repaint_rect(rect);
}

bool FrameViewHost::FrameWantsMaximize() const { return frame_.WantsMaximizeAfterStart(); }

void FrameViewHost::MaximizeFrame() { frame_.MaximizeNow(); }

void FrameViewHost::RedockToolBar() { frame_.RedockToolBar(); }

// Posted, as the start menu's "end" is: the view's handler returns before the
// window goes.
void FrameViewHost::CloseFrame() {
  // The frame is also the context object, so Qt drops the queued call if the frame is destroyed
  // first.
  QMetaObject::invokeMethod(&frame_, [frame = &frame_] { frame->close(); }, Qt::QueuedConnection);
}
