// The record window beside the board: a modeless tool window listing the
// moves of the game record. The game model writes its lines through the
// KifuListSink operations; the board view shows, hides and places it and is
// told when the user picks a line. The dialog implements it; tests use a fake.
#pragma once

#include <functional>

#include "model/kifu_list.h"

class RecordWindow : public KifuListSink {
 public:
  // Called with the index of the line the user selected.
  using SelectionCallback = std::function<void(int line)>;

  virtual void SetSelectionCallback(SelectionCallback callback) = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual bool IsVisible() const = 0;
  // Moves and sizes the window, in screen pixels.
  virtual void Place(int x, int y, int width, int height) = 0;
  virtual int LineCount() const = 0;
};
