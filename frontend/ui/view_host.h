// What the board view needs of the windows around it: the status-bar panes,
// repainting its widget, its size, and a few requests to the main frame.
// The main frame and the board widget implement it; tests use a fake, so the
// view's whole logic runs without windows.
#pragma once

#include <string>

struct ViewRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
};

class ViewHost {
 public:
  virtual ~ViewHost() = default;

  // Status-bar panes: 1 mode text, 2 side to move, 3 thinking indicator.
  virtual void SetStatusPane(int pane, const std::string& text) = 0;

  // The view's client area in pixels (left and top are 0).
  virtual ViewRect ClientRect() const = 0;
  // The view's client area in screen coordinates (to place the record window
  // and question boxes beside the board).
  virtual ViewRect ClientRectOnScreen() const = 0;
  // Copies the back buffer to the screen: the whole client area, or a part.
  virtual void Repaint() = 0;
  virtual void RepaintRect(const ViewRect& rect) = 0;

  // The main frame: its maximise-after-start flag, shown maximised,
  // the toolbar docked at its default place again, closed (ends the program).
  virtual bool FrameWantsMaximize() const = 0;
  virtual void MaximizeFrame() = 0;
  virtual void RedockToolBar() = 0;
  virtual void CloseFrame() = 0;
};
