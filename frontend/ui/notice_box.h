// The program's own question box: a title, a text, one to three buttons
// whose captions the caller gives ("成(&Y)\n不成(&N)"), placed by two
// position specs, and closable from outside (a game end or a time limit
// closes a pending question). The document and the board view ask through
// this interface; the dialog itself implements it, tests answer with a fake.
#pragma once

#include <string>

struct NoticeRequest {
  std::string caption;  // window title
  std::string text;     // the message, lines separated by "\n"
  std::string buttons;  // up to three captions separated by "\n"
  // Negative: centred on the main window. Otherwise the low 16 bits are a
  // screen coordinate and the high 16 bits the anchor: 0 the box's left
  // (top) edge, 1 its centre, 2 its right (bottom) edge.
  int x_spec = -1;
  int y_spec = -1;
};

class NoticeBoxes {
 public:
  virtual ~NoticeBoxes() = default;
  // Runs the box modally: 0 first button, 1 second button or Esc, 2 third
  // button, -1 when it was closed from outside by CloseOpen.
  virtual int Ask(const NoticeRequest& request) = 0;
  // True while a box is on screen.
  virtual bool IsOpen() const = 0;
  // Closes the box on screen, which then returns -1 (the private message
  // 0x487 of the board view); nothing when none is open.
  virtual void CloseOpen() = 0;
};
