/*
 * Takes the place of the installed message boxes from construction to destruction, logging each
 * request and choosing the answer by the calling thread.
 */
#include "platform/fake_message_boxes.h"

FakeMessageBoxes::FakeMessageBoxes()
    : owner_(std::this_thread::get_id()), previous_(install_message_boxes(this)) {}

// Puts back what was installed at construction, so nested fakes must be destroyed in reverse
// order.
FakeMessageBoxes::~FakeMessageBoxes() { install_message_boxes(previous_); }

void FakeMessageBoxes::Answer(std::initializer_list<MessageBoxResult> answers) {
  std::lock_guard lock(mutex_);
  answers_.assign(answers.begin(), answers.end());
}

std::vector<FakeMessageBoxes::Shown> FakeMessageBoxes::Boxes() const {
  std::lock_guard lock(mutex_);
  return shown_;
}

MessageBoxResult FakeMessageBoxes::Show(const MessageBoxRequest& request) {
  std::lock_guard lock(mutex_);
  bool queued = std::this_thread::get_id() != owner_;
  shown_.push_back({request, queued});
  // Returns before the script is touched, so a worker's box uses up no answer.
  if (queued) return MessageBoxResult::kQueued;
  if (answers_.empty()) return request.default_button;
  MessageBoxResult answer = answers_.front();
  answers_.pop_front();
  return answer;
}
