// Message boxes. Code anywhere in the front end (and the computer thread)
// raises a box through show_message_box; the application installs the
// implementation that shows it (Qt's, at run time; a fake in tests). A box
// raised on the user-interface thread is modal and returns the button chosen;
// one raised on any other thread is queued to the user-interface thread and
// the call returns kQueued at once, so a worker never blocks on the user.
#pragma once

#include <string>

enum class MessageBoxIcon { kNone, kExclamation, kQuestion, kInformation, kStop };
enum class MessageBoxButtons { kOk, kOkCancel, kYesNo, kYesNoCancel };
enum class MessageBoxResult { kOk, kCancel, kYes, kNo, kQueued };

struct MessageBoxRequest {
  std::string text;               // UTF-8
  std::string caption;            // empty: the application's title
  MessageBoxIcon icon = MessageBoxIcon::kNone;
  MessageBoxButtons buttons = MessageBoxButtons::kOk;
  MessageBoxResult default_button = MessageBoxResult::kOk;  // kYes or kNo for Yes/No boxes
};

class MessageBoxes {
 public:
  virtual ~MessageBoxes() = default;
  virtual MessageBoxResult Show(const MessageBoxRequest& request) = 0;
};

// Makes `boxes` the implementation (null: none) and returns the one before.
// Without one, a box is written to standard error and answers its default.
MessageBoxes* install_message_boxes(MessageBoxes* boxes);

MessageBoxResult show_message_box(const MessageBoxRequest& request);

// A plain box: text and OK.
MessageBoxResult show_message(const std::string& text);
// The usual box of the program: text, exclamation icon, OK.
MessageBoxResult show_exclamation(const std::string& text);
