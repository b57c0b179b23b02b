/*
 * Routes each box through one process-wide pointer, falling back to standard error when it is
 * null; the short forms fill in a request and take the same route.
 */
#include "platform/message_box.h"

#include <atomic>
#include <cstdio>

namespace {

std::atomic<MessageBoxes*> installed{nullptr};

MessageBoxResult answer_on_stderr(const MessageBoxRequest& request) {
  std::fprintf(stderr, "%s\n", request.text.c_str());
  return request.default_button;
}

}  // namespace

MessageBoxes* install_message_boxes(MessageBoxes* boxes) { return installed.exchange(boxes); }

MessageBoxResult show_message_box(const MessageBoxRequest& request) {
  // Loaded once, so the null test and the call use the same pointer. The object is not owned and
  // must outlive calls in progress.
  MessageBoxes* boxes = installed.load();
  return boxes ? boxes->Show(request) : answer_on_stderr(request);
}

MessageBoxResult show_message(const std::string& text) {
  MessageBoxRequest request;
  request.text = text;
  return show_message_box(request);
}

MessageBoxResult show_exclamation(const std::string& text) {
  MessageBoxRequest request;
  request.text = text;
  request.icon = MessageBoxIcon::kExclamation;
  return show_message_box(request);
}
